// SPDX-License-Identifier: GPL-3.0-or-later
// Knows what the display list looked like when it was last drawn, so that a frame whose picture
// did not change is not drawn, and one that did is drawn only where it changed. It walks the
// tree with the renderer's own walk (forEachLeaf), keeps for each drawn leaf a fingerprint of
// everything that reaches its pixels (kind, transform on the device, alpha, size, style, text,
// image and frame) and the device box it covers, and compares them with the last ones drawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/draw/screen_metrics.h"
#include "platform/stage/display.h"

namespace numbolo {

// The device pixels a leaf may touch when drawn under the device transform t (a margin
// included for rounding, anti-aliased edges and text drawn larger than its measured box).
SDL_Rect drawnBox(const Node& node, const Transform& t);

// The content-to-device transform under the letterbox.
Transform deviceTransform(const ScreenMetrics& metrics);

class PictureChanges {
  public:
    // The device rectangles that changed since the last call (few, merged; empty: none), for a
    // target of the given pixel size. The state seen now counts as drawn.
    std::vector<SDL_Rect> take(const Node& root, const ScreenMetrics& metrics, Color clear,
                               int width, int height);
    // The next take reports the whole target (its pixels were lost).
    void invalidate() { whole_ = true; }
    // Of the last take: how many leading leaves were drawn before exactly as now, of how many.
    size_t steadyLeaves() const { return steady_; }
    size_t leavesBefore() const { return before_; }

  private:
    struct Leaf {
        const Node* node = nullptr;
        uint64_t look = 0;
        SDL_Rect box{};
    };

    std::vector<Leaf> drawn_, seen_;
    uint64_t sceneLook_ = 0;  // the letterbox and the clear colour
    bool whole_ = true;
    size_t steady_ = 0, before_ = 0;
};

// Merges rectangles that lie close into their common box, so that a few regions remain.
std::vector<SDL_Rect> mergeRegions(std::vector<SDL_Rect> rects);

}  // namespace numbolo
