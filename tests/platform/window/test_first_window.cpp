// SPDX-License-Identifier: GPL-3.0-or-later
// The first window: it fits the display's usable area with its frame, has the display's shape
// within what the letterbox serves, and so full screen on that display shows its visible area
// from edge to edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/draw/screen_metrics.h"
#include "platform/window/first_window.h"

namespace numbolo {
namespace {

struct DisplayCase {
    const char* name;
    WindowRect display, usable, window;
};

const DisplayCase kDisplays[] = {
    {"1366x768", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {43, 40, 1280, 720}},
    {"1366x768 under a top panel", {0, 0, 1366, 768}, {0, 28, 1366, 740}, {75, 72, 1216, 684}},
    {"1280x800", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {40, 41, 1200, 750}},
    {"1920x1080", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {256, 160, 1408, 792}},
    {"2560x1440 right of another",
     {1920, 0, 2560, 1440},
     {1920, 0, 2560, 1440},
     {2496, 340, 1408, 792}},
    {"800x1200 portrait", {0, 0, 800, 1200}, {0, 0, 800, 1200}, {8, 322, 784, 588}},
    {"1024x768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {32, 40, 960, 720}},
};

TEST(FirstWindow, FitsTheUsableAreaInTheDisplaysShape) {
    const FrameAllowance frame;
    for (const DisplayCase& c : kDisplays) {
        SCOPED_TRACE(c.name);
        const FirstWindow first = chooseFirstWindow(c.display, c.usable, frame);
        EXPECT_EQ(first.place, c.window);
        const WindowRect& p = first.place;
        EXPECT_GE(p.x - frame.left, c.usable.x);
        EXPECT_GE(p.y - frame.top, c.usable.y);
        EXPECT_LE(p.x + p.w + frame.right, c.usable.x + c.usable.w);
        EXPECT_LE(p.y + p.h + frame.bottom, c.usable.y + c.usable.h);
        EXPECT_EQ(first.minWidth, 600);
        EXPECT_EQ(first.minHeight, 400);
    }
}

// The visible area is fixed by the first window; full screen draws it fitted to the display,
// to its very pixels.
TEST(FirstWindow, FullScreenShowsTheVisibleAreaToTheDisplaysEdges) {
    for (const DisplayCase& c : kDisplays) {
        SCOPED_TRACE(c.name);
        const WindowRect& p = chooseFirstWindow(c.display, c.usable).place;
        const ScreenMetrics first = ScreenMetrics::forWindow(p.w, p.h);
        const ScreenMetrics fullScreen = first.fittedTo(c.display.w, c.display.h);
        // On whole pixels (the software rasteriser drops a column at a fractional edge), but
        // for what a display a little wider than 16:9 has beyond it (1366x768: 1/3 px a side).
        const float beyond = std::max(0.f, (c.display.w - c.display.h * 16.f / 9.f) / 2);
        EXPECT_NEAR(fullScreen.offsetX + fullScreen.leftX * fullScreen.scale, beyond, 1e-3);
        EXPECT_NEAR(fullScreen.offsetX + fullScreen.rightX * fullScreen.scale, c.display.w - beyond,
                    1e-3);
        const PixelRect full = fullScreen.visiblePixels();
        EXPECT_EQ(full.x, 0);
        EXPECT_EQ(full.w, c.display.w);
        // Taller than 4:3 the letterbox serves no more: a 4:3 band across the width.
        const int bandH = std::min(c.display.h, c.display.w * 3 / 4);
        EXPECT_EQ(full.y, (c.display.h - bandH) / 2);
        EXPECT_EQ(full.h, bandH);
        // And the window itself shows it to its edges.
        EXPECT_EQ(first.visiblePixels().w, p.w);
        EXPECT_EQ(first.visiblePixels().h, p.h);
    }
}

TEST(FirstWindow, ASmallOrUnknownDisplayStillGetsAWindow) {
    const FirstWindow tiny = chooseFirstWindow({0, 0, 640, 480}, {0, 0, 640, 480});
    EXPECT_EQ(tiny.place, (WindowRect{32, 40, 576, 432}));
    EXPECT_EQ(tiny.minWidth, 576);
    EXPECT_EQ(tiny.minHeight, 400);
    const FirstWindow unknown = chooseFirstWindow({}, {});
    EXPECT_GE(unknown.place.w, 1);
    EXPECT_GE(unknown.place.h, 1);
}

}  // namespace
}  // namespace numbolo
