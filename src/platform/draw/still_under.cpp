// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/still_under.h"

#include <algorithm>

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
    picture_ = nullptr;
    leaves_ = 0;
    drawn_.clear();
}

bool StillUnder::start(size_t leaves, int width, int height) {
    if (!picture_) {
        picture_ = SDL_CreateTexture(sdl_, layout_, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!picture_) return false;
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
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

void StillUnder::copyOnto(SDL_Texture* target, const SDL_Rect& region,
                          const std::function<void(const SDL_Rect&)>& drawMissing) {
    SDL_Rect r;
    const SDL_Rect all{0, 0, width_, height_};
    if (!picture_ || !SDL_IntersectRect(&region, &all, &r)) return;
    const int c0 = r.x / kTile, c1 = (r.x + r.w - 1) / kTile;
    const int r0 = r.y / kTile, r1 = (r.y + r.h - 1) / kTile;
    // The tiles it lacks there, drawn as their common box.
    int lc = columns_, hc = -1, lr = rows_, hr = -1;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            if (!drawn_[size_t(row) * size_t(columns_) + size_t(col)]) {
                lc = std::min(lc, col), hc = std::max(hc, col);
                lr = std::min(lr, row), hr = std::max(hr, row);
            }
    if (hc >= 0) {
        SDL_Rect missing{lc * kTile, lr * kTile, (hc - lc + 1) * kTile, (hr - lr + 1) * kTile};
        SDL_IntersectRect(&missing, &all, &missing);
        SDL_SetRenderTarget(sdl_, picture_);
        drawMissing(missing);
        SDL_SetRenderTarget(sdl_, target);
        for (int row = lr; row <= hr; ++row)
            for (int col = lc; col <= hc; ++col)
                drawn_[size_t(row) * size_t(columns_) + size_t(col)] = 1;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, picture_, &r, &r);
}

}  // namespace numbolo
