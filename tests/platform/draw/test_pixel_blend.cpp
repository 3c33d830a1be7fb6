// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and rectangles blended straight into a surface give SDL's software renderer's very
// pixels, on a part of a larger surface (odd widths, row pitches wider than the part), on both
// layouts a window surface comes in, eight and four pixels at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/draw/image_header.h"
#include "platform/draw/pixel_blend.h"

namespace numbolo {
namespace {

constexpr int kWidth = 61, kHeight = 9;
const SDL_Rect kPart{5, 3, 37, 5};  // the part drawn, in both surfaces

SurfacePtr noise(Uint32 format, Uint32 seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Clear and opaque pixels among the see-through ones.
            const Uint32 alpha = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : seed >> 24;
            row[x] = (seed & 0x00ffffffu) | (alpha << 24);
        }
    }
    return s;
}

PixelRows rowsOf(SDL_Surface& s, int x, int y) {
    return {reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch) + x, s.pitch,
            s.format->format};
}

// SDL's software renderer on `target`: the picture's part copied 1:1 onto the same part, or the
// part filled with `color`.
void drawWithSdl(SDL_Surface& target, SDL_Surface* picture, SDL_Color color) {
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(&target);
    ASSERT_NE(sdl, nullptr);
    if (picture) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture);
        ASSERT_NE(t, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_RenderCopy(sdl, t, &kPart, &kPart);
        SDL_DestroyTexture(t);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(sdl, &kPart);
    }
    SDL_RenderFlush(sdl);
    SDL_DestroyRenderer(sdl);
}

TEST(PixelBlend, GivesSdlsPixelsForPicturesAndRectangles) {
    struct Case {
        const char* what;
        bool picture;
        SDL_Color color;
    };
    const Case cases[] = {
        {"a picture as it stands", true, {255, 255, 255, 255}},
        {"a picture fading in", true, {255, 255, 255, 90}},
        {"a picture almost gone", true, {255, 255, 255, 3}},
        {"a tinted picture", true, {230, 140, 20, 255}},
        {"a tinted picture fading", true, {30, 200, 120, 170}},
        {"a see-through rectangle", false, {40, 90, 200, 128}},
        {"a rectangle almost opaque", false, {250, 250, 0, 254}},
    };
    for (const bool four : {false, true})
        for (const Uint32 layout : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
            for (const Case& c : cases) {
                blendFourAtATime(four);
                SCOPED_TRACE(std::string(c.what) +
                             (layout == SDL_PIXELFORMAT_RGB888 ? " on RGB888" : " on ARGB8888") +
                             (four ? ", four at a time" : ""));
                SurfacePtr picture = noise(SDL_PIXELFORMAT_ARGB8888, 3);
                SurfacePtr ours = noise(layout, 11), sdls = noise(layout, 11);
                drawWithSdl(*sdls, c.picture ? picture.get() : nullptr, c.color);
                // This machine's SDL is one ours agree with: the straight path is the one taken.
                if (c.picture)
                    ASSERT_TRUE(blendPicture(rowsOf(*picture, kPart.x, kPart.y),
                                             rowsOf(*ours, kPart.x, kPart.y), kPart.w, kPart.h,
                                             c.color));
                else
                    ASSERT_TRUE(
                        blendFill(rowsOf(*ours, kPart.x, kPart.y), kPart.w, kPart.h, c.color));
                for (int y = 0; y < kHeight; ++y)
                    EXPECT_EQ(std::memcmp(rowsOf(*ours, 0, y).pixels, rowsOf(*sdls, 0, y).pixels,
                                          4 * kWidth),
                              0)
                        << "row " << y;
            }
        }
    blendFourAtATime(false);
}

TEST(PixelBlend, LeavesOtherLayoutsToSdl) {
    SurfacePtr picture = noise(SDL_PIXELFORMAT_ABGR8888, 3),
               target = noise(SDL_PIXELFORMAT_RGB888, 5);
    EXPECT_FALSE(
        blendPicture(rowsOf(*picture, 0, 0), rowsOf(*target, 0, 0), 4, 4, {255, 255, 255, 255}));
    SurfacePtr rgba = noise(SDL_PIXELFORMAT_RGBA32, 5);
    EXPECT_FALSE(blendFill(rowsOf(*rgba, 0, 0), 4, 4, {1, 2, 3, 4}));
}

}  // namespace
}  // namespace numbolo
