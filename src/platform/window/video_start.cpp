// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/video_start.h"

#include <SDL.h>

#include <iostream>

#include "platform/window/desktop_window.h"

namespace numbolo {

// SDL picks the driver first and the choice is judged afterwards, because its name is known only
// once video has started. A driver asked for by name is accepted even if it draws nowhere, which
// lets the game run without a display on purpose.
bool startVideo() {
    nameWindowClass();
    const bool asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;  // the hint or the variable
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (asked || !unseen) return true;
    // Video did start here, so it is shut down again before reporting failure.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::cerr << "cannot open a window: no display\n";
    return false;
}

}  // namespace numbolo
