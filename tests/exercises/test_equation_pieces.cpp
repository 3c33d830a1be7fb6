// SPDX-License-Identifier: GPL-3.0-or-later
// Equations as the eye sees them: the ink table against the shipped face, even gaps between
// the inked pieces of each exercise's equation row through its tasks, and every row inside
// its panel.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/breaking_up_numbers.h"
#include "exercises/glyph_ink.h"
#include "exercises/inverse_operations.h"
#include "exercises/number_line_exercise.h"
#include "exercises/swapping_numbers.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

TEST(GlyphInk, TableMatchesTheShippedFont) {
    ASSERT_TRUE(TTF_WasInit() > 0 || TTF_Init() == 0);
    const std::string file = std::string(NUMBOLO_TEST_RES_DIR) + "/fonts/ComicNeue-Bold.otf";
    TTF_Font* font = TTF_OpenFont(file.c_str(), 1000);
    ASSERT_NE(font, nullptr) << file;
    TextStyle style;
    style.fontSize = 1000;
    for (char c : std::string("0123456789+-=?")) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics(font, Uint16(c), &minx, &maxx, &miny, &maxy, &advance), 0);
        style.text = std::string(1, c);
        const InkMargins m = inkMargins(style);
        EXPECT_NEAR(m.left, minx, 2) << c;
        EXPECT_NEAR(m.right, advance - maxx, 2) << c;
    }
    TTF_CloseFont(font);
    style.text = "17";  // a number: the first digit's left, the last digit's right
    style.fontSize = 100;
    EXPECT_FLOAT_EQ(inkMargins(style).left, 5.6f);
    EXPECT_FLOAT_EQ(inkMargins(style).right, 1.0f);
}

// A piece's ink on the screen, in content units.
Bounds inkOnScreen(const Node& n) {
    Bounds b = n.contentBounds();
    if (n.kind == NodeKind::Text && n.width > 0) {
        const float k = b.width() / n.width;
        const InkMargins m = inkMargins(n.text);
        b.xMin += m.left * k, b.xMax -= m.right * k;
    }
    return b;
}

// The shown pieces of a row, left to right; a text inside a box or frame counts as that mark.
std::vector<Bounds> shownInk(const std::vector<NodePtr>& texts, const std::vector<NodePtr>& marks) {
    std::vector<Bounds> out, shownMarks;
    auto inside = [](float x, const Bounds& b) { return x > b.xMin && x < b.xMax; };
    for (const NodePtr& m : marks) {
        if (!m || !m->visibleInTree()) continue;
        const Bounds b = m->contentBounds();
        bool twice = false;  // the box over a frame is one mark
        for (const Bounds& o : shownMarks) twice = twice || inside((b.xMin + b.xMax) / 2, o);
        if (!twice) shownMarks.push_back(b), out.push_back(b);
    }
    for (const NodePtr& t : texts) {
        if (!t || !t->visibleInTree() || t->text.text.empty()) continue;
        const Bounds b = inkOnScreen(*t);
        bool marked = false;
        for (const Bounds& m : shownMarks) marked = marked || inside((b.xMin + b.xMax) / 2, m);
        if (!marked) out.push_back(b);
    }
    std::sort(out.begin(), out.end(),
              [](const Bounds& a, const Bounds& b) { return a.xMin < b.xMin; });
    return out;
}

// Every gap between neighbours is `gap` (to half a unit), and the row lies inside `panel`.
void expectEven(const std::vector<Bounds>& ink, float gap, const Bounds& panel) {
    ASSERT_GE(ink.size(), 4u);
    for (size_t i = 0; i + 1 < ink.size(); ++i)
        EXPECT_NEAR(ink[i + 1].xMin - ink[i].xMax, gap, 0.5f) << "gap " << i;
    EXPECT_GE(ink.front().xMin, panel.xMin);
    EXPECT_LE(ink.back().xMax, panel.xMax);
}

// Breaking up Numbers through all eight attempts at levels 1 and 2: one- and two-digit parts
// and totals stand evenly apart on the lid's pale panel.
TEST(EquationInk, BreakingUpThroughItsTasks) {
    for (int level : {1, 2}) {
        Harness h;
        auto* s = h.openExercise<BreakingUpNumbers>(4, level, 2);
        ASSERT_NE(s, nullptr);
        bool twoDigits = false;
        for (int attempt = 1; attempt <= 8; ++attempt) {
            SCOPED_TRACE(testing::Message() << "level " << level << " attempt " << attempt);
            ASSERT_TRUE(h.waitForFrames([&] {
                return s->answerOpen() && h.md().numberAttempts == attempt && h.md().inputAllowed &&
                       !h.game().guide->moving;
            }));
            NodePtr panel;
            for (const NodePtr& c : s->lid()->children())
                if (c->name == "rec_result") panel = c;
            ASSERT_TRUE(panel);
            const float x = s->lid()->x;
            s->lid()->x = s->lidHomeX();  // the row as it shows on the closed lid
            // (on the open lid the row may move and shrink to stay on screen)
            s->holder()->x = panel->x, s->holder()->xScale = s->holder()->yScale = 1;
            std::vector<NodePtr> texts;
            for (int i = 0; i < 5; ++i) texts.push_back(s->equationText(i));
            ASSERT_NO_FATAL_FAILURE(expectEven(shownInk(texts, {s->answerBox()}),
                                               BreakingUpNumbers::kGap, panel->contentBounds()));
            // The pale panel lies inside the lid's red frame (18 units in from its edges).
            const Bounds lid{s->lidHomeX() - s->lidWidth() / 2 + 26, 0,
                             s->lidHomeX() + s->lidWidth() / 2 - 26, 0};
            EXPECT_GE(panel->contentBounds().xMin, lid.xMin);
            EXPECT_LE(panel->contentBounds().xMax, lid.xMax);
            s->lid()->x = x;
            if (s->total() == 10) {
                ASSERT_TRUE(h.keepShot("breaking_up_ten_level" + std::to_string(level) + ".png"));
            }
            twoDigits = twoDigits || s->total() == 10 || s->parts().right == 10;
            typeKey(*s, level == 1 ? s->total() : s->parts().left);
        }
        EXPECT_TRUE(twoDigits);
    }
}

// Number Line: first the start number in the box and the result's place left out, then, when
// the frog stands on it, the whole row with the box on the result; centred on the display
// both times.
TEST(EquationInk, NumberLineBeforeAndAfterTheHop) {
    Harness h;
    auto* s = h.openExercise<NumberLineExercise>(5, 2, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen() && h.md().inputAllowed; }));
    h.waitMs(1100);  // the panel has grown
    std::vector<NodePtr> texts;
    for (int i = 0; i < 5; ++i) texts.push_back(s->rowText(i));
    NodePtr sign;
    for (const NodePtr& c : s->panel()->parent()->children())
        if (c->name == "display") sign = c;
    ASSERT_TRUE(sign);
    const Bounds display = sign->contentBounds();
    auto expectCentred = [&](const std::vector<Bounds>& ink) {
        const float mid = (ink.front().xMin + ink.back().xMax) / 2;
        EXPECT_NEAR(mid, (display.xMin + display.xMax) / 2, 1);
    };
    std::vector<Bounds> ink = shownInk(texts, {s->answerBox()});
    EXPECT_EQ(ink.size(), 4u);  // the box with a, the operator, b and "="
    ASSERT_NO_FATAL_FAILURE(expectEven(ink, NumberLineExercise::kGap, display));
    expectCentred(ink);

    NodePtr start = s->line().point(s->task().a);
    ASSERT_TRUE(start);
    const Bounds p = start->contentBounds();
    h.tap((p.xMin + p.xMax) / 2, (p.yMin + p.yMax) / 2);
    ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen() && h.md().inputAllowed; }));
    h.waitMs(NumberLineExercise::kRecentreMs + 50);
    ink = shownInk(texts, {s->answerBox()});
    EXPECT_EQ(ink.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(expectEven(ink, NumberLineExercise::kGap, display));
    expectCentred(ink);
}

// Swapping Numbers at range 20: both rows on the display's face, right of the guide, with at
// least the gap between their pieces; the box keeps its place on the sum.
TEST(EquationInk, SwappingNumbersPanel) {
    for (uint64_t seed : {2u, 3u, 5u}) {
        HarnessOptions o;
        o.seed = seed;
        Harness h(o);
        auto* s = h.openExercise<SwappingNumbers>(6, 1, 2);
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(testing::Message() << s->addends().a << " + " << s->addends().b);
        h.waitMs(300);
        const Bounds pb = s->podium(s->rightPodium())->contentBounds();
        h.tap((pb.xMin + pb.xMax) / 2, (pb.yMin + pb.yMax) / 2);
        ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen() && !h.game().guide->moving; }));
        h.waitMs(700);  // the panel has dropped
        NodePtr face;
        for (const NodePtr& c : s->panel()->children())
            if (c->name == "display") face = c;
        ASSERT_TRUE(face);
        Bounds inner = face->contentBounds();
        inner.xMin += 30, inner.xMax -= 30;  // the light face inside the sign's rim
        const NodePtr guide = h.game().guide->guide().group.lock();
        ASSERT_TRUE(guide);
        inner.xMin = std::max(inner.xMin, guide->contentBounds().xMax);
        std::vector<NodePtr> upper, lower;
        for (int i = 0; i < 5; ++i) upper.push_back(s->upperText(i));
        for (int i = 0; i < 3; ++i) lower.push_back(s->lowerText(i));
        for (const auto& row : {shownInk(upper, {s->answerBox()}), shownInk(lower, {})}) {
            ASSERT_GE(row.size(), 3u);
            for (size_t i = 0; i + 1 < row.size(); ++i)
                EXPECT_GE(row[i + 1].xMin - row[i].xMax, SwappingNumbers::kGap - 0.5f)
                    << "gap " << i;
            EXPECT_GE(row.front().xMin, inner.xMin);
            EXPECT_LE(row.back().xMax, inner.xMax);
        }
    }
}

// Inverse Operations to 20 through a level of additions and one of subtractions: in each step
// both lines stand at even gaps, frames and box counting as pieces, with their "=" in line.
TEST(EquationInk, InverseOperationsBothLines) {
    for (int level : {1, 2}) {
        Harness h;
        auto* s = h.openExercise<InverseOperations>(7, level, 2);
        ASSERT_NE(s, nullptr);
        for (int attempt = 1; attempt <= 8; ++attempt) {
            for (int step = 1; step <= 3; ++step) {
                SCOPED_TRACE(testing::Message()
                             << "level " << level << " attempt " << attempt << " step " << step);
                ASSERT_TRUE(h.waitForFrames(
                    [&] { return s->step() == step && h.md().inputAllowed && s->answerOpen(); }));
                NodePtr lines =
                    s->text(0)->parent() ? s->text(0)->parent()->shared_from_this() : nullptr;
                ASSERT_TRUE(lines);
                for (int row = 0; row < 2; ++row) {
                    std::vector<NodePtr> texts, marks;
                    for (int i = 5 * row; i < 5 * row + 5; ++i) texts.push_back(s->text(i));
                    for (const NodePtr& c : lines->children())
                        if (c->kind == NodeKind::Rect && std::fabs(c->y - texts[0]->y) < 1)
                            marks.push_back(c);
                    expectEven(shownInk(texts, marks), InverseOperations::kGap,
                               s->panel()->contentBounds());
                }
                EXPECT_NEAR(inkCentreX(*s->text(3)), inkCentreX(*s->text(8)), 0.01f);
                typeKey(*s, step == 3 ? s->task().a : s->task().r);
            }
            ASSERT_TRUE(h.waitForFrames(
                [&] { return h.md().numberAttempts != attempt || h.md().buttyOnScreen; }));
        }
    }
}

}  // namespace
}  // namespace numbolo
