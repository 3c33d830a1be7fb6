// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/first_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/draw/screen_metrics.h"

namespace numbolo {

namespace {
// Below half the content area the children's targets get too small to hit.
constexpr int kMinWidth = 600, kMinHeight = 400;

struct Shape {
    int across = 3, down = 2;  // in lowest terms
    float ratio() const { return float(across) / float(down); }
};

// The display's shape, kept between 4:3 and 16:9.
Shape shapeOf(const WindowRect& display) {
    if (display.w <= 0 || display.h <= 0) return {};
    if (display.w * 9 > display.h * 16) return {16, 9};
    if (display.w * 3 < display.h * 4) return {4, 3};
    const int common = std::gcd(display.w, display.h);
    return {display.w / common, display.h / common};
}
}  // namespace

FirstWindow chooseFirstWindow(const WindowRect& display, const WindowRect& usable,
                              const FrameAllowance& frame) {
    const Shape shape = shapeOf(display);
    const int roomW = std::max(1, usable.w - frame.left - frame.right);
    const int roomH = std::max(1, usable.h - frame.top - frame.bottom);
    // 800 pixels high (the content at its own size) where that fits.
    const float fullH = ScreenMetrics::contentHeight, fullW = fullH * shape.ratio();
    const float fit = std::min({1.f, float(roomW) / fullW, float(roomH) / fullH});

    FirstWindow first;
    WindowRect& p = first.place;
    // A whole multiple of the shape makes the visible area exactly the display's, so that in
    // full screen it meets the edges to the pixel; a shape too coarse for that is rounded.
    const int times = std::min(
        {int(std::lround(fullH * fit)) / shape.down, roomW / shape.across, roomH / shape.down});
    if (times > 0 && float(times * shape.down) >= 0.9f * fullH * fit) {
        p.w = times * shape.across, p.h = times * shape.down;
    } else {
        p.w = std::clamp(int(std::lround(fullW * fit)), 1, roomW);
        p.h = std::clamp(int(std::lround(fullH * fit)), 1, roomH);
    }
    p.x = usable.x + frame.left + (roomW - p.w) / 2;
    p.y = usable.y + frame.top + (roomH - p.h) / 2;
    first.minWidth = std::min(kMinWidth, p.w);
    first.minHeight = std::min(kMinHeight, p.h);
    return first;
}

FirstWindow chooseFirstWindowOn(int displayIndex, int fallbackW, int fallbackH) {
    SDL_Rect display, usable;
    if (SDL_GetDisplayBounds(displayIndex, &display) != 0 ||
        SDL_GetDisplayUsableBounds(displayIndex, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        FirstWindow first;
        first.place = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), fallbackW,
                       fallbackH};
        first.minWidth = std::min(kMinWidth, fallbackW);
        first.minHeight = std::min(kMinHeight, fallbackH);
        return first;
    }
    return chooseFirstWindow({display.x, display.y, display.w, display.h},
                             {usable.x, usable.y, usable.w, usable.h});
}

}  // namespace numbolo
