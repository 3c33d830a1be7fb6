// SPDX-License-Identifier: GPL-3.0-or-later
// A renderer with its picture kept between frames: paint() draws only where the display list
// changed since the last paint, and nothing when it did not. On a target that keeps its pixels
// (a surface, a window surface) the changed regions are drawn over the kept picture. A GPU
// back buffer does not keep them: there the picture is kept in a texture, the changed regions
// are drawn into it, and show() puts the whole texture on the back buffer as one quad.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/draw/fonts.h"
#include "platform/draw/picture_changes.h"
#include "platform/draw/render.h"
#include "platform/draw/still_under.h"

namespace numbolo {

class Canvas {
  public:
    // keptPixels: the surface the renderer draws into, which keeps what was drawn on it (a
    // window's surface is asked for each time: it changes with the window's size). None: the
    // renderer's target is a GPU back buffer.
    Canvas(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts,
           std::function<SDL_Surface*()> keptPixels);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The device rectangles drawn anew (empty: the picture did not change).
    std::vector<SDL_Rect> paint(const Node& root, const ScreenMetrics& metrics, Color clear);
    // After a paint that drew: the kept picture onto the renderer's own target (to present).
    void show();
    void invalidate() { changes_.invalidate(); }  // the next paint draws everything
    Renderer& renderer() { return renderer_; }

  private:
    bool keepTexture(int width, int height);  // false: none can be made, every paint is whole

    SDL_Renderer* sdl_;
    Renderer renderer_;
    PictureChanges changes_;
    StillUnder under_;  // made after the renderer, gone before it
    bool keepsPixels_;
    SDL_Texture* kept_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;
    long long paints_ = 0;
    SDL_Texture* base_ = nullptr;  // the picture of the first baseLeaves_ leaves
    size_t baseLeaves_ = 0;
    // Copies the kept picture into base_ (made when missing): false where that cannot be done.
    bool snapshotBase(int width, int height);
    void dropBase();
};

}  // namespace numbolo
