// SPDX-License-Identifier: GPL-3.0-or-later
// The letterbox: the 1200 x 800 content area scaled uniformly and centred in the window.
// The visible area beyond it is drawn too, but never wider than 16:9 nor taller than 4:3:
// past that the window shows black bars.
#pragma once

#include <algorithm>
#include <cmath>

namespace numbolo {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ScreenMetrics {
    static constexpr float contentWidth = 1200, contentHeight = 800;
    int windowWidth = 1200, windowHeight = 800;               // device pixels
    float scale = 1;                                          // device pixels per content unit
    float offsetX = 0, offsetY = 0;                           // device position of content (0, 0)
    float leftX = 0, rightX = 1200, topY = 0, bottomY = 800;  // visible edges, content units

    static ScreenMetrics forWindow(int w, int h) {
        ScreenMetrics m;
        m.windowWidth = std::max(1, w), m.windowHeight = std::max(1, h);
        const float sx = float(m.windowWidth) / contentWidth;
        const float sy = float(m.windowHeight) / contentHeight;
        m.scale = std::min(sx, sy);
        const float visibleW = std::min(float(m.windowWidth) / m.scale, contentHeight * 16.f / 9.f);
        const float visibleH = std::min(float(m.windowHeight) / m.scale, contentWidth * 3.f / 4.f);
        m.leftX = (contentWidth - visibleW) / 2, m.rightX = contentWidth - m.leftX;
        m.topY = (contentHeight - visibleH) / 2, m.bottomY = contentHeight - m.topY;
        m.offsetX = (float(m.windowWidth) - contentWidth * m.scale) / 2;
        m.offsetY = (float(m.windowHeight) - contentHeight * m.scale) / 2;
        return m;
    }
    // The same visible area drawn into a window of another size (a resized window keeps
    // the metrics of its first size; the rest of the window stays black). The first window
    // has the display's shape, so full screen there is filled.
    ScreenMetrics fittedTo(int w, int h) const {
        ScreenMetrics m = *this;
        m.windowWidth = std::max(1, w), m.windowHeight = std::max(1, h);
        m.scale = std::min(float(m.windowWidth) / (rightX - leftX),
                           float(m.windowHeight) / (bottomY - topY));
        m.offsetX = (float(m.windowWidth) - contentWidth * m.scale) / 2;
        m.offsetY = (float(m.windowHeight) - contentHeight * m.scale) / 2;
        return m;
    }
    // The device pixels the visible area touches. Its edges are worked out in floats: one a
    // hair before a pixel boundary (-0.00001) is on it, so the rectangle does not grow a pixel
    // at one side and lose one at the other.
    PixelRect visiblePixels() const {
        constexpr float noise = 1e-3f;
        const float x0 = offsetX + leftX * scale, x1 = offsetX + rightX * scale;
        const float y0 = offsetY + topY * scale, y1 = offsetY + bottomY * scale;
        PixelRect r;
        r.x = int(std::floor(x0 + noise)), r.y = int(std::floor(y0 + noise));
        r.w = int(std::ceil(x1 - noise)) - r.x, r.h = int(std::ceil(y1 - noise)) - r.y;
        return r;
    }
    // Window pixel to content units.
    void toContent(float px, float py, float& cx, float& cy) const {
        cx = (px - offsetX) / scale, cy = (py - offsetY) / scale;
    }
    // The "@2x" art, at twice the resolution, from 1.3 device pixels a unit (a full-HD window
    // is 1.35).
    bool useHighDensity() const { return scale >= 1.3f; }
};

}  // namespace numbolo
