// SPDX-License-Identifier: GPL-3.0-or-later
// Letting the X server's screen saver run again after SDL held it off.
#pragma once

#include <SDL.h>

namespace numbolo {

// SDL 2.26 holds the X screen saver off through the MIT-SCREEN-SAVER extension when the
// desktop offers no screen-saver service on D-Bus, but SDL_EnableScreenSaver then returns
// early and never lifts that hold. This lifts it on the window's own connection. Nothing
// happens without an X11 window, or when the connection holds no suspension (the server
// counts them per connection).
void releaseX11ScreenSaver(SDL_Window* window);

}  // namespace numbolo
