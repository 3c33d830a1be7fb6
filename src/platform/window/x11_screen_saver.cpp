// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/x11_screen_saver.h"

#include <SDL_syswm.h>
#include <X11/extensions/scrnsaver.h>

namespace numbolo {

// The display connection is taken from SDL's own window, because a suspension can be lifted only
// by the client that holds it. Each check that fails leaves the server untouched.
void releaseX11ScreenSaver(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the structure it fills.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    int event = 0, error = 0, major = 0, minor = 0;
    // Suspending came with version 1.1 of the extension.
    if (!XScreenSaverQueryExtension(display, &event, &error) ||
        !XScreenSaverQueryVersion(display, &major, &minor) || major < 1 ||
        (major == 1 && minor < 1))
        return;
    XScreenSaverSuspend(display, False);
    // Xlib buffers requests; the flush sends this one now.
    XFlush(display);
}

}  // namespace numbolo
