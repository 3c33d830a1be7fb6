// SPDX-License-Identifier: GPL-3.0-or-later
// What the child sees of the exercises and what leaving them leaves behind: the raised board
// under the open guide dialog, the line's numbers clear of the board and in view, equations
// laid out from their measured widths, one tube for the long line, and a clean screen after
// leaving at any moment.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/breaking_up_numbers.h"
#include "exercises/bridging_through_ten.h"
#include "exercises/equation_pieces.h"
#include "exercises/glyph_ink.h"
#include "exercises/inverse_operations.h"
#include "exercises/number_line_exercise.h"
#include "exercises/swapping_numbers.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

int indexIn(const Node& parent, const NodePtr& child) {
    const auto& c = parent.children();
    return int(std::find(c.begin(), c.end(), child) - c.begin());
}

// With the dialog open, a board that its screen put after the guide is drawn above the dim
// layer, and the guide and her bubbles above the board; the others stay under the dim layer.
TEST(ExerciseScreens, RaisedBoardUnderTheOpenDialog) {
    struct Row {
        int exercise;
        bool overDim;
    };
    for (const Row row : {Row{8, true}, Row{4, true}, Row{7, false}, Row{1, false}}) {
        SCOPED_TRACE(testing::Message() << "scene" << row.exercise);
        Harness h;
        Exercise* e = h.openExercise<Exercise>(row.exercise, 1, 2);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(h.waitForFrames([&] { return e->answerOpen() && !h.game().guide->moving; }));
        Guide& guide = *h.game().guide;
        for (int open = 0; open < 2; ++open) {  // a second opening keeps the order too
            guide.touchVarod();
            h.waitMs(1500);
            ASSERT_TRUE(h.md().buttyOnScreen);
            NodePtr view = guide.guide().view.lock(), keys = h.md().keyboardGroup.lock();
            NodePtr dim = guide.guide().dim.lock(), guideNode = guide.guide().group.lock();
            ASSERT_TRUE(view && keys && dim && guideNode);
            EXPECT_EQ(indexIn(*view, keys) > indexIn(*view, dim), row.overDim);
            EXPECT_GT(indexIn(*view, guideNode), indexIn(*view, keys));
            EXPECT_GT(indexIn(*view, guide.guide().backBubble.lock()), indexIn(*view, keys));
            EXPECT_GT(indexIn(*view, guide.guide().questionBubble.lock()), indexIn(*view, keys));
            if (open == 0 && row.exercise == 8) {
                ASSERT_TRUE(h.keepShot("bridging_dialog.png"));
            }
            guide.touchVarod();
            ASSERT_TRUE(h.waitForFrames([&] { return !h.md().buttyOnScreen && !guide.guideBusy; }));
        }
    }
}

// The labels of the numbers a task is about: on the screen when they fit together, and above
// the board and its strap at every height the board takes.
class LineLabels : public ::testing::Test {
  protected:
    void expectClear(const NumberLine& line, int n) {
        NodePtr label = line.label(n);
        NodePtr keys = h.md().keyboardGroup.lock();
        ASSERT_TRUE(label && keys);
        const Bounds b = label->contentBounds();
        EXPECT_LT(b.yMax, keys->y - 170.5f) << "label " << n << " under the board";
        EXPECT_GE(b.xMin, h.md().leftX) << "label " << n;
        EXPECT_LE(b.xMax, h.md().sW - h.md().leftX) << "label " << n;
    }
    Harness h;
};

TEST_F(LineLabels, InverseOperationsToTwenty) {
    auto* s = h.openExercise<InverseOperations>(7, 3, 2);
    ASSERT_NE(s, nullptr);
    auto key = [&](int n) {
        s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = std::to_string(n)});
    };
    auto ready = [&] {
        ASSERT_TRUE(h.waitForFrames(
            [&] { return h.md().inputAllowed && s->answerOpen() && !h.game().guide->moving; }));
        h.waitMs(1100);  // the line has slid
    };
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        ready();
        const InverseOperations::Task k = s->task();
        ASSERT_NO_FATAL_FAILURE(expectClear(s->line(), k.a));
        if (std::abs(k.a - k.r) <= 10) expectClear(s->line(), k.r);
        if (attempt == 1) {
            ASSERT_TRUE(h.keepShot("inverse_twenty.png"));
        }
        key(k.r);
        ready();
        ASSERT_NO_FATAL_FAILURE(expectClear(s->line(), k.r));
        key(k.r);
        key(k.a);
        ASSERT_TRUE(h.waitForFrames([&] { return h.md().numberAttempts != attempt; }, 600));
    }
}

TEST_F(LineLabels, BridgingStepThree) {
    auto* s = h.openExercise<BridgingThroughTen>(8, 3, 2);
    ASSERT_NE(s, nullptr);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(h.waitForFrames(
            [&] { return h.md().inputAllowed && s->answerOpen() && !h.game().guide->moving; }));
        h.waitMs(100);  // the opening slide ends as the frog lands
        ASSERT_EQ(s->step(), step);
        const BridgingThroughTen::Task k = s->task();
        ASSERT_NO_FATAL_FAILURE(
            expectClear(s->line(), 10));  // from the start to 10, then from 10 to the target
        ASSERT_NO_FATAL_FAILURE(expectClear(s->line(), step == 1 ? k.a : k.target));
        if (step == 3) break;
        const int answer = step == 1 ? k.first : k.second;
        s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = std::to_string(answer)});
    }
    EXPECT_FLOAT_EQ(h.md().keyboardGroup.lock()->y, h.md().bottomY - 115.5f);  // fully raised
    ASSERT_TRUE(h.keepShot("bridging_step3.png"));
}

// When the two numbers of a step lie too far apart for one screen, the line follows what the
// child needs: the animal's number with as many numbers towards the other as fit while the
// child keys, the animal in sight through every jump, and its landing number when it lands.
struct Follow {
    Harness& h;
    NumberLine& line;
    int jumps = 0, framesOff = 0;

    bool animalInSight() {
        NodePtr a = line.animal();
        if (!a) return false;
        const Bounds b = a->contentBounds();
        const float mid = (b.xMin + b.xMax) / 2;
        return mid >= h.md().leftX && mid <= h.md().sW - h.md().leftX;
    }
    // Runs frames until done, counting the frames with the animal out of sight.
    void until(const std::function<bool()>& done) {
        for (int f = 0; f < 900 && !done(); ++f) {
            h.frames(1);
            if (!animalInSight()) ++framesOff;
        }
        for (int f = 0; f < 66; ++f) {  // the line's slide ends
            h.frames(1);
            if (!animalInSight()) ++framesOff;
        }
    }
    // The animal's number n and the next `count` numbers towards `other` show.
    void expectShowing(int n, int other, int count) {
        const int dir = other < n ? -1 : 1;
        for (int k = 0; k <= count; ++k)
            EXPECT_TRUE(line.onScreen(n + dir * k)) << "point " << n + dir * k;
    }
};

TEST(LineFollows, InverseOperationsEighteenMinusEighteen) {
    for (auto [w, hgt] : {std::pair{1200, 800}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << hgt);
        HarnessOptions o;
        o.seed = 124, o.width = w, o.height = hgt;
        Harness h(o);
        auto* s = h.openExercise<InverseOperations>(7, 2, 2);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->task().a, 18);
        ASSERT_EQ(s->task().b, 18);
        Follow f{h, s->line()};
        auto open = [&] {
            return h.md().inputAllowed && s->answerOpen() && !h.game().guide->moving;
        };
        const int fit = 9;  // numbers that show beside the animal's at 1200 wide, at least
        f.until(open);
        f.framesOff = 0;  // from the hat the rabbit hops into the view
        f.expectShowing(18, 0, fit);
        const std::string size = std::to_string(w);
        ASSERT_TRUE(h.keepShot("inverse_18_18_step1_" + size + ".png"));
        typeKey(*s, 0);
        f.until([&] { return s->step() == 2 && open(); });
        f.expectShowing(0, 18, fit);
        typeKey(*s, 0);
        f.until([&] { return s->step() == 3 && open(); });
        f.expectShowing(0, 18, fit);
        ASSERT_TRUE(h.keepShot("inverse_18_18_step3_" + size + ".png"));
        typeKey(*s, 18);
        f.until([&] {
            return h.md().numberAttempts == 1 && !s->answerOpen() && s->step() == 3 &&
                   s->line().onScreen(18);
        });
        EXPECT_TRUE(s->line().onScreen(18));
        EXPECT_EQ(f.framesOff, 0);
        ASSERT_TRUE(h.keepShot("inverse_18_18_back_" + size + ".png"));
    }
}

// Bridging 11 - 6: 11 and 10 while the child keys the first part, 10 and 5 for the second,
// and 5 for the result.
TEST(LineFollows, BridgingElevenMinusSix) {
    HarnessOptions o;
    o.seed = 53;
    Harness h(o);
    auto* s = h.openExercise<BridgingThroughTen>(8, 2, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->task().a, 11);
    ASSERT_EQ(s->task().b, 6);
    Follow f{h, s->line()};
    auto open = [&](int step) {
        return s->step() == step && h.md().inputAllowed && s->answerOpen() &&
               !h.game().guide->moving;
    };
    f.until([&] { return open(1); });
    f.framesOff = 0;
    EXPECT_TRUE(s->line().onScreen(11) && s->line().onScreen(10));
    typeKey(*s, 1);
    f.until([&] { return open(2); });
    EXPECT_TRUE(s->line().onScreen(10) && s->line().onScreen(5));
    ASSERT_TRUE(h.keepShot("bridging_11_6_step2.png"));
    typeKey(*s, 5);
    f.until([&] { return open(3); });
    EXPECT_TRUE(s->line().onScreen(5));
    EXPECT_EQ(f.framesOff, 0);
}

// Rows of pieces of different widths: within each row every piece stands one gap of ink from
// the next, also beside a place that a box marks (which keeps the box's width), and the rows
// line up at the piece they share, with the whole centred on x 0.
TEST(EquationLayout, EvenGapsInEveryRow) {
    struct Case {
        std::vector<std::string> top, bottom;
        std::vector<float> topPlaces, bottomPlaces;
    };
    const float gap = 10, box = 70;
    const Case cases[] = {
        {{"7", "+", "6", "=", "13"},
         {"13", "-", "6", "=", "7"},
         {0, 0, 0, 0, box},
         {box, 0, 0, 0, box}},
        {{"1", "+", "14", "=", "15"},
         {"15", "-", "14", "=", "1"},
         {0, 0, 0, 0, box},
         {box, 0, 0, 0, box}},
        {{"20", "-", "1", "=", "19"}, {"19", "+", "1", "=", "20"}, {0, 0, 0, 0, 0}, {}},
        {{"10", "-", "8", "=", "2"}, {"2", "+", "17", "="}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top[0] << c.top[1] << c.top[2]);
        NodePtr g = makeGroup();
        auto texts = [&](const std::vector<std::string>& row) {
            std::vector<NodePtr> out;
            for (const std::string& t : row) out.push_back(makeText(g, t, 0, 0, "font", 52));
            return out;
        };
        const std::vector<NodePtr> r1 = texts(c.top), r2 = texts(c.bottom);
        const auto centres = layoutEquation({r1, r2}, {c.topPlaces, c.bottomPlaces}, gap, 3);
        ASSERT_EQ(centres.size(), 2u);
        float left = 1e9f, right = -1e9f;
        for (size_t i = 0; i < 2; ++i) {
            const std::vector<NodePtr>& row = i == 0 ? r1 : r2;
            const std::vector<float>& places = i == 0 ? c.topPlaces : c.bottomPlaces;
            ASSERT_EQ(centres[i].size(), row.size());
            // A piece's visible extent: its place when a box marks it, else its ink.
            std::vector<std::pair<float, float>> shown;
            for (size_t j = 0; j < row.size(); ++j) {
                const InkExtent e = inkExtent(*row[j]);
                const float mid = row[j]->x + (e.left + e.right) / 2;
                EXPECT_NEAR(mid, centres[i][j], 1e-3) << "row " << i << " piece " << j;
                const float half = std::max(e.width(), j < places.size() ? places[j] : 0) / 2;
                shown.emplace_back(mid - half, mid + half);
            }
            for (size_t j = 0; j + 1 < shown.size(); ++j)
                EXPECT_NEAR(shown[j + 1].first - shown[j].second, gap, 1e-3)
                    << "row " << i << " gap " << j;
            left = std::min(left, shown.front().first);
            right = std::max(right, shown.back().second);
        }
        EXPECT_NEAR(centres[0][3], centres[1][3], 1e-3);  // the "=" in line
        EXPECT_NEAR(left, -right, 1e-3);
    }
    NodePtr g = makeGroup();
    const std::vector<NodePtr> one = {makeText(g, "3", 0, 0, "font", 52),
                                      makeText(g, "+", 0, 0, "font", 52)};
    const std::vector<float> c = layoutRow(one, {box, 0}, gap);
    EXPECT_NEAR(c[1] - c[0], box / 2 + gap + inkExtent(*one[1]).width() / 2, 1e-3);
    EXPECT_NEAR(c[0] - box / 2, -(c[1] + inkExtent(*one[1]).width() / 2), 1e-3);
    EXPECT_GE(placeWidth("font", 52, 10, 20), makeText(g, "20", 0, 0, "font", 52)->width);
}

// On screen no two pieces of an equation touch, and the row stays inside its panel.
void expectApart(const std::vector<NodePtr>& pieces, const Bounds& panel) {
    std::vector<Bounds> shown;
    for (const NodePtr& p : pieces)
        if (p && p->isVisible) shown.push_back(p->contentBounds());
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.xMin < b.xMin; });
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_GT(shown[i + 1].xMin - shown[i].xMax, 4) << "pieces " << i << " and " << i + 1;
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.front().xMin, panel.xMin);
    EXPECT_LE(shown.back().xMax, panel.xMax);
}

TEST(EquationLayout, BreakingUpAndNumberLineOnScreen) {
    for (int level : {1, 2}) {
        Harness h;
        auto* s = h.openExercise<BreakingUpNumbers>(4, level, 1);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen(); }));
        NodePtr panel;
        for (const NodePtr& c : s->lid()->children())
            if (c->name == "rec_result") panel = c;
        ASSERT_TRUE(panel);
        std::vector<NodePtr> pieces;
        for (int i = 0; i < 5; ++i) pieces.push_back(s->equationText(i));
        pieces.push_back(s->answerBox());
        s->lid()->x = s->lidHomeX();  // the row as it shows on the closed lid
        // (on the open lid the row may move and shrink to stay on screen)
        s->holder()->x = panel->x, s->holder()->xScale = s->holder()->yScale = 1;
        ASSERT_NO_FATAL_FAILURE(expectApart(pieces, panel->contentBounds()));
    }
}

// The two parts of the long line read as one tube: along the highlight stripe no pixel
// breaks away from its neighbours where the parts meet.
TEST(ExerciseScreens, LongLineIsOneTube) {
    Harness h;
    ASSERT_TRUE(h.openExercise(7, 1, 2));
    h.waitMs(3000);
    NodePtr left;
    for (const NodePtr& c : h.screen<InverseOperations>(7)->line().lineGroup()->children())
        if (c->name == "num_line1") left = c;
    ASSERT_TRUE(left);
    const Bounds b = left->contentBounds();
    SDL_Surface* frame = h.app().renderToSurface();
    ASSERT_NE(frame, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(frame);
    ASSERT_NE(rgb, nullptr);
    const float scale = float(rgb->w) / (h.md().sW - 2 * h.md().leftX);
    auto brightness = [&](float x, float y) {
        const int px = int((x - h.md().leftX) * scale), py = int((y - h.md().topY) * scale);
        const auto* p = static_cast<const Uint8*>(rgb->pixels) + py * rgb->pitch + px * 4;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    const float stripeY = b.yMin + 16;  // the white stripe, 13..19 from the image's top
    const int along = brightness(b.xMax - 40, stripeY);
    for (float x = b.xMax - 20; x <= b.xMax + 20; x += 1)
        EXPECT_NEAR(brightness(x, stripeY), along, 40) << "at x " << x;
    SDL_FreeSurface(rgb);
}

// What a screen has running: timers, tweens and frame listeners.
struct Running {
    size_t timers, tweens, frames;
    bool operator==(const Running&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Running& r) {
    return o << r.timers << " timers, " << r.tweens << " tweens, " << r.frames
             << " frame listeners";
}
Running running(Harness& h) {
    return {h.app().timers.count(), h.app().tweens.count(), h.app().events.frameListenerCount()};
}

// Leaves through the back key and the back bubble, and waits in the menu until it rests.
void leave(Harness& h) {
    Guide& guide = *h.game().guide;
    ASSERT_TRUE(h.waitForFrames([&] { return !guide.guideBusy; }, 300));
    guide.touchVarod();
    ASSERT_TRUE(h.waitForFrames([&] {
        NodePtr b = guide.guide().backBubble.lock();
        return b && b->isVisible && !guide.guideBusy;
    }));
    NodePtr back = guide.guide().backBubble.lock();
    ASSERT_TRUE(h.tapNode(back));
    ASSERT_TRUE(h.waitForFrames([&] { return h.current() == "sceneMenu"; }));
    h.waitMs(6000);
}

// Leaving an exercise at any moment of an attempt leaves nothing running or sounding behind,
// and the next visit starts from a quiet screen. The moments: while its opening runs (balls
// fly, the lid turns, a hop, a slide of the board or the lion's fade), while it waits (in
// Swapping Numbers: while the lion jumps), during the red flash of a
// wrong key. (After a right answer the guide takes no touch until the next attempt.)
TEST(ExerciseScreens, LeavingAtAnyMomentLeavesNothingBehind) {
    Running menu{};
    {
        Harness h;
        h.waitMs(6200);
        h.app().scenes->switchScene("sceneMenu");
        h.waitMs(8000);
        menu = running(h);
    }
    enum Moment { kOpening, kWaiting, kRedFlash };
    for (int number = 1; number <= 8; ++number)
        for (Moment moment : {kOpening, kWaiting, kRedFlash}) {
            const bool keys = number == 1 || number == 4 || number >= 6;
            if (!keys && moment >= kRedFlash) continue;
            SCOPED_TRACE(testing::Message() << "scene" << number << " moment " << moment);
            Harness h;
            Exercise* e = h.openExercise<Exercise>(number, 1, 2);
            ASSERT_NE(e, nullptr);
            if (number == 6 && moment != kOpening) {
                auto* s6 = dynamic_cast<SwappingNumbers*>(e);
                NodePtr podium = s6 ? s6->podium(s6->rightPodium()) : nullptr;
                ASSERT_TRUE(podium);
                const Bounds pb = podium->contentBounds();
                h.waitMs(300);
                h.tap((pb.xMin + pb.xMax) / 2, (pb.yMin + pb.yMax) / 2);
            }
            if (moment == kOpening) {
                h.waitMs(300);
            } else {
                ASSERT_TRUE(
                    h.waitForFrames([&] { return e->answerOpen() && !h.game().guide->moving; }));
                if (moment == kRedFlash) {
                    // 20 is never the answer of the first step of these tasks
                    e->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = "20"});
                    h.frames(3);
                }
            }
            const size_t played = h.app().audio->playLog().size();
            const NodeRef oldBoard = h.md().keyboardGroup;
            ASSERT_NO_FATAL_FAILURE(leave(h));
            EXPECT_EQ(h.current(), "sceneMenu");
            EXPECT_EQ(running(h), menu);
            for (int c = 0; c < 8; ++c)
                if (c != kVoiceChannel) {
                    EXPECT_FALSE(h.app().audio->isPlaying(c)) << "channel " << c;
                }
            const auto& log = h.app().audio->playLog();
            for (size_t i = played; i < log.size(); ++i)
                EXPECT_TRUE(log[i].file.find("varod") != std::string::npos ||
                            log[i].file.find("magic_chime") != std::string::npos)
                    << log[i].file << " after leaving";

            // Back again: a fresh first attempt on a quiet board.
            h.md().scene = number;
            h.app().scenes->switchScene("scene" + std::to_string(number));
            ASSERT_TRUE(
                h.waitForFrames([&] { return h.current() == "scene" + std::to_string(number); }));
            h.frames(2);
            EXPECT_EQ(h.md().numberAttempts, 1);
            EXPECT_FALSE(h.md().buttyOnScreen);
            EXPECT_FALSE(h.game().guide->guideBusy);
            EXPECT_FALSE(h.game().guide->moving);
            if (keys) {
                EXPECT_FALSE(oldBoard.lock()) << "the old board outlived its screen";
            }
        }
}

}  // namespace
}  // namespace numbolo
