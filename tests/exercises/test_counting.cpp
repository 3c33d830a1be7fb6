// SPDX-License-Identifier: GPL-3.0-or-later
// "Counting" and the exercise skeleton under it, played in the real game on the virtual clock:
// the watched ball, the stop, ticks and their labels, right and wrong counts, the attempt
// counter with its spots, the award and the unlock, re-entry for the next attempt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/counting.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

TEST(Counting, WatchedBallByCount) {
    struct Row {
        int from, to, watch;
    };
    for (Row r : {Row{1, 3, 1}, Row{4, 9, 4}, Row{10, 15, 7}, Row{16, 20, 10}})
        for (int n = r.from; n <= r.to; ++n) {
            EXPECT_EQ(Counting::watchBall(n), r.watch) << "n " << n;
            EXPECT_STREQ(Counting::pathOf(Counting::watchBall(n)), "up") << "n " << n;
        }
}

// A child playing "Counting" from the menu's first card.
class CountingPlay : public ExercisePlay<Counting, 1> {
  protected:
    // Waits for the stop and for the board to finish its slide.
    void waitForStop() {
        ASSERT_TRUE(h.waitForFrames([&] { return s->ballsFrozen(); }, 400));
        h.waitMs(500);
    }
    void right() {
        ASSERT_NO_FATAL_FAILURE(waitForStop());
        const int before = h.md().numberAttempts;
        key(s->ballCount());
        ASSERT_TRUE(waitPastAttempt(before, 300));
    }
    void wrong() {
        ASSERT_NO_FATAL_FAILURE(waitForStop());
        key(s->ballCount() == 20 ? 19 : s->ballCount() + 1);
        h.waitMs(1700);  // the red spots
    }
    void tapBall(int i) {
        NodePtr b = s->ball(i)->view;
        h.tap(b->x, b->y);
    }
    std::string sequenceOf(int i) { return ExercisePlay::sequenceOf(s->ball(i)->view); }
};

TEST_F(CountingPlay, StopsWhenTheWatchedBallPassesTheMiddle) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    const int n = s->ballCount();
    NodePtr w = s->ball(Counting::watchBall(n))->view;
    EXPECT_LE(w->x, 600);
    EXPECT_GT(w->x, 560);  // stopped at the middle, not at the end of the last attempt's path
    EXPECT_TRUE(h.md().inputAllowed);
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(s->ball(i)->view->isVisible) << i;
    const float x = w->x;
    h.frames(30);
    EXPECT_EQ(w->x, x);  // frozen
}

TEST_F(CountingPlay, TicksAtLevelOneCountInTouchOrder) {
    ASSERT_TRUE(open());
    // Before the stop a touch does nothing.
    h.waitMs(200);
    tapBall(1);
    EXPECT_FALSE(s->isTouched(1));
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    const int n = s->ballCount();
    std::vector<int> order;
    for (int i = n; i >= 1 && order.size() < 3; --i) order.push_back(i);
    for (int i : order) tapBall(i);
    tapBall(order[0]);  // twice does nothing
    EXPECT_EQ(s->tickCount(), int(order.size()));
    ASSERT_EQ(s->labels().size(), order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        NodePtr label = s->labels()[k].lock();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text.text, std::to_string(k + 1));
        EXPECT_EQ(label->x, s->ball(order[k])->view->x);
    }
    // A wrong count keeps balls, ticks and labels; the right one clears the labels.
    ASSERT_NO_FATAL_FAILURE(wrong());
    EXPECT_TRUE(s->ballsFrozen());
    EXPECT_EQ(s->labels().size(), order.size());
    EXPECT_TRUE(s->isTouched(order[0]));
    key(s->ballCount());
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_TRUE(s->labels().empty());
}

TEST_F(CountingPlay, NoAnswerCountsDuringTheRedStepEvenWhenInputReopensEarly) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    const int n = s->ballCount();
    key(n == 20 ? 19 : n + 1);
    h.waitMs(500);
    h.md().inputAllowed = true;  // what closing the guide dialog does in the middle of the step
    key(n);
    h.frames(2);
    EXPECT_EQ(lit(), 0);  // the right key was not taken yet
    h.waitMs(1100);       // the step is over
    key(n);
    h.frames(2);
    EXPECT_EQ(lit(), 1);
}

TEST_F(CountingPlay, SecondKeyAfterTheRightAnswerIsIgnored) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    key(s->ballCount());
    h.md().inputAllowed = true;  // as a closed guide dialog would set it
    key(s->ballCount() + 1);
    EXPECT_FALSE(s->redrawTaskList());
}

// Answer scripts through the skeleton: R right, W wrong; then the attempt and the lit spots.
TEST_F(CountingPlay, AnswerScripts) {
    ASSERT_TRUE(open());
    struct Step {
        char answer;
        int attempt, lit;  // after the answer has been dealt with
    };
    // Wrong at 1 costs nothing; two at 5 cost two; a wrong at 8 leads to 8 again.
    const std::vector<Step> script = {
        {'W', 1, 0}, {'R', 2, 1}, {'R', 3, 2}, {'R', 4, 3}, {'R', 5, 4}, {'W', 4, 3}, {'W', 3, 2},
        {'R', 4, 3}, {'R', 5, 4}, {'R', 6, 5}, {'R', 7, 6}, {'R', 8, 7}, {'W', 7, 6}, {'R', 8, 7},
    };
    std::vector<int> list = s->taskList();
    for (const Step& st : script) {
        SCOPED_TRACE(testing::Message() << "answer " << st.answer << " to attempt " << st.attempt);
        if (st.answer == 'W') {
            ASSERT_NO_FATAL_FAILURE(wrong());
        } else {
            ASSERT_NO_FATAL_FAILURE(right());
            h.frames(3);
        }
        EXPECT_EQ(h.md().numberAttempts, st.attempt);
        EXPECT_EQ(lit(), st.lit);
    }
    EXPECT_EQ(level(1), 1);
    // The eighth right answer: award once, level 1 -> 2 and exercise 2 unlocked.
    ASSERT_NO_FATAL_FAILURE(right());
    h.frames(5);
    EXPECT_EQ(level(1), 2);
    EXPECT_GE(level(2), 1);
    EXPECT_TRUE(h.md().buttyOnScreen);
    EXPECT_EQ(lit(), 8);
    h.waitMs(3000);
    EXPECT_EQ(level(1), 2);  // once only
    // Closing the award starts the next level at attempt 1, spots dark, new list.
    guide().touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(h.md().buttyOnScreen);
    EXPECT_EQ(h.storedFile().is_null(), false);
}

// A child playing level 1 with the real board: ticks and labels in the first attempt, one wrong
// count, the stop rule with balls left where the last attempt put them, the next attempt once
// the last ball has landed, and the award exactly once.
TEST_F(CountingPlay, ScriptedPlayerThroughLevelOne) {
    ASSERT_TRUE(open());
    int landed = 0;
    const ListenerId landings =
        h.game().loader.addPathFinishedListener([&](const LevelObjectPtr&) { ++landed; });
    bool wrongDone = false;
    std::vector<int> listBeforeWrong;
    for (int round = 0; round < 12 && !h.md().buttyOnScreen; ++round) {
        const int attempt = h.md().numberAttempts;
        SCOPED_TRACE(testing::Message() << "attempt " << attempt << " round " << round);
        ASSERT_NO_FATAL_FAILURE(waitForStop());
        const int n = s->ballCount();
        // Stopped in the middle, also when the watched ball began at the left end of its path.
        const float wx = s->ball(Counting::watchBall(n))->view->x;
        EXPECT_LE(wx, 600);
        EXPECT_GT(wx, 560);

        if (round == 0) {
            const std::vector<int> order = n >= 2 ? std::vector<int>{n, 1} : std::vector<int>{1};
            for (int i : order) tapBall(i);
            ASSERT_EQ(s->labels().size(), order.size());
            for (size_t k = 0; k < order.size(); ++k) {
                EXPECT_EQ(sequenceOf(order[k]), "SeqGreen");
                NodePtr label = s->labels()[k].lock();
                ASSERT_TRUE(label);
                EXPECT_EQ(label->text.text, std::to_string(k + 1));
                EXPECT_EQ(label->y, s->ball(order[k])->view->y);
            }
            if (n > 2) {
                EXPECT_EQ(sequenceOf(2), "SeqPink");
            }
        }
        if (attempt == 3 && !wrongDone) {
            wrongDone = true;
            listBeforeWrong = s->taskList();
            ASSERT_TRUE(pressKey(n == 10 ? 9 : n + 1));
            ASSERT_TRUE(pressKey(n));  // during the red spots: nothing
            h.waitMs(1700);
            EXPECT_EQ(h.md().numberAttempts, 2);
            EXPECT_EQ(lit(), 1);
            EXPECT_TRUE(s->ballsFrozen());
            EXPECT_EQ(s->ballCount(), n);  // the same count is asked again
        }

        landed = 0;
        ASSERT_TRUE(pressKey(n));
        if (attempt == 8) {
            ASSERT_TRUE(pressKey(n));  // a second press before the award counts for nothing
        }
        const int before = h.md().numberAttempts;
        int frame = 0, landedAt = -1;
        for (; frame < 200 && h.md().numberAttempts == before && !h.md().buttyOnScreen; ++frame) {
            h.frames(1);
            if (landed >= n && landedAt < 0) landedAt = frame;
        }
        EXPECT_EQ(landed, n);
        EXPECT_LE(frame, 110);
        EXPECT_GE(landedAt, 0);
        EXPECT_LE(frame - landedAt, 2);  // at once after the last landing
        if (wrongDone && listBeforeWrong.size() == 8 && attempt == 2) {
            EXPECT_NE(s->taskList(), listBeforeWrong);  // the attempt after a wrong one draws anew
            listBeforeWrong.clear();
        }
        EXPECT_TRUE(s->labels().empty());
    }
    h.game().loader.removePathFinishedListener(landings);
    ASSERT_TRUE(wrongDone);
    ASSERT_TRUE(h.md().buttyOnScreen);
    EXPECT_EQ(lit(), 8);
    h.waitMs(3000);
    EXPECT_EQ(level(1), 2);  // raised once
    EXPECT_EQ(level(2), 1);  // "Ordering Numbers" unlocked
}

// Ticking a stopped ball, by stored level: green with a plop at 1 and 2, numbered at 1 only.
class CountingByLevel : public CountingPlay, public ::testing::WithParamInterface<int> {};

TEST_P(CountingByLevel, TicksABall) {
    const int stored = GetParam();
    ASSERT_TRUE(open(stored));
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    // Effects keep quiet while the guide speaks her instruction.
    ASSERT_TRUE(h.waitForFrames([&] { return !h.app().audio->isPlaying(kVoiceChannel); }, 1200));
    const int plops = plays("plop");
    tapBall(1);
    tapBall(1);
    const bool ticks = stored <= 2;
    EXPECT_EQ(s->isTouched(1), ticks);
    EXPECT_EQ(sequenceOf(1), ticks ? "SeqGreen" : "SeqPink");
    EXPECT_EQ(plays("plop") - plops, ticks ? 1 : 0);
    EXPECT_EQ(s->labels().size(), stored == 1 ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Levels, CountingByLevel, ::testing::Values(1, 2, 3, 4));

TEST_F(CountingPlay, LevelFourPlaysOnAndStaysFour) {
    ASSERT_TRUE(open(4));
    for (int a = 1; a <= 8 && !h.md().buttyOnScreen; ++a) {
        ASSERT_NO_FATAL_FAILURE(waitForStop());
        tapBall(1);
        EXPECT_FALSE(s->isTouched(1));
        ASSERT_NO_FATAL_FAILURE(right());
    }
    ASSERT_TRUE(h.md().buttyOnScreen);  // the award again
    h.waitMs(2000);
    EXPECT_EQ(level(1), 4);
    guide().touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(level(1), 4);
}

// The next attempt re-enters the scene: the same view, no create, no second instruction; a new
// visit in the same run builds the view again but stays silent too.
TEST_F(CountingPlay, ReEntryKeepsTheViewAndSpeaksOnce) {
    ASSERT_TRUE(open());
    h.waitMs(100);
    EXPECT_EQ(plays("varod_count"), 1);
    const NodePtr firstBall = s->ball(1)->view;
    ASSERT_NO_FATAL_FAILURE(right());
    ASSERT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(s->ball(1)->view, firstBall);
    EXPECT_EQ(lit(), 1);
    ASSERT_NO_FATAL_FAILURE(waitForStop());
    EXPECT_EQ(plays("varod_count"), 1);

    h.app().scenes->switchScene("sceneMenu");
    h.waitMs(2000);
    h.app().scenes->switchScene("scene1");
    h.waitMs(2000);
    s = dynamic_cast<Counting*>(h.app().scenes->scene("scene1"));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->ball(1)->view, firstBall);
    EXPECT_EQ(h.md().numberAttempts, 1);  // progress inside a level is not kept
    EXPECT_EQ(plays("varod_count"), 1);
}

// The board by number range: how far it rises, which keys show, the strap, keys while it slides.
class CountingBoard : public CountingPlay, public ::testing::WithParamInterface<int> {};

TEST_P(CountingBoard, RisesByRangeAndTheStrapToggles) {
    const int range = GetParam();
    ASSERT_TRUE(open(1, range));
    const float parked = boardY();
    const float lift = range == 1 ? 115.5f : 231;
    for (int v : s->taskList()) EXPECT_LE(v, range == 1 ? 10 : 20);

    ASSERT_TRUE(h.waitForFrames([&] { return s->ballsFrozen(); }, 400));
    ASSERT_TRUE(s->ballsFrozen());
    ASSERT_TRUE(guide().moving);
    key(s->ballCount());  // while the board slides: nothing
    h.waitMs(500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FLOAT_EQ(boardY(), parked - lift);
    const Bounds upper = guide().board().keys[10].lock()->contentBounds();
    const Bounds lower = guide().board().keys[20].lock()->contentBounds();
    EXPECT_LE(upper.yMax, 800);
    EXPECT_EQ(lower.yMin < 800, range == 2);

    ASSERT_TRUE(pressKey(guide().board().strapDown));
    h.waitMs(500);
    EXPECT_FLOAT_EQ(boardY(), parked);
    ASSERT_TRUE(pressKey(guide().board().strapUp));
    h.waitMs(500);
    EXPECT_FLOAT_EQ(boardY(), parked - lift);
    EXPECT_FALSE(s->redrawTaskList());  // the strap is no answer
    EXPECT_EQ(h.md().numberAttempts, 1);

    ASSERT_TRUE(pressKey(s->ballCount()));
    h.waitMs(500);
    EXPECT_FLOAT_EQ(boardY(), parked);
    EXPECT_EQ(lit(), 1);
}
INSTANTIATE_TEST_SUITE_P(Ranges, CountingBoard, ::testing::Values(1, 2));

// From a fresh start through the title and the menu, all three levels with their awards, the
// child pressing the board's keys and touching the guide to close each award.
TEST(CountingGame, ThreeLevelsFromTheTitle) {
    Harness h;
    h.waitMs(10600);
    ASSERT_TRUE(h.tapNamed("calculation_de"));
    h.waitMs(2600);
    ASSERT_TRUE(h.tapNamed("card1"));
    h.waitMs(2000);
    ASSERT_EQ(h.current(), "scene1");
    auto* s = dynamic_cast<Counting*>(h.app().scenes->scene("scene1"));
    ASSERT_NE(s, nullptr);
    Guide& guide = *h.game().guide;

    for (int lvl = 1; lvl <= 3; ++lvl) {
        SCOPED_TRACE(testing::Message() << "level " << lvl);
        for (int a = 1; a <= 8; ++a) {
            ASSERT_TRUE(h.waitForFrames([&] { return s->ballsFrozen(); }, 400));
            ASSERT_TRUE(s->ballsFrozen()) << "attempt " << a;
            h.waitMs(500);
            ASSERT_TRUE(h.tapNode(guide.board().keys[size_t(s->ballCount())].lock()));
            for (int f = 0; f < 200 && h.md().numberAttempts == a && !h.md().buttyOnScreen; ++f)
                h.frames(1);
        }
        ASSERT_TRUE(h.md().buttyOnScreen);
        EXPECT_EQ(h.md().data->exercise(1).level.get(), lvl + 1);
        h.waitMs(3000);  // the award shows
        const NodePtr guideNode = guide.guide().group.lock();
        ASSERT_TRUE(guideNode);
        const Bounds g = guideNode->contentBounds();
        h.tap((g.xMin + g.xMax) / 2, (g.yMin + g.yMax) / 2);
        h.waitMs(2000);
        ASSERT_FALSE(h.md().buttyOnScreen);
        EXPECT_EQ(h.md().numberAttempts, 1);
    }
    h.waitMs(3000);
    const nlohmann::json stored = h.storedFile();
    ASSERT_FALSE(stored.is_null());
    EXPECT_EQ(stored["players"][0]["range"][0]["scene"][0]["level"], 4);
    EXPECT_EQ(stored["players"][0]["range"][0]["scene"][1]["level"], 1);
}
}  // namespace
}  // namespace numbolo
