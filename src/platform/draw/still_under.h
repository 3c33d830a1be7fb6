// SPDX-License-Identifier: GPL-3.0-or-later
// The still picture beneath what moves on a waiting screen: what the leading leaves that keep
// their look draw (the background, the stage, the cards), kept apart where the changes fall.
// Each changed region then starts from a copy of it and only the leaves above are drawn again,
// instead of every picture beneath being blended anew each frame (the guide's wings flap over
// the whole stage). It is filled region by region as the changes reach new places, so taking it
// up costs no whole redraw.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace numbolo {

class StillUnder {
  public:
    // `layout`: the pixel format of the target it is copied onto. `targetPixels`: the surface
    // the renderer's own target draws into (a window's surface), when there is one; the still
    // picture is then kept as plain pixels, filled from that surface and copied onto it row by
    // row, not through the renderer.
    StillUnder(SDL_Renderer* renderer, Uint32 layout,
               std::function<SDL_Surface*()> targetPixels = {})
        : sdl_(renderer), layout_(layout), targetPixels_(std::move(targetPixels)) {}
    ~StillUnder();
    StillUnder(const StillUnder&) = delete;
    StillUnder& operator=(const StillUnder&) = delete;

    // Told at every frame how many leading leaves kept their look since the last, on a target of
    // this size. Gives how many leaves the kept picture holds, 0 when it is not to be used.
    size_t follow(size_t steadyLeaves, int width, int height);
    // Fills in what the kept picture lacks of the region with `drawMissing`, which draws the
    // leaves it holds in a rectangle, then copies the region onto `target` (null: the renderer's
    // own). Gives the rectangle now holding the still picture, for the leaves above to be drawn
    // over: the region, or more where the still picture was drawn on the target itself to fill
    // it in; empty when nothing was copied (the region is to be drawn whole).
    SDL_Rect copyOnto(SDL_Texture* target, const SDL_Rect& region,
                      const std::function<void(const SDL_Rect&)>& drawMissing);

  private:
    void drop();
    bool start(size_t leaves, int width, int height);
    // The box of the tiles of `r` that the kept picture lacks; false: it has them all.
    bool missingIn(const SDL_Rect& r, SDL_Rect& missing) const;
    void markDrawn(const SDL_Rect& tiles);
    SDL_Rect copyOntoSurface(const SDL_Rect& r,
                             const std::function<void(const SDL_Rect&)>& drawMissing);

    static constexpr int kTile = 64;  // device pixels
    SDL_Renderer* sdl_;
    Uint32 layout_;
    std::function<SDL_Surface*()> targetPixels_;
    SDL_Texture* picture_ = nullptr;  // on a target that is not a surface
    SDL_Surface* pixels_ = nullptr;   // on a surface target
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    size_t leaves_ = 0;
    std::vector<char> drawn_;  // a tile at a time: holds the picture of the leaves
    size_t lastSteady_ = 0;
    int framesSteady_ = 0;  // frames in a row with lastSteady_ leading leaves unchanged
};

}  // namespace numbolo
