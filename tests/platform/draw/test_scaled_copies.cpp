// SPDX-License-Identifier: GPL-3.0-or-later
// Scaled copies on the software renderer: a size met once is drawn from a scratch target and
// kept only when it is met again, with the very pixels of the renderer's own scaled copy
// either way; a zoom, which meets a new size every frame, keeps none and reuses one scratch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/image_header.h"
#include "platform/draw/scaled_copies.h"

namespace numbolo {
namespace {

constexpr int kSide = 40;

class ScaledCopiesTest : public testing::Test {
  protected:
    void SetUp() override {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_NE(sdl_, nullptr);
        picture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kSide, kSide);
        ASSERT_NE(picture_, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(picture_, nullptr, &pixels, &pitch), 0);
        Uint32 seed = 11;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                static_cast<Uint32*>(pixels)[y * pitch / 4 + x] = seed;
            }
        SDL_UnlockTexture(picture_);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        copies_.reset();
        if (picture_) SDL_DestroyTexture(picture_);
        if (sdl_) SDL_DestroyRenderer(sdl_);
    }

    // The top left w x h pixels of `copy`, copied as they are onto the target and read back.
    std::vector<Uint32> pixelsOf(SDL_Texture* copy, int w, int h) {
        const SDL_Rect part{0, 0, w, h};
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy, 255);
        SDL_RenderCopy(sdl_, copy, &part, &part);
        return readBack(w, h);
    }
    // The renderer's own scaled copy of the picture, straight onto the target.
    std::vector<Uint32> sdlsOwn(int w, int h, SDL_RendererFlip flip) {
        const SDL_Rect part{0, 0, w, h};
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        SDL_RenderCopyEx(sdl_, picture_, nullptr, &part, 0, nullptr, flip);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
        return readBack(w, h);
    }
    std::vector<Uint32> readBack(int w, int h) {
        SDL_RenderFlush(sdl_);
        std::vector<Uint32> out;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
            out.insert(out.end(), row, row + w);
        }
        return out;
    }
    SDL_Texture* copyOf(int w, int h, SDL_RendererFlip flip = SDL_FLIP_NONE) {
        copies_->startPass(1LL << 30);
        return copies_->copyOf(picture_, {0, 0, kSide, kSide}, w, h, flip);
    }

    SurfacePtr target_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    std::unique_ptr<ScaledCopies> copies_;
};

TEST_F(ScaledCopiesTest, ASizeMetOnceIsDrawnFromTheScratchAndKeptWhenMetAgainWithTheSamePixels) {
    copies_ = std::make_unique<ScaledCopies>(sdl_);
    struct Size {
        int w, h;
        SDL_RendererFlip flip;
    };
    for (const Size& s : {Size{61, 53, SDL_FLIP_NONE}, Size{17, 90, SDL_FLIP_HORIZONTAL},
                          Size{40, 40, SDL_FLIP_VERTICAL}, Size{3, 2, SDL_FLIP_NONE}}) {
        const std::vector<Uint32> expected = sdlsOwn(s.w, s.h, s.flip);
        SDL_Texture* once = copyOf(s.w, s.h, s.flip);
        ASSERT_NE(once, nullptr);
        int access = 0;
        SDL_QueryTexture(once, nullptr, &access, nullptr, nullptr);
        EXPECT_EQ(access, SDL_TEXTUREACCESS_TARGET) << "met once: the scratch";
        EXPECT_EQ(pixelsOf(once, s.w, s.h), expected) << s.w << "x" << s.h;

        SDL_Texture* kept = copyOf(s.w, s.h, s.flip);
        ASSERT_NE(kept, nullptr);
        SDL_QueryTexture(kept, nullptr, &access, nullptr, nullptr);
        EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING) << "met again: kept, to be read";
        EXPECT_EQ(copyOf(s.w, s.h, s.flip), kept) << "and found again";
        EXPECT_EQ(pixelsOf(kept, s.w, s.h), expected) << s.w << "x" << s.h;
    }
}

TEST_F(ScaledCopiesTest, AZoomKeepsNoCopyAndGrowsOneScratchNowAndThen) {
    copies_ = std::make_unique<ScaledCopies>(sdl_);
    std::vector<SDL_Texture*> scratches;
    for (int w = 100; w < 200; w += 2) {
        SDL_Texture* t = copyOf(w, w);
        ASSERT_NE(t, nullptr);
        if (scratches.empty() || scratches.back() != t) scratches.push_back(t);
    }
    EXPECT_EQ(copies_->bytes(), 0);
    EXPECT_LE(scratches.size(), 4u) << "fifty sizes, a scratch made anew only as it outgrows";
    // Shrinking again fits in the last one.
    EXPECT_EQ(copyOf(121, 121), scratches.back());
}

}  // namespace
}  // namespace numbolo
