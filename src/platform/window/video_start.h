// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the video system for the game's window, or saying why there can be none.
#pragma once

namespace numbolo {

// Names the window class (see desktop_window.h) and starts SDL's video system. False, after
// a line on stderr, when none was asked for (SDL_VIDEODRIVER unset) and the only driver that
// works draws nowhere ("offscreen" or "dummy"): without a display the game would run unseen.
// False too when no video driver starts at all.
bool startVideo();

}  // namespace numbolo
