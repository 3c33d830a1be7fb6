// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/still_under.h"

#include <algorithm>
#include <cstring>

namespace numbolo {

namespace {
// Frames in a row the same leaves must stay still before their picture is kept: a drag or a
// tween that starts lower down every frame would only cost copies.
constexpr int kTakeUpAfter = 2;
// Once kept, a picture holding fewer leaves than stay still is made anew after this long.
constexpr int kGrowAfter = 30;
}  // namespace

StillUnder::~StillUnder() {
    drop();
}

void StillUnder::drop() {
    if (picture_) SDL_DestroyTexture(picture_);
    if (pixels_) SDL_FreeSurface(pixels_);
    picture_ = nullptr;
    pixels_ = nullptr;
    leaves_ = 0;
    drawn_.clear();
}

bool StillUnder::start(size_t leaves, int width, int height) {
    if (!picture_ && !pixels_) {
        if (targetPixels_) {
            pixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, layout_);
            if (!pixels_) return false;
        } else {
            picture_ = SDL_CreateTexture(sdl_, layout_, SDL_TEXTUREACCESS_TARGET, width, height);
            if (!picture_) return false;
            SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        }
        width_ = width, height_ = height;
        columns_ = (width + kTile - 1) / kTile, rows_ = (height + kTile - 1) / kTile;
    }
    leaves_ = leaves;
    drawn_.assign(size_t(columns_) * size_t(rows_), 0);
    return true;
}

size_t StillUnder::follow(size_t steadyLeaves, int width, int height) {
    framesSteady_ = steadyLeaves == lastSteady_ ? framesSteady_ + 1 : 1;
    lastSteady_ = steadyLeaves;
    // Whole frames (a screen change) or a new target size: the memory goes too.
    if (steadyLeaves == 0 || width != width_ || height != height_) drop();
    // A leaf it holds changed: what it holds is no more the picture beneath.
    if (steadyLeaves < leaves_) leaves_ = 0;
    const bool stillLong = framesSteady_ >= (leaves_ == 0 ? kTakeUpAfter : kGrowAfter);
    if (steadyLeaves > leaves_ && stillLong && !start(steadyLeaves, width, height)) return 0;
    return leaves_;
}

bool StillUnder::missingIn(const SDL_Rect& r, SDL_Rect& missing) const {
    const int c0 = r.x / kTile, c1 = (r.x + r.w - 1) / kTile;
    const int r0 = r.y / kTile, r1 = (r.y + r.h - 1) / kTile;
    int lc = columns_, hc = -1, lr = rows_, hr = -1;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            if (!drawn_[size_t(row) * size_t(columns_) + size_t(col)]) {
                lc = std::min(lc, col), hc = std::max(hc, col);
                lr = std::min(lr, row), hr = std::max(hr, row);
            }
    if (hc < 0) return false;
    missing = {lc * kTile, lr * kTile, (hc - lc + 1) * kTile, (hr - lr + 1) * kTile};
    const SDL_Rect all{0, 0, width_, height_};
    SDL_IntersectRect(&missing, &all, &missing);
    return true;
}

void StillUnder::markDrawn(const SDL_Rect& tiles) {
    for (int row = tiles.y / kTile; row <= (tiles.y + tiles.h - 1) / kTile; ++row)
        for (int col = tiles.x / kTile; col <= (tiles.x + tiles.w - 1) / kTile; ++col)
            drawn_[size_t(row) * size_t(columns_) + size_t(col)] = 1;
}

SDL_Rect StillUnder::copyOnto(SDL_Texture* target, const SDL_Rect& region,
                              const std::function<void(const SDL_Rect&)>& drawMissing) {
    SDL_Rect r;
    const SDL_Rect all{0, 0, width_, height_};
    if ((!picture_ && !pixels_) || !SDL_IntersectRect(&region, &all, &r)) return {0, 0, 0, 0};
    if (pixels_) return target ? SDL_Rect{0, 0, 0, 0} : copyOntoSurface(r, drawMissing);
    SDL_Rect missing;
    if (missingIn(r, missing)) {
        SDL_SetRenderTarget(sdl_, picture_);
        drawMissing(missing);
        SDL_SetRenderTarget(sdl_, target);
        markDrawn(missing);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, picture_, &r, &r);
    return r;
}

namespace {
void copyRows(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    const auto* in = static_cast<const Uint8*>(from->pixels) + r.y * from->pitch + r.x * 4;
    auto* out = static_cast<Uint8*>(to->pixels) + r.y * to->pitch + r.x * 4;
    for (int y = 0; y < r.h; ++y, in += from->pitch, out += to->pitch)
        std::memcpy(out, in, size_t(r.w) * 4);
}
}  // namespace

SDL_Rect StillUnder::copyOntoSurface(const SDL_Rect& r,
                                     const std::function<void(const SDL_Rect&)>& drawMissing) {
    SDL_Surface* surface = targetPixels_();
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->format != layout_ ||
        surface->w != width_ || surface->h != height_)
        return {0, 0, 0, 0};
    SDL_Rect laid = r, missing;
    if (missingIn(r, missing)) {
        // Drawn on the target itself and kept from there; the leaves above are then drawn over
        // all of it, also where it reaches past the region.
        drawMissing(missing);
        SDL_RenderFlush(sdl_);
        copyRows(surface, pixels_, missing);
        markDrawn(missing);
        SDL_UnionRect(&laid, &missing, &laid);
    } else {
        // What SDL queued lands first.
        SDL_RenderFlush(sdl_);
    }
    copyRows(pixels_, surface, laid);
    return laid;
}

}  // namespace numbolo
