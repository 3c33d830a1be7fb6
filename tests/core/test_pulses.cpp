// A touched control pulses: repeated touches end at the control's own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "harness/harness.h"
#include "platform/message_box.h"

namespace numbolo {
namespace {

void openScreen(Harness& h, const std::string& name, const std::string& menu = "menu1") {
    h.waitMs(7000);  // past the splash
    h.md().whichMenu = menu;
    h.app().scenes->switchScene(name);
    h.waitMs(1500);
}

void tapNamed(Harness& h, const NodePtr& root, const std::string& name) {
    h.tapNode(findNode(root, name));
}

// Each control that pulses, reached as a child would reach it; returns it ready for touches.
struct Control {
    const char* name;
    std::function<NodePtr(Harness&)> open;
};

const Control kControls[] = {
    {"settings reset",
     [](Harness& h) {
         openScreen(h, "configuration");
         return findNode(h.app().stage, "reset");
     }},
    {"game menu card",
     [](Harness& h) {
         openScreen(h, "sceneMenu", "menu2");
         return findNode(h.app().stage, "card1");
     }},
    {"guide question bubble",
     [](Harness& h) {
         openScreen(h, "configuration");
         h.back();
         h.waitMs(1600);
         return findNode(h.app().stage, "bubble_question");
     }},
    {"guide back bubble",
     [](Harness& h) {
         openScreen(h, "information");
         h.back();
         h.waitMs(1600);
         return findNode(h.app().stage, "bubble_back");
     }},
    {"score overlay back bubble",
     [](Harness& h) {
         openScreen(h, "scene13");
         h.app().scenes->openOverlay("scene_score", true, SceneEffect::ZoomSwap, 800,
                                     {{"score", 0}, {"highscore", 0}});
         h.waitMs(1000);
         return findNode(h.app().scenes->scene("scene_score")->view, "bubble_back");
     }},
    {"profile panel ok",
     [](Harness& h) {
         h.waitMs(12000);
         tapNamed(h, h.app().stage, "pic");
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
                Harness h;
                NodePtr node = control.open(h);
                ASSERT_TRUE(node && node->visibleInTree());
                NodeRef ref = node;
                const float ownX = node->xScale, ownY = node->yScale;
                const Bounds b = node->contentBounds();
                const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
                node.reset();
                float peak = 0, lastX = ownX, lastY = ownY;
                auto sample = [&](double ms) {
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
                sample(900);
                EXPECT_FLOAT_EQ(lastX, ownX);
                EXPECT_FLOAT_EQ(lastY, ownY);
                EXPECT_LE(peak, ownX + 1.2f + 1e-4f);
                for (int box = 0; box < 5 && messageBoxOpen(h.app()); ++box) {
                    tapNamed(h, h.app().stage, "messageBoxButton1");  // "No"
                    h.waitMs(300);
                }
                if (NodePtr n = ref.lock()) {
                    EXPECT_FLOAT_EQ(n->xScale, ownX);
                    EXPECT_FLOAT_EQ(n->yScale, ownY);
                }
            }
}

}  // namespace
}  // namespace numbolo
