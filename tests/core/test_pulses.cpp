// SPDX-License-Identifier: GPL-3.0-or-later
// A touched control pulses: repeated touches end at the control's own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "harness/harness.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

// Each control that pulses, reached as a child would reach it; returns it ready for touches.
struct Control {
    const char* name;
    // Gives back null when a step on the way fails, which the test turns into a failure of its
    // own.
    std::function<NodePtr(Harness&)> open;
};

const Control kControls[] = {
    {"settings reset",
     [](Harness& h) {
         return h.openFromTitle("configuration", "menu1", 1500) ? findNode(h.app().stage, "reset")
                                                                : nullptr;
     }},
    {"game menu card",
     [](Harness& h) {
         return h.openFromTitle("sceneMenu", "menu2", 1500) ? findNode(h.app().stage, "card1")
                                                            : nullptr;
     }},
    {"guide question bubble",
     [](Harness& h) {
         // A null pointer here stops before back() is sent to a screen that never opened.
         if (!h.openFromTitle("configuration", "menu1", 1500)) return NodePtr();
         h.back();
         h.waitMs(1600);
         return findNode(h.app().stage, "bubble_question");
     }},
    {"guide back bubble",
     [](Harness& h) {
         if (!h.openFromTitle("information", "menu1", 1500)) return NodePtr();
         h.back();
         h.waitMs(1600);
         return findNode(h.app().stage, "bubble_back");
     }},
    {"score overlay back bubble",
     [](Harness& h) {
         if (!h.openFromTitle("scene13", "menu1", 1500)) return NodePtr();
         // The overlay is opened directly, without playing the game to its end.
         h.app().scenes->openOverlay("scene_score", true, SceneEffect::ZoomSwap, 800,
                                     {{"score", 0}, {"highscore", 0}});
         h.waitMs(1000);
         // Looks only inside the overlay's view, because the guide has a node called bubble_back
         // too.
         return findNode(h.app().scenes->scene("scene_score")->view, "bubble_back");
     }},
    {"profile panel ok",
     [](Harness& h) {
         h.waitMs(12000);
         if (!h.tapNode("pic")) return NodePtr();
         h.waitMs(2100);
         return findNode(h.app().stage, "ok");
     }},
};

// Touched once or again and again while it pulses, a control never grows past one pulse and
// comes back to its own size; the settings reset stays so after its questions are answered No.
TEST(ButtonPulse, RepeatedTouchesEndAtTheControlsOwnSize) {
    for (const Control& control : kControls)
        for (int touches : {1, 2, 5})
            for (int gap : {0, 300}) {
                SCOPED_TRACE(testing::Message() << control.name << ", " << touches << " touches "
                                                << gap << " ms apart");
                // A new game for each combination, so no pulse or open box carries over from the
                // one before.
                Harness h;
                NodePtr node = control.open(h);
                // A failure here ends the whole test, not just this combination.
                ASSERT_TRUE(node && node->visibleInTree());
                NodeRef ref = node;
                // Taken before the first touch, as the size the control must come back to.
                const float ownX = node->xScale, ownY = node->yScale;
                const Bounds b = node->contentBounds();
                // The centre is worked out once, so later taps land on the same spot even while
                // the control is larger.
                const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
                // Only the weak reference is left, so the test itself doesn't keep the node alive
                // once its screen has gone.
                node.reset();
                // Starting from the own size keeps the checks below valid if the node vanishes
                // before the first sample.
                float peak = 0, lastX = ownX, lastY = ownY;
                auto sample = [&](double ms) {
                    // Goes frame by frame to catch the peak between touches. With a gap of 0 the
                    // loop doesn't run at all, so the taps follow each other directly.
                    for (double end = h.app().now() + ms; h.app().now() < end;) {
                        h.frames(1);
                        NodePtr n = ref.lock();
                        if (!n) return;  // the control's screen has gone
                        lastX = n->xScale, lastY = n->yScale;
                        peak = std::max(peak, n->xScale);
                    }
                };
                for (int k = 0; k < touches; ++k) {
                    h.tap(at.x, at.y);
                    sample(gap);
                }
                // Time for the last pulse to run out before the size is compared.
                sample(900);
                EXPECT_FLOAT_EQ(lastX, ownX);
                EXPECT_FLOAT_EQ(lastY, ownY);
                // For a control of scale 1 the limit is 2.2, plus a little for float rounding.
                EXPECT_LE(peak, ownX + 1.2f + 1e-4f);
                // Five is the largest number of touches, and the limit keeps a box that won't
                // close from hanging the test.
                for (int box = 0; box < 5 && messageBoxOpen(h.app()); ++box) {
                    ASSERT_TRUE(h.tapNode("messageBoxButton1"));  // "No"
                    h.waitMs(300);
                }
                // Checked again because answering the box may have touched the control or closed
                // its screen.
                if (NodePtr n = ref.lock()) {
                    EXPECT_FLOAT_EQ(n->xScale, ownX);
                    EXPECT_FLOAT_EQ(n->yScale, ownY);
                }
            }
}

}  // namespace
}  // namespace numbolo
