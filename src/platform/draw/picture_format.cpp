// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/picture_format.h"

#include <utility>

namespace numbolo {

namespace {
// Each pixel as a 32-bit word with alpha in the top byte: swaps red and blue when asked, and
// tells whether every pixel is opaque.
bool rearrange(SDL_Surface& picture, bool swapRedAndBlue) {
    bool opaque = true;
    for (int y = 0; y < picture.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture.pixels) +
                                              std::ptrdiff_t(y) * picture.pitch);
        for (int x = 0; x < picture.w; ++x) {
            Uint32 p = row[x];
            opaque = opaque && (p >> 24) == 0xff;
            if (swapRedAndBlue)
                row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
    return opaque;
}
}  // namespace

bool isOpaqueLayout(Uint32 pixelFormat) {
    return !SDL_ISPIXELFORMAT_ALPHA(pixelFormat) && !SDL_ISPIXELFORMAT_INDEXED(pixelFormat);
}

Uint32 toFastLayout(SurfacePtr& picture) {
    if (!picture) return 0;
    const Uint32 format = picture->format->format;
    const bool keyed = SDL_HasColorKey(picture.get());
    if (format == SDL_PIXELFORMAT_RGB888 && !keyed) return format;
    // A colour key or a palette becomes transparent pixels on the way to ARGB8888.
    if (keyed || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)) {
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!picture) return 0;
    }
    if (SDL_MUSTLOCK(picture.get())) return picture->format->format;
    const bool opaque = rearrange(*picture, picture->format->format == SDL_PIXELFORMAT_ABGR8888);
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace numbolo
