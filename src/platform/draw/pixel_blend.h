// SPDX-License-Identifier: GPL-3.0-or-later
// Blends a picture or a colour straight into the pixels of a surface, four pixels at a time,
// giving the very pixels SDL's software renderer gives. SDL blends a picture with its own alpha
// under a fade or tint, and a see-through rectangle, one pixel at a time with no vector code:
// these are most of what a screen change and a waiting screen cost.
//
// Whether ours give SDL's pixels is tried once, against SDL's own software renderer on the
// machine it runs on, for each case; a case that differs (another SDL, another processor) is
// left to SDL. So a picture drawn partly by us and partly by SDL (into a still picture kept
// apart) is the same picture.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace numbolo {

// Pixels of four bytes, `pitch` bytes a row, in an SDL pixel format.
struct PixelRows {
    Uint32* pixels = nullptr;
    int pitch = 0;
    Uint32 format = 0;
};

// The pixels of a surface or a locked texture from (x, y) on.
inline PixelRows pixelRowsAt(void* pixels, int pitch, Uint32 format, int x, int y) {
    return {reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + ptrdiff_t(y) * pitch) + x,
            pitch, format};
}

// An ARGB8888 picture of w x h pixels blended onto `target` (ARGB8888 or RGB888) as SDL's
// renderer copies a texture 1:1 in SDL_BLENDMODE_BLEND, its colour modulated by `mod` (alpha
// included). False: not a case handled here, nothing was drawn.
bool blendPicture(const PixelRows& picture, const PixelRows& target, int w, int h, SDL_Color mod);

// A w x h rectangle of `color` blended onto `target` as SDL's renderer fills it in
// SDL_BLENDMODE_BLEND. False: not a case handled here, nothing was drawn.
bool blendFill(const PixelRows& target, int w, int h, SDL_Color color);

// Four pixels at a time even where the processor could do eight (for tests: both give SDL's
// pixels).
void blendFourAtATime(bool four);

// How pictures are made on this renderer: on SDL's software renderer as streaming textures,
// whose pixels can be read to blend them straight; elsewhere static (a GPU's streaming texture
// keeps a second copy of its pixels).
SDL_TextureAccess pictureAccess(SDL_Renderer* renderer);

}  // namespace numbolo
