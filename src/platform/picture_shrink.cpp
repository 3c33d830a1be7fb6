/*
 * Converts a picture to ARGB8888 and stretches it onto a new surface, giving null for a size that
 * is not positive or exceeds the source, or when SDL fails.
 */
#include "platform/picture_shrink.h"

namespace numbolo {

SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height) {
    if (width <= 0 || height <= 0 || width > picture.w || height > picture.h) return nullptr;
    SurfacePtr source(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!source || !out || SDL_SoftStretch(source.get(), nullptr, out.get(), nullptr) != 0)
        return nullptr;
    return out;
}

}  // namespace numbolo
