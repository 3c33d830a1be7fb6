// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a dialog that another process shows (the desktop's file chooser) above the game's
// window: the window manager then never lets a click on the game bury it.
#pragma once

#include <SDL.h>
#include <sys/types.h>

namespace numbolo {

// Marks the window that process `pid` shows as belonging to the game's window. True once it is
// marked; false while the process has no window yet, or where this cannot be done (no X11).
bool holdDialogAbove(SDL_Window* game, pid_t pid);
// The X11 id of the window; 0 without one (headless, or another video driver).
unsigned long x11WindowId(SDL_Window* window);

}  // namespace numbolo
