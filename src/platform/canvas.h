// A renderer with its picture kept between frames: paint() draws only where the display list
// changed since the last paint, and nothing when it did not. On a target that keeps its pixels
// (a surface, a window surface) the changed regions are drawn over the kept picture; on one that
// does not (a GPU back buffer), any change draws the whole frame.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/fonts.h"
#include "platform/picture_changes.h"
#include "platform/render.h"

namespace numbolo {

class Canvas {
  public:
    Canvas(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts,
           bool keepsPixels);

    // The device rectangles drawn anew (empty: the picture did not change).
    std::vector<SDL_Rect> paint(const Node& root, const ScreenMetrics& metrics, Color clear);
    void invalidate() { changes_.invalidate(); }  // the next paint draws everything
    Renderer& renderer() { return renderer_; }

  private:
    SDL_Renderer* sdl_;
    Renderer renderer_;
    PictureChanges changes_;
    bool keepsPixels_;
    long long paints_ = 0;
};

}  // namespace numbolo
