// SPDX-License-Identifier: GPL-3.0-or-later
// What the app's renderers keep of the screens' pictures, told by the scene manager.
#include "platform/app.h"
#include "platform/draw/canvas.h"
#include "platform/draw/render.h"

namespace numbolo {

void App::watchPictures() {
    pictures = std::make_unique<PictureKeeper>(*scenes);
    pictures->follow([this] { return canvas_ ? &canvas_->renderer() : nullptr; },
                     [this] {
                         int rw = 1, rh = 1;
                         SDL_GetRendererOutputSize(sdlRenderer_, &rw, &rh);
                         return metrics.fittedTo(rw, rh);  // as the window draws
                     });
    pictures->follow([this] { return offscreen_ ? &offscreen_->renderer() : nullptr; },
                     [this] { return metrics; });
}

std::vector<std::string> App::heldPictures() const {
    if (canvas_) return canvas_->renderer().heldPictures();
    return offscreen_ ? offscreen_->renderer().heldPictures() : std::vector<std::string>{};
}

}  // namespace numbolo
