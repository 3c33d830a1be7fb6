// SPDX-License-Identifier: GPL-3.0-or-later
// The number line and the exercises built on it, played in the real game on the virtual clock:
// the layout, the hop and the arc with its trace and label, the task rule by level, right and
// wrong taps and the attempts they lead to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/bridging_through_ten.h"
#include "exercises/glyph_ink.h"
#include "exercises/inverse_operations.h"
#include "exercises/number_line_exercise.h"
#include "harness/exercise_play.h"
#include "platform/numbered.h"

namespace numbolo {
namespace {

// The task rule, with scripted draws: the operation by level and attempt, and the second draw.
TEST(NumberLineTask, OperationByLevelAndRedraws) {
    struct Row {
        int t, level, attempt;
        std::vector<int> draws;
        bool addition;
        int a, r;
    };
    const std::vector<Row> rows = {
        {3, 1, 1, {4}, true, 4, 7},          // level 1: always additions
        {3, 1, 2, {0, 5}, true, 5, 8},       // a 0 is drawn once more
        {10, 1, 3, {0, 0}, true, 0, 10},     // t 10 gives 0 + 10
        {2, 2, 2, {2, 2}, false, 2, 0},      // the second draw stands, even equal to t
        {2, 2, 4, {2, 9}, false, 9, 7},      // level 2: always subtractions
        {10, 2, 1, {10, 10}, false, 10, 0},  // t 10 gives 10 - 10
        {4, 3, 1, {6}, false, 6, 2},         // level 3 starts with a subtraction
        {4, 3, 2, {6}, true, 6, 10},         // and alternates
        {4, 4, 7, {8}, false, 8, 4},         // level 4 plays like 3
        {4, 4, 8, {1}, true, 1, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "t " << row.t << " level " << row.level << " attempt " << row.attempt);
        std::deque<int> draws(row.draws.begin(), row.draws.end());
        std::vector<std::pair<int, int>> ranges;
        const NumberLineExercise::Task k =
            NumberLineExercise::makeTask(row.t, row.level, row.attempt, [&](int lo, int hi) {
                ranges.emplace_back(lo, hi);
                const int v = draws.front();
                draws.pop_front();
                return v;
            });
        EXPECT_TRUE(draws.empty());
        EXPECT_EQ(k.addition, row.addition);
        EXPECT_EQ(k.a, row.a);
        EXPECT_EQ(k.b, row.t);
        EXPECT_EQ(k.r, row.r);
        for (auto [lo, hi] : ranges) {
            EXPECT_EQ(lo, row.addition ? 0 : row.t);
            EXPECT_EQ(hi, row.addition ? 10 - row.t : 10);
        }
    }
}

// A child playing "Number Line" from the menu's fifth card.
class NumberLinePlay : public ExercisePlay<NumberLineExercise, 5> {
  protected:
    void tapPoint(int n) { ASSERT_TRUE(h.tapNode(s->line().point(n))); }
    // Taps the start point and waits until the frog has landed.
    void hop() {
        ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().a));
        ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen(); }, 200));
        ASSERT_FALSE(s->line().atHome());
    }
    // Taps the result and waits for the next attempt or the award.
    void finish() {
        const int before = h.md().numberAttempts;
        ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().r));
        ASSERT_TRUE(waitPastAttempt(before, 400));
        h.frames(2);
    }
    int wrongOf(int n) { return n == 10 ? 9 : n + 1; }
    // Effects keep quiet while the guide speaks: waits until she is done.
    void quiet() {
        ASSERT_TRUE(
            h.waitForFrames([&] { return !h.app().audio->isPlaying(kVoiceChannel); }, 1200));
    }
};

TEST_F(NumberLinePlay, LayoutOfTheLine) {
    ASSERT_TRUE(open());
    NumberLine& l = s->line();
    for (int n = 0; n <= 10; ++n) {
        SCOPED_TRACE(n);
        NodePtr p = l.point(n);
        NodePtr label = l.label(n);
        ASSERT_TRUE(p && label);
        const bool ball = n % 5 == 0;
        EXPECT_FLOAT_EQ(p->x, 86 + 100 * n + (ball ? 0 : 5));
        EXPECT_NEAR(p->y, ball ? 533.6f : 532.25f, 0.01);
        EXPECT_EQ(label->text.text, std::to_string(n));
        EXPECT_FLOAT_EQ(label->x, 86 + 100 * n);
        EXPECT_FLOAT_EQ(label->y, 650);
        EXPECT_EQ(label->text.fontSize, 40);
    }
    EXPECT_EQ(l.home().x, 109);
    EXPECT_EQ(l.home().y, 284);
    NodePtr panel = s->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->x, 600);
    EXPECT_EQ(panel->y, 171);
}

// One attempt as the child plays it: a wrong start, the hop, a wrong result, the arc.
TEST_F(NumberLinePlay, OneAttemptWithWrongTaps) {
    ASSERT_TRUE(open());
    h.waitMs(900);  // the frog has faded in
    const NumberLineExercise::Task k = s->task();
    EXPECT_TRUE(k.addition);
    EXPECT_FALSE(s->rowText(4)->isVisible);

    // The result while the frog is still in the hat counts as wrong.
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.r));
    EXPECT_TRUE(s->redrawTaskList());
    EXPECT_FALSE(h.md().inputAllowed);
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.a));  // during the red spots: nothing
    EXPECT_TRUE(s->line().atHome());
    h.waitMs(1600);
    EXPECT_EQ(h.md().numberAttempts, 1);

    ASSERT_NO_FATAL_FAILURE(quiet());
    const int frogs = plays("/frog."), jumps = plays("/jump.");
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.a));
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_EQ(plays("/frog."), frogs + 1);
    h.waitMs(200);
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.r));  // during the hop: nothing
    int frames = 1 + 12 + 1;
    for (; frames < 200 && !s->answerOpen(); ++frames) h.frames(1);
    EXPECT_NEAR(frames, 18 + 60, 3);  // rise 300 ms, flight 1000 ms
    EXPECT_EQ(plays("/jump."), jumps + 1);
    NodePtr frog = s->line().animal();
    const Point land = s->line().landingPoint(k.a);
    EXPECT_FLOAT_EQ(frog->x, land.x);
    EXPECT_FLOAT_EQ(frog->y, land.y);
    EXPECT_NEAR(s->answerBox()->x, inkCentreX(*s->rowText(4)), 1e-3);

    // A second tap on the start point is wrong too; the frog stays.
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.a));
    EXPECT_FALSE(h.md().inputAllowed);
    h.waitMs(1600);
    EXPECT_FLOAT_EQ(frog->x, land.x);
    EXPECT_TRUE(h.md().inputAllowed);

    // The arc: 63 positions, then the end on the 64th frame.
    const float startY = frog->y;
    const float w = s->line().point(k.r)->x - land.x;
    ASSERT_NO_FATAL_FAILURE(tapPoint(k.r));  // one frame: the arc begins at once
    EXPECT_TRUE(s->rowText(4)->isVisible);
    EXPECT_EQ(s->line().arcState(), ArcState::Running);
    EXPECT_EQ(plays("/jump."), jumps + 2);
    EXPECT_FLOAT_EQ(frog->x, land.x);  // angle 0: the start itself
    float top = startY;
    int arcFrames = 1;
    NodePtr label;
    for (; arcFrames < 100 && s->line().arcState() != ArcState::Ended; ++arcFrames) {
        h.frames(1);
        top = std::min(top, frog->y);
        if (!label && s->line().jumpLabel()) {
            label = s->line().jumpLabel();
            EXPECT_NEAR(s->line().arcAngle(), 1.65, 1e-3) << "made at the 33rd position";
        }
    }
    EXPECT_EQ(arcFrames, 64);
    EXPECT_NEAR(startY - top, (80 + 0.3f * std::fabs(w)) / 2, 0.5);
    EXPECT_GT(frog->y, startY - 0.05f * (80 + 0.3f * std::fabs(w)) / 2);
    EXPECT_LT(frog->y, startY);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text.text, numbered("+", k.b));
    EXPECT_EQ(label->text.fontSize, 42);
    NodePtr trace = s->line().trace();
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->points.size(), 64u);  // the first point twice, then one a frame
    EXPECT_EQ(trace->shape.strokeWidth, 3);
    EXPECT_FLOAT_EQ(trace->points.back().y, frog->y + 40);
    EXPECT_EQ(lit(), 1);

    // The fades, then the next attempt with a fresh list (a wrong tap came before).
    h.waitMs(2600);
    EXPECT_FALSE(s->line().trace());
    EXPECT_FALSE(s->line().jumpLabel());
    EXPECT_FLOAT_EQ(frog->alpha, 0);
    h.waitMs(500);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_TRUE(s->line().atHome());
    EXPECT_FALSE(s->redrawTaskList());
}

TEST_F(NumberLinePlay, SomersaultTurnsWithTheJump) {
    ASSERT_TRUE(open(2));  // subtractions: the frog jumps left
    h.waitMs(900);
    NodePtr frog = s->line().animal();
    const float before = frog->rotation;
    ASSERT_NO_FATAL_FAILURE(hop());
    EXPECT_EQ(frog->rotation, before);  // the flight leaves it alone
    ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().r));
    h.waitMs(1200);
    EXPECT_FALSE(s->task().addition);
    EXPECT_FLOAT_EQ(frog->rotation, before - 360);
}

// A whole level by a scripted player: one wrong tap at attempt 4, the award once, level 4 next.
TEST_F(NumberLinePlay, ScriptedPlayerThroughLevelThree) {
    ASSERT_TRUE(open(3));
    bool wrongDone = false;
    for (int round = 0; round < 12 && !h.md().buttyOnScreen; ++round) {
        const int attempt = h.md().numberAttempts;
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        EXPECT_EQ(s->task().addition, attempt % 2 == 0);
        EXPECT_LE(std::max(s->task().a, s->task().r), 10);
        h.waitMs(900);
        ASSERT_NO_FATAL_FAILURE(hop());
        if (attempt == 4 && !wrongDone) {
            wrongDone = true;
            ASSERT_NO_FATAL_FAILURE(tapPoint(wrongOf(s->task().r)));
            h.waitMs(1600);
            EXPECT_EQ(h.md().numberAttempts, 3);
            EXPECT_EQ(lit(), 2);
        }
        ASSERT_NO_FATAL_FAILURE(finish());
    }
    ASSERT_TRUE(wrongDone);
    ASSERT_TRUE(h.md().buttyOnScreen);
    EXPECT_EQ(lit(), 8);
    h.waitMs(3000);
    EXPECT_EQ(level(5), 4);  // raised once
    EXPECT_GE(level(6), 1);  // the next exercise is open
    guide().touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(s->task().addition);  // level 4 plays like 3
    EXPECT_TRUE(s->line().atHome());
    EXPECT_FALSE(s->line().trace());
}

// Taps while the guide dialog is open do nothing; closing it does not open input in the hop.
TEST_F(NumberLinePlay, GuideDialogGatesTheTaps) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(quiet());
    guide().touchVarod();  // opens the dialog
    h.waitMs(1500);
    ASSERT_TRUE(h.md().buttyOnScreen);
    ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().a));
    EXPECT_TRUE(s->line().atHome());
    EXPECT_FALSE(s->redrawTaskList());
    guide().touchVarod();  // closes it
    h.waitMs(1500);
    ASSERT_FALSE(h.md().buttyOnScreen);
    ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().a));
    h.waitMs(100);
    h.md().inputAllowed = true;  // as a closed dialog would set it mid-hop
    ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().r));
    EXPECT_EQ(s->line().arcState(), ArcState::Ended);
    EXPECT_FALSE(s->redrawTaskList());
}

TEST_F(NumberLinePlay, NumberRangeTwoStaysWithinTen) {
    ASSERT_TRUE(open(1, 2));
    for (int v : s->taskList()) EXPECT_LE(v, 10);
}

TEST_F(NumberLinePlay, Pictures) {
    ASSERT_TRUE(open());
    h.waitMs(900);
    ASSERT_TRUE(h.keepShot("numberline_start.png"));
    ASSERT_NO_FATAL_FAILURE(hop());
    ASSERT_NO_FATAL_FAILURE(tapPoint(s->task().r));
    h.frames(40);
    ASSERT_TRUE(h.keepShot("numberline_arc.png"));
}

// "Inverse Operations" played with the number board.
class InversePlay : public ExercisePlay<InverseOperations, 7> {
  protected:
    // Waits until the exercise takes a key again (or gives up after 5 s).
    [[nodiscard]] bool waitForInput() { return ExercisePlay::waitForInput(300); }
    float lineX() { return s->line().lineGroup()->x; }
    // After the slide the rabbit's point n shows, and the task's other number with it when
    // the two fit on the screen together.
    void expectShows(int n, int other) {
        h.waitMs(1100);
        EXPECT_TRUE(s->line().onScreen(n)) << "for " << n;
        if (std::abs(n - other) <= 10) {
            EXPECT_TRUE(s->line().onScreen(other)) << "with " << other;
        }
    }
};

TEST(InverseTask, RangeAndOperation) {
    // t 20 with numbers to 20: 0 + 20 (both draws 0); level 3 attempt 1 subtracts.
    std::deque<int> draws = {0, 0};
    auto draw = [&](int, int) {
        const int v = draws.front();
        draws.pop_front();
        return v;
    };
    InverseOperations::Task k = InverseOperations::makeTask(20, 1, 1, 20, draw);
    EXPECT_EQ(k.a, 0);
    EXPECT_EQ(k.r, 20);
    EXPECT_EQ(k.inverse(), "-");
    draws = {15};
    k = InverseOperations::makeTask(6, 3, 1, 20, draw);
    EXPECT_FALSE(k.addition);
    EXPECT_EQ(k.r, 9);
    EXPECT_EQ(k.inverse(), "+");
}

// A level with numbers to 20: three steps an attempt, the turns, the scroll, a wrong key in
// each step of the first attempt, the award once.
TEST_F(InversePlay, ScriptedPlayerThroughLevelThree) {
    ASSERT_TRUE(open(3, 2));
    for (int v : s->taskList()) EXPECT_LE(v, 20);
    NodePtr rabbit = s->line().animal();
    int rounds = 0;
    for (; rounds < 12 && !h.md().buttyOnScreen; ++rounds) {
        const int attempt = h.md().numberAttempts;
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        const InverseOperations::Task k = s->task();
        EXPECT_EQ(k.addition, attempt % 2 == 0);
        EXPECT_LE(std::max(k.a, k.r), 20);
        EXPECT_EQ(s->step(), 1);
        key(k.r);  // before the rabbit has landed: nothing
        EXPECT_EQ(s->step(), 1);
        ASSERT_TRUE(waitForInput());
        const Point land = s->line().landingPoint(k.a);
        EXPECT_FLOAT_EQ(rabbit->x, land.x);
        EXPECT_FLOAT_EQ(rabbit->y, land.y);
        if (rounds == 0) {
            key(k.r == 0 ? 1 : k.r - 1);  // wrong in step 1
            h.waitMs(1600);
            EXPECT_EQ(s->step(), 1);
            EXPECT_EQ(h.md().numberAttempts, 1);
        }
        key(k.r);
        h.waitMs(600);
        EXPECT_EQ(rabbit->xScale, k.r > k.a ? 1.f : -1.f);
        expectShows(k.r, k.a);
        ASSERT_TRUE(waitForInput());
        EXPECT_EQ(s->step(), 2);
        EXPECT_NEAR(s->answerBox()->x, inkCentreX(*s->text(InverseOperations::kFirst2)), 1e-3);
        const float x = rabbit->x;
        key(k.r);  // step 2: the same number, the rabbit turns round on the spot
        EXPECT_EQ(s->step(), 3);
        h.waitMs(500);
        EXPECT_EQ(rabbit->xScale, k.r > k.a ? -1.f : 1.f);
        EXPECT_EQ(rabbit->x, x);
        if (rounds == 0) {
            key(k.r == k.a ? k.a + 1 : k.r);  // wrong in step 3
            h.waitMs(1600);
            EXPECT_EQ(s->step(), 3);
        }
        const int lights = lit();
        key(k.a);
        expectShows(k.a, k.r);
        for (int f = 0; f < 300 && h.md().numberAttempts == attempt && !h.md().buttyOnScreen; ++f)
            h.frames(1);
        EXPECT_GE(lit(), lights);
        h.frames(2);
    }
    EXPECT_EQ(rounds, 8);
    ASSERT_TRUE(h.md().buttyOnScreen);
    h.waitMs(3000);
    EXPECT_EQ(h.md().data->exercise(7).level.get(), 4);
}

TEST_F(InversePlay, NumbersToTenNeverScroll) {
    ASSERT_TRUE(open(1, 1));
    for (int v : s->taskList()) EXPECT_LE(v, 10);
    for (int a = 1; a <= 3; ++a) {
        ASSERT_TRUE(waitForInput());
        EXPECT_LE(s->task().r, 10);
        key(s->task().r);
        ASSERT_TRUE(waitForInput());
        key(s->task().r);
        key(s->task().a);
        h.waitMs(1100);
        EXPECT_EQ(lineX(), 0);
        h.waitMs(3000);
    }
    EXPECT_EQ(h.md().numberAttempts, 4);
    ASSERT_TRUE(h.keepShot("inverse.png"));
}

// Every task crosses 10, for every v and every draw of its range.
TEST(BridgingTask, EveryTaskCrossesTen) {
    for (bool addition : {true, false})
        for (int v = 1; v <= 8; ++v) {
            const int level = addition ? 1 : 2;
            const int lo = addition ? v + 1 : 11, hi = addition ? 9 : v + 10;
            for (int d = lo; d <= hi; ++d) {
                SCOPED_TRACE(testing::Message() << "v " << v << " draw " << d);
                const BridgingThroughTen::Task k =
                    BridgingThroughTen::makeTask(v, level, 1, [&](int l, int h) {
                        EXPECT_EQ(l, lo);
                        EXPECT_EQ(h, hi);
                        return d;
                    });
                EXPECT_EQ(k.addition, addition);
                EXPECT_EQ(k.target, addition ? v + 10 : v + 1);
                EXPECT_EQ(addition ? k.a + k.b : k.a - k.b, k.target);
                EXPECT_EQ(addition ? k.a + k.first : k.a - k.first, 10);
                EXPECT_EQ(k.first + k.second, k.b);
                EXPECT_GE(std::min(k.first, k.second), 1);
                if (addition) {
                    EXPECT_TRUE(k.a >= 2 && k.a <= 9 && k.b >= 2 && k.b <= 9);
                }
            }
        }
}

// "Bridging through 10" by a scripted player: the three keys, the slide after the jump to 10,
// the traces that slide with the line, a wrong key, the award once.
using BridgingPlay = ExercisePlay<BridgingThroughTen, 8>;
TEST_F(BridgingPlay, ScriptedPlayerThroughLevelThree) {
    ASSERT_TRUE(open(3, 2));
    for (int v : s->taskList()) EXPECT_LE(v, 8);
    EXPECT_EQ(s->storedLevel(), 3);
    auto waitForInput = [&] { return ExercisePlay::waitForInput(400); };
    bool wrongDone = false;
    int rounds = 0;
    for (; rounds < 12 && !h.md().buttyOnScreen; ++rounds) {
        const int attempt = h.md().numberAttempts;
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        const BridgingThroughTen::Task k = s->task();
        EXPECT_EQ(k.addition, attempt % 2 == 0);
        waitForInput();
        ASSERT_TRUE(s->answerOpen()) << h.md().inputAllowed << h.game().guide->moving;
        EXPECT_EQ(s->line().lineGroup()->x, k.a > 10 ? -1000.f : 0.f);
        if (attempt == 2 && !wrongDone) {
            wrongDone = true;
            key(k.first + 1);
            h.waitMs(1600);
            EXPECT_EQ(h.md().numberAttempts, 1);
        }
        key(k.first);
        EXPECT_EQ(s->step(), 1);
        h.waitMs(1200);  // the jump to 10
        EXPECT_EQ(s->step(), 2);
        NodePtr trace = s->line().trace();
        ASSERT_TRUE(trace);
        EXPECT_EQ(trace->parent(), s->line().lineGroup().get());
        EXPECT_EQ(s->line().jumpLabel()->text.text, numbered(k.op(), k.first));
        key(k.second);  // during the pause before the slide: nothing
        waitForInput();
        EXPECT_EQ(s->line().lineGroup()->x, k.a > 10 ? 0.f : -1000.f);
        EXPECT_FALSE(s->line().trace());  // the first trace is gone after the slide
        EXPECT_EQ(s->step(), 2);
        key(k.second);
        waitForInput();
        EXPECT_EQ(s->step(), 3);
        EXPECT_EQ(s->line().jumpLabel()->text.text, numbered(k.op(), k.second));
        const int before = h.md().numberAttempts;  // one less after the wrong key
        key(k.target);
        ASSERT_TRUE(waitPastAttempt(before, 300));
        h.frames(2);
    }
    EXPECT_TRUE(wrongDone);
    ASSERT_TRUE(h.md().buttyOnScreen);
    h.waitMs(3000);
    EXPECT_EQ(h.md().data->exercise(8).level.get(), 4);
}

}  // namespace
}  // namespace numbolo
