/*
 * Checks the sums, answer choices, pace and score rules on their own, then plays scene13 from the
 * first visit to the way back to the menu. The rules are run over many seeds and rounds or held
 * against tables of expected values. The play-through moves a harness clock forward and taps,
 * while ShellPlayer reads the scene's state to learn when and where to tap. Its steps build on one
 * another: the record set in the first game is the one the second game fails to beat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/game.h"
#include "games/minigame.h"
#include "games/scene13.h"
#include "games/scene_score.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// Odd attempts must give a - b = t with a no larger than max, even ones a + b = t with a at least
// 1. For t = 7 and max = 10, attempt 1 may be 9 - 2 and attempt 2 may be 3 + 4.
TEST(MiniGameTasks, SumsAlternateAndAddUp) {
    RandomSource random;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // Seeding from the loop counter makes a failing case repeatable.
        random.seedRandom(seed);
        for (int max : {10, 20}) {
            for (int t = 1; t <= max; ++t) {
                for (int attempt = 1; attempt <= 9; ++attempt) {
                    const Task task = makeTask(attempt, t, max, random);
                    EXPECT_EQ(task.t, t);
                    EXPECT_GE(task.b, 0);
                    if (attempt % 2 == 1) {
                        // ASSERT, because the equation checked next holds for this operation
                        // alone.
                        ASSERT_EQ(task.op, '-') << "attempt " << attempt;
                        EXPECT_EQ(task.a - task.b, t);
                        EXPECT_LE(task.a, max);
                    } else {
                        ASSERT_EQ(task.op, '+') << "attempt " << attempt;
                        EXPECT_EQ(task.a + task.b, t);
                        EXPECT_GE(task.a, 1);
                    }
                }
            }
        }
    }
    // The forced cases: nothing to take from the largest number, nothing to add to 1.
    const Task top = makeTask(1, 10, 10, random);
    EXPECT_EQ(top.a, 10);
    EXPECT_EQ(top.b, 0);
    const Task one = makeTask(2, 1, 20, random);
    EXPECT_EQ(one.a, 1);
    EXPECT_EQ(one.b, 0);
}

TEST(MiniGameTasks, AnswerChoicesAreDistinctWithOneRightAnswer) {
    Harness h{HarnessOptions{.start = false}};
    // The most choices asked for, 6, is below the smallest range, 1 to 10, so distinct answers can
    // always be found.
    for (int n : {2, 3, 6}) {
        for (int max : {10, 20}) {
            for (int round = 0; round < 30; ++round) {
                for (int t = 1; t <= max; ++t) {
                    const std::vector<int> c = answerChoices(n, t, max, h.md(), h.app().random);
                    ASSERT_EQ(int(c.size()), n);
                    EXPECT_EQ(std::count(c.begin(), c.end(), t), 1);
                    // A set drops duplicates, so equal sizes mean that all choices differ.
                    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), c.size());
                    for (int v : c) EXPECT_TRUE(v >= 1 && v <= max) << v;
                }
            }
        }
    }
}

TEST(ShellGamePace, TasksOneToTwentyTwo) {
    struct Row {
        int swapTime, showTime, swaps;
    };
    // Task k: swap time 1000 - 40k down to 240; show time 5000 - 250k down to 1000, then
    // 500 and 0 once the swaps are at their fastest.
    std::vector<Row> expected;
    for (int k = 1; k <= 22; ++k) {
        // The floor is reached at task 19: 1000 - 40 * 19 = 240.
        const int swap = std::max(240, 1000 - 40 * k);
        // The show time reaches 1000 at task 16 (5000 - 4000) and stays there through task 19. It
        // drops further only from task 20 on, one task after the swap time has hit its floor.
        const int show = k <= 19 ? std::max(1000, 5000 - 250 * k) : (k == 20 ? 500 : 0);
        // The swaps field stays 0 and is not compared; the expected counts are in the array below.
        expected.push_back({swap, show, 0});
    }
    // These match 3000 / swapTime rounded up: task 1 has 3000 / 960 = 3.125, so 4 swaps, and task
    // 19 has 3000 / 240 = 12.5, so 13.
    const int swaps[] = {4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 13, 13, 13, 13};
    ShellPace pace;
    for (int k = 1; k <= 22; ++k) {
        // The default pace comes before task 1, so it is advanced before the first comparison.
        // Each pace is made from the one before, and the tasks cannot be checked out of order.
        pace = nextPace(pace);
        SCOPED_TRACE(k);
        EXPECT_EQ(pace.swapTime, expected[size_t(k - 1)].swapTime);
        EXPECT_EQ(pace.showTime, expected[size_t(k - 1)].showTime);
        EXPECT_EQ(pace.swaps(), swaps[k - 1]);
        // Counts as a round would: one swap is made, then the pace is asked before each further
        // one. The total must agree with swaps().
        int made = 1;
        while (pace.wantsAnotherSwap(made)) ++made;
        EXPECT_EQ(made, swaps[k - 1]);  // task 10: exactly 3000 / 600, five swaps
    }
}

TEST(ScoreOverlay, OutcomeTable) {
    // The first four fields are the input of scoreOutcome(), the rest what it must return. In
    // these rows the holder's picture goes with a shown best above 0, and the player's picture is
    // added when the active player is not the shown holder.
    struct Row {
        int score, best, holder, active;
        bool record;
        int shownBest, shownHolder;
        bool holderPic, playerPic;
    };
    const Row rows[] = {
        {0, 0, 1, 1, false, 0, 1, false, false},  // nothing yet: no pictures
        {5, 0, 1, 3, true, 5, 3, true, false},    // a first record: only the new holder
        {4, 4, 2, 1, false, 4, 2, true, true},    // equal is no record
        {2, 7, 2, 1, false, 7, 2, true, true},    // someone else's record stands above
        {9, 7, 2, 1, true, 9, 1, true, false},    // beaten: the active player holds it
        {3, 7, 1, 1, false, 7, 1, true, false},   // own record: one picture
        {0, 6, 4, 2, false, 6, 4, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.score << " vs " << r.best);
        const ScoreOutcome o = scoreOutcome(r.score, r.best, r.holder, r.active);
        EXPECT_EQ(o.record, r.record);
        EXPECT_EQ(o.shownBest, r.shownBest);
        EXPECT_EQ(o.holder, r.shownHolder);
        EXPECT_EQ(o.showHolderPicture, r.holderPic);
        EXPECT_EQ(o.showPlayerPicture, r.playerPic);
    }
}

// A scripted child in the shell game.
struct ShellPlayer {
    Harness& h;
    // Looks the scene up on each call instead of keeping a pointer. The result is dereferenced, so
    // scene13 must exist by then.
    Scene13& game() { return *dynamic_cast<Scene13*>(h.app().scenes->scene("scene13")); }
    bool waitForTaps(int maxMs = 60000) {
        // Advances in steps of 100 ms and stops soon after the taps open. The state is read again
        // after the loop, so running out of time gives false.
        for (int ms = 0; ms < maxMs && !game().tapsOpen(); ms += 100) h.waitMs(100);
        return game().tapsOpen();
    }
    // Gives the first of the three hats whose number is, or is not, the answer. The result -1
    // means there is none and is no valid index for tapHat().
    int hatWith(bool right) {
        for (int i = 0; i < 3; ++i)
            if ((game().hatNumber(i) == game().task().t) == right) return i;
        return -1;
    }
    // Takes the hat's position at the moment of the call, so wait for the taps to open first.
    void tapHat(int i) { h.tap(game().hat(i)->x, game().hat(i)->y); }
    std::string overlay() { return h.app().scenes->sceneNameOf(SceneSlot::Overlay); }
};

TEST(ShellGame, PlayedToTheEndRestartedAndLeft) {
    Harness h;
    h.waitMs(7000);  // past the splash
    ASSERT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "sceneTitle");
    h.app().scenes->switchScene("scene13");
    ShellPlayer p{h};
    h.waitMs(300);
    ASSERT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "scene13");
    // The first visit opens the guide dialog: the hats wait for it.
    EXPECT_FALSE(h.md().inputAllowed);
    // Kept to show that 3 seconds later the hat has not moved. The exact float comparison is fine,
    // as nothing should have written to it.
    const float hatY = p.game().hat(0)->y;
    h.waitMs(3000);
    EXPECT_EQ(p.game().hat(0)->y, hatY);
    for (int ms = 0; ms < 20000 && h.game().numberBoard->guideBusy; ms += 100) h.waitMs(100);
    ASSERT_TRUE(h.md().buttyOnScreen);
    h.shot("/tmp/shell_dialog.png");
    h.game().numberBoard->touchVarod();
    for (int ms = 0; ms < 5000 && !h.md().inputAllowed; ms += 100) h.waitMs(100);
    ASSERT_TRUE(h.md().inputAllowed);

    // Attempt 1 is odd, so it is a subtraction, as in SumsAlternateAndAddUp.
    EXPECT_EQ(p.game().task().op, '-');
    ASSERT_TRUE(p.waitForTaps());
    // The first task's swap time: 1000 - 40.
    EXPECT_EQ(p.game().pace().swapTime, 960);
    h.shot("/tmp/shell_game.png");
    p.tapHat(p.hatWith(true));
    h.waitMs(1600);
    EXPECT_EQ(p.game().score(), 1);
    EXPECT_EQ(p.game().task().op, '+');  // the second task is an addition

    ASSERT_TRUE(p.waitForTaps());
    p.tapHat(p.hatWith(false));
    h.waitMs(600 + 900);
    ASSERT_EQ(p.overlay(), "scene_score");
    auto* score = dynamic_cast<SceneScore*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(score, nullptr);
    // One right answer before the miss makes a score of 1, enough for a first record.
    EXPECT_TRUE(score->outcome().record);
    EXPECT_EQ(score->outcome().shownBest, 1);
    EXPECT_EQ(h.md().highscore->game(13).score, 1);
    EXPECT_EQ(h.md().highscore->game(13).player, h.md().activePlayer);
    h.shot("/tmp/shell_score.png");

    // A touch on the board closes the overlay and starts a new game at once, with no dialog.
    h.tap(619, 600);
    h.waitMs(1200);
    EXPECT_EQ(p.overlay(), "");
    EXPECT_EQ(p.game().score(), 0);
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FALSE(h.md().buttyOnScreen);
    // Back at the first task's value, so the pace starts afresh with the new game.
    EXPECT_EQ(p.game().pace().swapTime, 960);

    // Lose at once: an equal-or-lower score is no record.
    ASSERT_TRUE(p.waitForTaps());
    p.tapHat(p.hatWith(false));
    h.waitMs(1500);
    ASSERT_EQ(p.overlay(), "scene_score");
    // Fetched again, because the overlay was closed and opened in between and the earlier pointer
    // may no longer be good.
    score = dynamic_cast<SceneScore*>(h.app().scenes->scene("scene_score"));
    // The miss came on the first task, so 0 stands against the stored 1 and the best stays 1.
    EXPECT_FALSE(score->outcome().record);
    EXPECT_EQ(score->outcome().shownBest, 1);
    EXPECT_EQ(h.md().highscore->game(13).score, 1);

    h.tap(969, 98);  // the back bubble
    h.waitMs(2500);
    EXPECT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "sceneMenu");
}

}  // namespace
}  // namespace numbolo
