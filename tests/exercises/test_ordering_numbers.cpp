// SPDX-License-Identifier: GPL-3.0-or-later
// "Ordering Numbers" played in the real game on the virtual clock: the drop with the first
// ball marked, touches in and out of order, the rolls into order along the arcs, the fade to
// the next attempt, the order by level and the award at the end of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/guide.h"
#include "exercises/ordering_numbers.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

using Numbers = std::array<int, OrderingNumbers::kBalls>;

TEST(OrderingNumbers, RollPlanBringsEveryNumberToItsSlot) {
    using R = OrderingNumbers::Roll;
    struct Row {
        Numbers onSlots, order;
        std::vector<R> rolls;
    };
    const Row rows[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, {}},
        {{2, 9, 4, 7},
         {2, 4, 7, 9},
         {R{3, 2, "b2_3", -1}, R{4, 3, "b3_4", -1}, R{2, 4, "b2_4", 1}}},
        // Descending, every ball on the wrong seal: each path runs from its own slot.
        {{1, 2, 3, 4},
         {4, 3, 2, 1},
         {R{4, 1, "b1_4", -1}, R{3, 2, "b2_3", -1}, R{2, 3, "b2_3", 1}, R{1, 4, "b1_4", 1}}},
        {{20, 1, 13, 7},
         {20, 13, 7, 1},
         {R{3, 2, "b2_3", -1}, R{4, 3, "b3_4", -1}, R{2, 4, "b2_4", 1}}},
    };
    for (const Row& r : rows) EXPECT_EQ(OrderingNumbers::rollPlan(r.onSlots, r.order), r.rolls);
}

class OrderingPlay : public ExercisePlay<OrderingNumbers, 2> {
  protected:
    // Begins the next attempt at once with these numbers on slots 1..4.
    void restartWith(Numbers numbers) {
        s->setNextNumbers(numbers);
        h.app().scenes->restartScene();
        h.frames(2);
    }
    int sealions() { return plays("sealion"); }
    std::string sequenceOf(int i) { return ExercisePlay::sequenceOf(s->ball(i)->view); }
    void waitLanded() {
        ASSERT_TRUE(h.waitForFrames([&] { return s->hasLanded(4); }, 120));
    }
    [[nodiscard]] bool tapBall(int i) { return h.tapNode(s->ball(i)->view); }
    int ballWith(int number) {
        for (int i = 1; i <= OrderingNumbers::kBalls; ++i)
            if (s->numberOf(i) == number) return i;
        return 0;
    }
    // Touches the balls after the marked one in the order.
    void touchInOrder() {
        for (int k = 1; k < OrderingNumbers::kBalls; ++k)
            ASSERT_TRUE(tapBall(ballWith(s->ballNumbers()[size_t(k)])));
    }
    // Waits until the next attempt has begun or the award is up; the frames it took.
    int waitNextAttempt() {
        const int before = h.md().numberAttempts;
        int f = 0;
        for (; f < 400 && h.md().numberAttempts == before && !h.md().buttyOnScreen; ++f)
            h.frames(1);
        return f;
    }
    // The arcs end within a few units of the slots they join.
    bool onSlot(const NodePtr& n, int slot, float near = 1.5f) {
        static const float xs[] = {84, 446, 754, 1116}, ys[] = {338, 224, 122, 330};
        return std::abs(n->x - xs[slot - 1]) < near && std::abs(n->y - ys[slot - 1]) < near;
    }
};

TEST_F(OrderingPlay, DropMarksTheFirstBallAndLandingOpensTheBalls) {
    ASSERT_TRUE(open());
    h.frames(20);  // mid-drop
    const int first = ballWith(*std::min_element(s->ballNumbers().begin(), s->ballNumbers().end()));
    EXPECT_EQ(s->ballNumbers()[0], s->numberOf(first));  // sorted ascending after the drop
    EXPECT_TRUE(s->isTouched(first));
    EXPECT_EQ(sequenceOf(first), "SeqDarkGreen");
    EXPECT_FALSE(s->hasLanded(first));
    const int second = ballWith(s->ballNumbers()[1]);
    EXPECT_EQ(sequenceOf(second), "SeqGreen");
    ASSERT_TRUE(tapBall(second));  // still falling: nothing
    EXPECT_EQ(s->orderedCount(), 1);
    h.keepShot("scene2_drop.png");

    ASSERT_NO_FATAL_FAILURE(waitLanded());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(onSlot(s->ball(i)->view, i)) << i;
        EXPECT_EQ(s->label(i)->view->text.text, std::to_string(s->numberOf(i)));
    }
    ASSERT_TRUE(tapBall(first));  // marked already: nothing, and no red spots
    EXPECT_EQ(s->orderedCount(), 1);
    EXPECT_TRUE(h.md().inputAllowed);
    ASSERT_TRUE(tapBall(second));
    EXPECT_EQ(s->orderedCount(), 2);
    EXPECT_EQ(sequenceOf(second), "SeqDarkGreen");
    h.keepShot("scene2_ordering.png");
}

// The example of a child ordering 2, 9, 4, 7 after one wrong touch: the marks stay through the
// red spots, touches during them do nothing, and three balls roll along their arcs.
TEST_F(OrderingPlay, WrongTouchThenRollsIntoOrder) {
    ASSERT_TRUE(open());
    restartWith({2, 9, 4, 7});
    ASSERT_EQ(h.md().numberAttempts, 2);
    ASSERT_NO_FATAL_FAILURE(waitLanded());
    EXPECT_TRUE(s->isTouched(1));
    ASSERT_TRUE(tapBall(3));  // 4: right
    ASSERT_TRUE(tapBall(2));  // 9 before 7: wrong
    EXPECT_FALSE(h.md().inputAllowed);
    ASSERT_TRUE(tapBall(4));  // during the red spots
    EXPECT_EQ(s->orderedCount(), 2);
    h.waitMs(1600);
    EXPECT_EQ(h.md().numberAttempts, 1);  // the wrong touch cost attempt 2
    EXPECT_TRUE(s->isTouched(3));
    EXPECT_FALSE(s->isTouched(2));

    ASSERT_TRUE(tapBall(4));
    ASSERT_TRUE(tapBall(2));
    EXPECT_EQ(s->orderedCount(), 4);
    EXPECT_EQ(s->rollCount(), 6);
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_FALSE(h.game().loader.isFollowingPath(*s->ball(1)));
    for (int i : {2, 3, 4}) {
        EXPECT_TRUE(h.game().loader.isFollowingPath(*s->ball(i))) << i;
        EXPECT_TRUE(h.game().loader.isFollowingPath(*s->label(i))) << i;
    }
    h.frames(50);
    h.keepShot("scene2_roll.png");
    ASSERT_TRUE(h.waitForFrames([&] { return s->rollsEnded() >= 6; }, 110));
    EXPECT_EQ(s->rollsEnded(), 6);
    const int slotOf[] = {1, 4, 2, 3};  // ball i ends on this slot
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(onSlot(s->ball(i)->view, slotOf[i - 1], 10)) << i;
        EXPECT_TRUE(onSlot(s->label(i)->view, slotOf[i - 1], 10)) << i;
    }
    // Then 1000 ms, the fade of 1000 ms and 500 ms: the next attempt is attempt 2 again.
    const int f = waitNextAttempt();
    EXPECT_NEAR(f, 150, 4);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(lit(), 1);
}

TEST_F(OrderingPlay, NothingRollsWhenTheSlotsAreInOrder) {
    ASSERT_TRUE(open());
    restartWith({1, 2, 3, 4});
    ASSERT_NO_FATAL_FAILURE(waitLanded());
    ASSERT_NO_FATAL_FAILURE(touchInOrder());
    EXPECT_EQ(s->rollCount(), 0);
    h.waitMs(900);
    EXPECT_EQ(s->ballGroup(1)->alpha, 1);
    h.waitMs(200);  // the fade began at 1000 ms
    EXPECT_LT(s->ballGroup(1)->alpha, 1);
    EXPECT_NEAR(waitNextAttempt(), 84, 4);
    EXPECT_EQ(h.md().numberAttempts, 3);
}

TEST_F(OrderingPlay, DescendingAtLevelTwoOverTwenty) {
    ASSERT_TRUE(open(2, 2));
    EXPECT_EQ(s->orderMode(), OrderingNumbers::OrderMode::High);
    for (int v : s->ballNumbers()) EXPECT_TRUE(v >= 1 && v <= 20) << v;
    EXPECT_TRUE(std::is_sorted(s->ballNumbers().rbegin(), s->ballNumbers().rend()));
    restartWith({7, 1, 13, 20});
    EXPECT_TRUE(s->isTouched(4));  // the largest, 20, is marked
    ASSERT_NO_FATAL_FAILURE(waitLanded());
    ASSERT_TRUE(tapBall(2));  // 1 before 13: wrong
    h.waitMs(1600);
    ASSERT_TRUE(tapBall(3) && tapBall(1) && tapBall(2));
    EXPECT_EQ(s->orderedCount(), 4);
}

// At level 3 the order flips once at the end of every attempt, a wrong touch or not.
TEST_F(OrderingPlay, AlternatesFromAttemptToAttemptAtLevelThree) {
    ASSERT_TRUE(open(3));
    using M = OrderingNumbers::OrderMode;
    EXPECT_EQ(s->orderMode(), M::Low);
    ASSERT_NO_FATAL_FAILURE(waitLanded());
    const int wrong = ballWith(s->ballNumbers()[2]);
    ASSERT_TRUE(tapBall(wrong));
    h.waitMs(1600);
    ASSERT_NO_FATAL_FAILURE(touchInOrder());
    waitNextAttempt();
    EXPECT_EQ(s->orderMode(), M::High);
    EXPECT_TRUE(std::is_sorted(s->ballNumbers().rbegin(), s->ballNumbers().rend()));
    ASSERT_NO_FATAL_FAILURE(waitLanded());
    ASSERT_NO_FATAL_FAILURE(touchInOrder());
    waitNextAttempt();
    EXPECT_EQ(s->orderMode(), M::Low);
}

// Level 1 played through by a child: eight attempts, the sealion at every right touch, the
// award once after the eighth with the balls left standing, level 2 descending after it.
TEST_F(OrderingPlay, ScriptedPlayerThroughLevelOne) {
    ASSERT_TRUE(open());
    int calls = 0;
    for (int attempt = 1; attempt <= 8; ++attempt) {
        ASSERT_EQ(h.md().numberAttempts, attempt);
        ASSERT_EQ(lit(), attempt - 1);
        ASSERT_NO_FATAL_FAILURE(waitLanded());
        if (attempt == 4) {
            // The guide dialog open: touches do nothing.
            guide().touchVarod();
            h.frames(2);
            ASSERT_TRUE(h.md().buttyOnScreen);
            ASSERT_TRUE(tapBall(ballWith(s->ballNumbers()[1])));
            h.waitMs(1500);  // the guide has reached the middle
            ASSERT_TRUE(tapBall(ballWith(s->ballNumbers()[1])));
            EXPECT_EQ(s->orderedCount(), 1);
            guide().touchVarod();
            h.waitMs(1500);
            ASSERT_FALSE(h.md().buttyOnScreen);
        }
        const int before = sealions();
        ASSERT_NO_FATAL_FAILURE(touchInOrder());
        if (!h.app().audio->isPlaying(1)) {  // effects keep quiet while the guide speaks
            EXPECT_EQ(sealions() - before, 3) << attempt;
        }
        waitNextAttempt();
        calls += h.md().buttyOnScreen ? 1 : 0;
    }
    EXPECT_TRUE(h.md().buttyOnScreen);
    EXPECT_EQ(level(2), 2);
    EXPECT_GE(level(3), 1);
    EXPECT_EQ(lit(), 8);
    EXPECT_EQ(s->ballGroup(1)->alpha, 1);  // no fade before the award
    h.waitMs(3000);
    EXPECT_EQ(level(2), 2);
    EXPECT_EQ(h.md().numberAttempts, 8);

    guide().touchVarod();  // closes the award: level 2 begins
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(s->orderMode(), OrderingNumbers::OrderMode::High);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(sealions(), 3);
}

}  // namespace
}  // namespace numbolo
