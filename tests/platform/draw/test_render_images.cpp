// SPDX-License-Identifier: GPL-3.0-or-later
// Images drawn into SDL's software renderer (what the fallback window, every screenshot and every
// capture use): a frame from the bottom of the big high-density sheet, plain, mirrored and
// turned, at the window scales of 1200x800 up to 4K.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/draw/fonts.h"
#include "platform/draw/render.h"
#include "platform/stage/display.h"

namespace numbolo {
namespace {

const std::filesystem::path kRes = NUMBOLO_TEST_RES_DIR;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class Pose { Plain, MirrorX, MirrorY, Rotated90 };

// The curtain frame lies at the sheet's bottom edge: source rows near 4000 at "@2x".
AtlasPtr bottomFrameAtlas() {
    auto atlas = std::make_shared<FrameAtlas>();
    atlas->imagePath = "images/globalsheet.png";
    atlas->sheetContentWidth = 1696, atlas->sheetContentHeight = 2038;
    atlas->frames.push_back({2, 1646, 294, 370});
    return atlas;
}

// One software renderer on a surface as big as the largest window; each picture is drawn into
// its top-left part, so the sheet is loaded once per density.
class SoftwareCanvas {
  public:
    SoftwareCanvas()
        : fonts_(kRes / "fonts"),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, 3240, 2160, 32, SDL_PIXELFORMAT_RGBA32)) {
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_.get());
        if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, kRes, fonts_);
    }
    ~SoftwareCanvas() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
    }
    bool ready() const { return renderer_ != nullptr; }

    // Draws the frame centred on the content area in a window of 1200x800 times scale.
    SurfacePtr drawFrame(float scale, Pose pose) {
        const int w = int(std::lround(1200 * scale)), h = int(std::lround(800 * scale));
        SDL_FillRect(surface_.get(), nullptr, 0);
        NodePtr root = makeGroup();
        NodePtr image = makeAtlasImage(root, bottomFrameAtlas(), 1, 294, 370);
        image->x = 600, image->y = 400;
        if (pose == Pose::MirrorX) image->xScale = -1;
        if (pose == Pose::MirrorY) image->yScale = -1;
        if (pose == Pose::Rotated90) image->rotation = 90;
        renderer_->draw(*root, ScreenMetrics::forWindow(w, h), Color{0, 0, 0, 1});
        SDL_RenderPresent(sdl_);
        destroyTree(root);
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_Rect part{0, 0, w, h};
        SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_NONE);
        if (out) SDL_BlitSurface(surface_.get(), &part, out.get(), nullptr);
        return out;
    }

  private:
    FontLibrary fonts_;
    SurfacePtr surface_;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

SDL_Color pixel(const SDL_Surface& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {0, 0, 0, 255};
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Mean difference per channel (0..255) between the posed picture and the plain one seen through
// `toPlain`, over every pixel that either picture covers; and how many pixels the plain one has.
struct Comparison {
    double meanDifference = 0;
    long covered = 0;
};
Comparison compare(const SDL_Surface& plain, const SDL_Surface& posed, const SDL_Rect& area,
                   const std::function<void(int, int, int&, int&)>& toPlain) {
    Comparison c;
    double sum = 0;
    long counted = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            int px, py;
            toPlain(x, y, px, py);
            const SDL_Color a = pixel(posed, x, y), b = pixel(plain, px, py);
            const bool lit = a.r + a.g + a.b > 0 || b.r + b.g + b.b > 0;
            if (!lit) continue;
            ++counted;
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    }
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color b = pixel(plain, x, y);
            if (b.r + b.g + b.b > 0) ++c.covered;
        }
    c.meanDifference = counted ? sum / (3.0 * double(counted)) : 0;
    return c;
}

TEST(RenderImages, MirroredAndTurnedFramesOfTheBigSheetMatchThePlainOneOnTheSoftwareRenderer) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ready());
    for (float scale : {1.0f, 1.35f, 1.8f, 2.7f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        SurfacePtr plain = canvas.drawFrame(scale, Pose::Plain);
        ASSERT_TRUE(plain);
        const int w = plain->w, h = plain->h;
        // The frame's centre in device pixels (the content area fills the window exactly).
        const float cx = 600 * scale, cy = 400 * scale;
        // A square that holds the frame in every pose.
        const int reach = int(std::ceil(370 * scale / 2)) + 4;
        const SDL_Rect area{int(cx) - reach, int(cy) - reach, 2 * reach, 2 * reach};
        const Comparison self =
            compare(*plain, *plain, area, [](int x, int y, int& px, int& py) { px = x, py = y; });
        EXPECT_GT(self.covered, long(0.5 * 294 * 370 * scale * scale)) << "the plain frame shows";

        struct Case {
            Pose pose;
            const char* name;
            std::function<void(int, int, int&, int&)> toPlain;
        };
        const Case cases[] = {
            {Pose::MirrorX, "mirrored x",
             [&](int x, int y, int& px, int& py) {
                 px = int(std::lround(2 * cx - 1 - x)), py = y;
             }},
            {Pose::MirrorY, "mirrored y",
             [&](int x, int y, int& px, int& py) {
                 px = x, py = int(std::lround(2 * cy - 1 - y));
             }},
            {Pose::Rotated90, "turned 90 degrees",
             [&](int x, int y, int& px, int& py) {
                 const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                 px = int(std::floor(cx + dy)), py = int(std::floor(cy - dx));
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SurfacePtr posed = canvas.drawFrame(scale, c.pose);
            ASSERT_TRUE(posed);
            ASSERT_EQ(posed->w, w);
            ASSERT_EQ(posed->h, h);
            const Comparison result = compare(*plain, *posed, area, c.toPlain);
            // Garbage or a missing picture differs by far more than edge pixels ever do.
            EXPECT_LT(result.meanDifference, 12.0);
        }
    }
}

}  // namespace
}  // namespace numbolo
