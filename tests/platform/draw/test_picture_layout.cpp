// SPDX-License-Identifier: GPL-3.0-or-later
// How decoded pictures are kept for drawing: in the layout the blitter draws fastest, with the
// same colours, and only at the density the target is drawn at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/draw/picture_format.h"
#include "platform/draw/texture_cache.h"

namespace numbolo {
namespace {

// The colour of a pixel as a 32-bit ARGB word, whatever layout it is in (alpha 255 when none).
Uint32 argbAt(const SDL_Surface& s, Uint32 layout, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    const Uint32 word = reinterpret_cast<const Uint32*>(row)[x];
    return layout == SDL_PIXELFORMAT_RGB888 ? (word | 0xff000000u) : word;
}

// A 2x1 picture in RGBA byte order: a red pixel and a blue one with the given alphas.
SurfacePtr rgbaPicture(Uint8 alpha0, Uint8 alpha1) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
    auto* p = static_cast<Uint8*>(s->pixels);
    const Uint8 bytes[8] = {200, 10, 20, alpha0, 30, 40, 250, alpha1};
    std::copy(bytes, bytes + 8, p);
    return s;
}

TEST(PictureLayout, PicturesKeepTheirColoursInTheFastLayoutAndLoseAlphaOnlyWhenOpaque) {
    struct Case {
        const char* what;
        SurfacePtr picture;
        Uint32 layout;
        Uint32 first, second;  // ARGB
    };
    std::vector<Case> cases;
    cases.push_back({"RGBA with a see-through pixel", rgbaPicture(255, 128),
                     SDL_PIXELFORMAT_ARGB8888, 0xffc80a14u, 0x801e28fau});
    cases.push_back({"RGBA all opaque", rgbaPicture(255, 255), SDL_PIXELFORMAT_RGB888, 0xffc80a14u,
                     0xff1e28fau});
    {
        SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24));
        auto* p = static_cast<Uint8*>(rgb->pixels);
        const Uint8 bytes[6] = {200, 10, 20, 30, 40, 250};
        std::copy(bytes, bytes + 6, p);
        cases.push_back(
            {"RGB (a photo)", std::move(rgb), SDL_PIXELFORMAT_RGB888, 0xffc80a14u, 0xff1e28fau});
    }
    {
        SurfacePtr keyed(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGB888));
        auto* p = static_cast<Uint32*>(keyed->pixels);
        p[0] = 0xc80a14u, p[1] = 0x00ff00u;
        SDL_SetColorKey(keyed.get(), SDL_TRUE, 0x00ff00u);
        cases.push_back(
            {"keyed RGB", std::move(keyed), SDL_PIXELFORMAT_ARGB8888, 0xffc80a14u, 0x0000ff00u});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.picture);
        const Uint32 layout = toFastLayout(c.picture);
        ASSERT_TRUE(c.picture);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(argbAt(*c.picture, layout, 0, 0), c.first);
        if (c.second & 0xff000000u)
            EXPECT_EQ(argbAt(*c.picture, layout, 1, 0), c.second);
        else
            EXPECT_EQ(argbAt(*c.picture, layout, 1, 0) >> 24, 0u);  // a keyed pixel is clear
        EXPECT_EQ(isOpaqueLayout(layout), layout == SDL_PIXELFORMAT_RGB888);
    }
}

TEST(PictureLayout, ATargetOfAnotherSizeLetsGoOfThePicturesMadeForTheOldOne) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(sdl, nullptr);
    {
        TextureCache cache(sdl, NUMBOLO_TEST_RES_DIR);
        const PictureDensity window{false, 1.0f}, fullScreen{true, 1.35f};
        const std::string hat = "images/hat.png", box = "images/box.png";
        ASSERT_NE(cache.get(hat, window).texture, nullptr);
        const int plainWidth = cache.get(hat, window).width;
        cache.prefetch({box}, window);  // still decoding, or decoded and not uploaded
        EXPECT_TRUE(cache.keepOnlyDensity(window).empty());
        EXPECT_EQ(cache.held(), std::vector<std::string>{hat});

        EXPECT_EQ(cache.keepOnlyDensity(fullScreen), (std::vector<std::string>{box, hat}));
        EXPECT_TRUE(cache.held().empty());
        const TextureCache::Texture& big = cache.get(hat, fullScreen);
        ASSERT_NE(big.texture, nullptr);
        EXPECT_GT(big.width, plainWidth);
        EXPECT_EQ(cache.held(), std::vector<std::string>{hat});
    }
    SDL_DestroyRenderer(sdl);
}

}  // namespace
}  // namespace numbolo
