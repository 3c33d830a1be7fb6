// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/desktop_window.h"

#include <SDL_image.h>

namespace numbolo {

void nameWindowClass() {
    // SDL 2.26 reads these from the environment when the video system starts (X11) and when a
    // window is made (Wayland); without them it names both after the program file.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
}

void setWindowIcon(SDL_Window* window, const std::filesystem::path& pngFile) {
    if (!window) return;
    SDL_Surface* icon = IMG_Load(pngFile.string().c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
}

}  // namespace numbolo
