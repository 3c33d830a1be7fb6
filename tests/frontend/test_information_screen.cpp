// SPDX-License-Identifier: GPL-3.0-or-later
// The information screen: its lines fly in and bounce home, and the credits stay between the
// curtains, apart from each other, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/guide.h"
#include "frontend/information_screen.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// Opens the information screen in a harness and checks the positions of its nodes against the
// curtains and the window edges. The first test reads the start and home stored in each mover,
// lets 2000 ms pass and then compares the node's x with that home. The second walks the view for
// text nodes and measures their bounds, so its wait has to come before the measuring. Each window
// size or language gets a harness of its own, and only the list of homes carries over from one
// size to the next.
TEST(InformationScreen, LinesStartOutsideAndBounceHome) {
    std::vector<std::vector<float>> homes;
    for (const auto& [w, h0] : {std::pair{1200, 800}, std::pair{1600, 800}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h0));
        Harness h{HarnessOptions{.width = w, .height = h0}};
        ASSERT_TRUE(h.openFromTitle("information"));
        const float leftX = h.md().leftX, rightX = h.md().rightX;
        auto* info = static_cast<InformationScreen*>(h.app().scenes->scene("information"));
        ASSERT_EQ(info->movers().size(), 6u);
        for (const auto& m : info->movers()) {
            NodePtr n = m.node.lock();
            // The mover holds its node weakly, so the lock can give null; stopping here keeps the
            // lines below from following it.
            ASSERT_TRUE(n);
            // left edge of the node's box when it stands at its start
            const float left = m.startX - n->anchorX * n->width;
            // The home, not the start, decides the side. With anchorX 0.5, width 200 and startX
            // -100 the box runs from -200 to 0, so its right edge meets a leftX of 0.
            const bool fromLeft = m.homeX < 600;
            if (fromLeft)
                EXPECT_NEAR(left + n->width, leftX, 0.5) << n->name << " waits beyond the left";
            else
                EXPECT_NEAR(left, rightX, 0.5) << n->name << " waits beyond the right";
        }
        h.waitMs(2000);
        h.keepShot("menu_info_" + std::to_string(w) + ".png");
        homes.emplace_back();
        for (const auto& m : info->movers()) {
            EXPECT_FLOAT_EQ(m.node.lock()->x, m.homeX);
            homes.back().push_back(m.homeX);
        }
        // Takes x as the left edge of each text, so x plus width is where it ends.
        float rightColumnEnd = 0;
        for (const char* name : {"text_test_title", "text_test", "text_test1"}) {
            NodePtr n = findNode(h.view("information"), name);
            rightColumnEnd = std::max(rightColumnEnd, n->x + n->width);
        }
        EXPECT_NEAR(rightColumnEnd, 1000, 0.5) << "the second column ends at x 1000";
    }
    EXPECT_EQ(homes[0], homes[1]) << "the same home on every screen shape";
}

// Every credit stands between the curtains, clear of the pictures and of every other text, and
// the two columns keep a gutter, in both languages.
TEST(InformationScreen, CreditsStayInsideTheCurtainsApartFromEachOther) {
    for (const char* lang : {"de", "en"}) {
        SCOPED_TRACE(lang);
        Harness h{HarnessOptions{.lang = lang}};
        ASSERT_TRUE(h.openFromTitle("information"));
        h.waitMs(2000);
        const NodePtr view = h.view("information");
        const Bounds left = findNode(view, "curtain_left")->contentBounds();
        const Bounds right = findNode(view, "curtain_right")->contentBounds();
        std::vector<NodePtr> texts;
        // Held in a std::function because a lambda cannot call itself by name.
        std::function<void(const NodePtr&)> collect = [&](const NodePtr& n) {
            if (n->kind == NodeKind::Text && n->name.rfind("text_", 0) == 0) texts.push_back(n);
            for (const NodePtr& c : n->children()) collect(c);
        };
        collect(view);
        // With an empty list the loop below would pass without checking a single text.
        ASSERT_GE(texts.size(), 10u);
        // Strict comparisons, so boxes that merely touch do not overlap: 0 to 100 and 100 to 200
        // pass.
        auto overlap = [](const Bounds& a, const Bounds& b) {
            return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        };
        // Begins with the pictures and gains each text after its own check, so every pair is
        // compared once and no text meets itself.
        std::vector<Bounds> taken = {findNode(view, "img1")->contentBounds(),
                                     findNode(view, "img2")->contentBounds()};
        for (const NodePtr& t : texts) {
            const Bounds b = t->contentBounds();
            EXPECT_GE(b.xMin, left.xMax) << t->name << " " << t->text.text;
            EXPECT_LE(b.xMax, right.xMin) << t->name << " " << t->text.text;
            EXPECT_LE(b.yMax, 800) << t->name;
            for (const Bounds& other : taken) EXPECT_FALSE(overlap(b, other)) << t->name;
            taken.push_back(b);
        }
        // The widest left text against the leftmost right one: ends at 560 and 600 leave exactly
        // 40 and pass.
        float leftEnd = 0, rightStart = 1200;
        for (const char* name : {"text_design", "text_team", "text_team1"})
            leftEnd = std::max(leftEnd, findNode(view, name)->contentBounds().xMax);
        for (const char* name : {"text_test_title", "text_test", "text_test1"})
            rightStart = std::min(rightStart, findNode(view, name)->contentBounds().xMin);
        EXPECT_GE(rightStart - leftEnd, 40) << "a clear gutter between the columns";
    }
}

}  // namespace
}  // namespace numbolo
