// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/canvas.h"

namespace numbolo {

namespace {
Uint32 layoutOf(const std::function<SDL_Surface*()>& pixels) {
    const SDL_Surface* surface = pixels ? pixels() : nullptr;
    return surface ? surface->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888);
}
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts,
               std::function<SDL_Surface*()> keptPixels)
    : sdl_(renderer),
      renderer_(renderer, std::move(resources), fonts),
      // Drawn in the layout of what it is copied onto (the kept texture is ARGB8888): the same
      // pixels, and a plain copy.
      under_(renderer, layoutOf(keptPixels), keptPixels),
      keepsPixels_(bool(keptPixels)) {
    renderer_.drawStraightInto(std::move(keptPixels));
}

Canvas::~Canvas() {
    if (kept_) SDL_DestroyTexture(kept_);
    if (base_) SDL_DestroyTexture(base_);
}

// The picture under the changing leaves changed too: it is of no more use.
void Canvas::dropBase() {
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    baseLeaves_ = 0;
}

bool Canvas::snapshotBase(int width, int height) {
    if (!base_) {
        base_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                                  kept_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
        if (!base_) return false;
        SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    }
    if (kept_) {
        SDL_SetRenderTarget(sdl_, base_);
        SDL_RenderCopy(sdl_, kept_, nullptr, nullptr);
        SDL_SetRenderTarget(sdl_, kept_);
        return true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(base_, nullptr, &pixels, &pitch) != 0) return false;
    const bool ok =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(base_);
    return ok;
}

bool Canvas::keepTexture(int width, int height) {
    if (kept_ && keptWidth_ == width && keptHeight_ == height) return true;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = SDL_RenderTargetSupported(sdl_)
                ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                    height)
                : nullptr;
    keptWidth_ = width, keptHeight_ = height;
    if (kept_) SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    changes_.invalidate();
    return kept_ != nullptr;
}

std::vector<SDL_Rect> Canvas::paint(const Node& root, const ScreenMetrics& metrics, Color clear) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    const bool kept = keepsPixels_ || keepTexture(w, h);
    std::vector<SDL_Rect> regions = changes_.take(root, metrics, clear, w, h);
    if (regions.empty()) return regions;
    // Regions covering most of the window cost more one by one than one whole draw.
    long long area = 0;
    for (const SDL_Rect& r : regions) area += (long long)r.w * r.h;
    if (!kept || 2 * area > (long long)w * h) regions.assign(1, SDL_Rect{0, 0, w, h});
    if (kept_) SDL_SetRenderTarget(sdl_, kept_);
    const size_t steady = changes_.steadyLeaves();
    const bool whole = regions.size() == 1 && regions[0].x == 0 && regions[0].y == 0 &&
                       regions[0].w == w && regions[0].h == h;
    // When a screen fades or zooms in over one that stays still, the picture of the still leaves
    // beneath is kept apart once, and each frame starts from it instead of drawing them again.
    if (baseLeaves_ > steady) dropBase();
    const size_t under = under_.follow(steady, w, h);
    if (whole && baseLeaves_ > 0) {
        SDL_RenderCopy(sdl_, base_, nullptr, nullptr);
        renderer_.drawLeavesFrom(root, metrics, baseLeaves_);
    } else if (whole && kept && steady > 0 && steady == changes_.leavesBefore() &&
               snapshotBase(w, h)) {
        baseLeaves_ = steady;
        renderer_.drawLeavesFrom(root, metrics, baseLeaves_);
    } else if (whole && under == 0) {
        renderer_.draw(root, metrics, clear);
    } else if (under > 0) {
        // Regions covering most of the window, or all of it, start from the still picture too.
        for (SDL_Rect& r : regions) {
            const SDL_Rect laid = under_.copyOnto(kept_, r, [&](const SDL_Rect& missing) {
                renderer_.drawRegionUpTo(root, metrics, clear, missing, under);
            });
            if (laid.w <= 0 || laid.h <= 0) {
                renderer_.drawRegion(root, metrics, clear, r);
                continue;
            }
            // Filling in the still picture may have drawn past the region.
            SDL_UnionRect(&r, &laid, &r);
            renderer_.drawRegionFrom(root, metrics, r, under);
        }
    } else {
        for (const SDL_Rect& r : regions) renderer_.drawRegion(root, metrics, clear, r);
    }
    if (kept_) SDL_SetRenderTarget(sdl_, nullptr);
    if (++paints_ % 120 == 0) renderer_.dropUnusedText();
    return regions;
}

void Canvas::show() {
    if (kept_) SDL_RenderCopy(sdl_, kept_, nullptr, nullptr);
}

}  // namespace numbolo
