// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll pane: swipes within its limits, taps that do not scroll, timed scrolls.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/widgets/scroll_pane.h"

namespace numbolo {
namespace {

// Drives a scroll pane with simulated touches and timed scrolls, and checks where its content
// comes to rest. PaneScreen puts one touch-listening card inside the pane; the card passes
// sideways drags on and counts the touches that end on it. The first test reads the resting
// position through settle(), the second sets positions directly and drags during a timed scroll.
struct PaneScreen {
    Harness h{HarnessOptions{.start = false}};
    ScrollPane pane{h.app(), h.app().stage,
                    ScrollPaneOptions{.left = 0,
                                      .top = 200,
                                      .width = 1200,
                                      .height = 400,
                                      .scrollWidth = 3000,
                                      .scrollHeight = 400}};
    int cardEnded = 0;
    PaneScreen() {
        // A card that hands a sideways drag to the pane, as the menu's cards do.
        NodePtr card = makeRect(pane.content(), 300, 200, 500, 300);
        card->addTouchListener([this](const TouchEvent& e) {
            // A move of exactly 5 units still belongs to the card; beyond that the pane takes the
            // touch, so the Ended branch below should not run for it.
            if (e.phase == TouchPhase::Moved && std::abs(e.x - e.xStart) > 5) pane.handOverTouch(e);
            if (e.phase == TouchPhase::Ended) ++cardEnded;
            return true;
        });
    }
    float settle() {
        h.waitMs(3000);
        return pane.scrollPanePosition().x;
    }
};

TEST(ScrollPane, SwipesScrollWithinLimitsAndATapDoesNot) {
    struct Case {
        const char* what;
        float x1, x2;
        double ms;
        // Both bounds are inclusive. The slow swipe moves the finger 400 left, so -700 to -390
        // leaves room for some glide after release.
        float lo, hi;  // where the content comes to rest
    };
    const Case cases[] = {
        {"tap", 300, 300, 0, 0, 0},
        {"slow swipe left on a card", 900, 500, 800, -700, -390},
        {"fling far left", 1100, 100, 100, -1800, -1800},
        {"drag right at the start springs back", 300, 900, 400, 0, 0},
        {"swipe on empty pane area", 1100, 800, 800, -600, -290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaneScreen s;
        // Pane width less content width: 1200 - 3000 = -1800.
        EXPECT_FLOAT_EQ(s.pane.minX(), -1800);
        const float y = std::string(c.what).find("empty") != std::string::npos ? 550 : 400;
        if (c.ms == 0)
            s.h.tap(c.x1, y);
        else
            s.h.drag(c.x1, y, c.x2, y, c.ms);
        const float x = s.settle();
        EXPECT_GE(x, c.lo);
        EXPECT_LE(x, c.hi);
        EXPECT_EQ(s.pane.scrollPanePosition().y, 0);
        const bool onCard = std::string(c.what).find("empty") == std::string::npos;
        EXPECT_EQ(s.cardEnded, onCard && c.ms == 0 ? 1 : 0)
            << "a handed-over touch never ends on the card";
    }
}

TEST(ScrollPane, ScrollsToAPositionInTimeAndIgnoresTouchesMeanwhile) {
    PaneScreen s;
    s.pane.scrollToPosition(-5000, 40);
    EXPECT_FLOAT_EQ(s.pane.scrollPanePosition().x, -1800) << "held within the limits";
    EXPECT_FLOAT_EQ(s.pane.scrollPanePosition().y, 40);
    bool done = false;
    s.pane.scrollToPosition(-600, 40, 400, [&] { done = true; });
    // The drag's 200 ms fall inside the 400 ms scroll, and the 300 ms wait then carries the clock
    // past its end.
    s.h.drag(1100, 550, 600, 550, 200);
    s.h.waitMs(300);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(s.pane.scrollPanePosition().x, -600);
}

}  // namespace
}  // namespace numbolo
