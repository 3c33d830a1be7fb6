// SPDX-License-Identifier: GPL-3.0-or-later
// A 16:9 window shows the visible area from edge to edge: no column of the black beyond it at
// either side, on the screens whose art reaches 16:9.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/draw/screen_metrics.h"

namespace numbolo {
namespace {

TEST(WideWindow, TheVisibleAreaCoversEveryPixelOfA16By9Window) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1920, 1080},
                        std::pair{2560, 1440}, std::pair{3840, 2160}}) {
        const PixelRect r = ScreenMetrics::forWindow(w, h).visiblePixels();
        EXPECT_EQ(r.x, 0) << w << "x" << h;
        EXPECT_EQ(r.y, 0) << w << "x" << h;
        EXPECT_EQ(r.w, w) << w << "x" << h;
        EXPECT_EQ(r.h, h) << w << "x" << h;
    }
    // Wider than 16:9: black bars beyond the visible area, a whole number of pixels each.
    const PixelRect r = ScreenMetrics::forWindow(2520, 1080).visiblePixels();
    EXPECT_EQ(r.x, 300);
    EXPECT_EQ(r.w, 1920);
}

// Rows of the last frame's column x that are black (the colour beyond the visible area).
int blackRows(SDL_Surface* s, int x) {
    int black = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Uint8 r, g, b;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b);
        if (r + g + b == 0) ++black;
    }
    SDL_UnlockSurface(s);
    return black;
}

TEST(WideWindow, TheFrontScreensAreDrawnToBothEdges) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1440}}) {
        Harness harness({.width = w, .height = h});
        const auto check = [&](const std::string& screen) {
            SDL_Surface* frame = harness.app().renderToSurface();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(blackRows(frame, 0), 0) << screen << " at " << w << "x" << h;
            EXPECT_EQ(blackRows(frame, frame->w - 1), 0) << screen << " at " << w << "x" << h;
            SDL_FreeSurface(frame);
        };
        harness.waitMs(11000);
        check("the title");
        for (const auto& [id, menu] :
             {std::pair{"sceneMenu", "menu1"}, std::pair{"sceneMenu", "menu2"},
              std::pair{"configuration", "menu1"}, std::pair{"information", "menu1"}}) {
            ASSERT_TRUE(harness.openFromTitle(id, menu));
            harness.waitMs(2500);
            check(std::string(id) + " " + menu);
            harness.app().scenes->switchScene("sceneTitle");
            harness.waitMs(1500);
        }
    }
}

}  // namespace
}  // namespace numbolo
