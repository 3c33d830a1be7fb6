// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/picture_shrink.h"

namespace numbolo {

// A picture of four bytes a pixel is scaled as it stands, with no converted copy beside it.
SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height) {
    if (width <= 0 || height <= 0 || width > picture.w || height > picture.h) return nullptr;
    SurfacePtr converted;
    SDL_Surface* source = &picture;
    if (picture.format->BytesPerPixel != 4 || picture.format->palette) {
        converted.reset(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
        source = converted.get();
    }
    if (!source) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
    if (!out || SDL_SoftStretch(source, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

}  // namespace numbolo
