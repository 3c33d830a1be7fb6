// SPDX-License-Identifier: GPL-3.0-or-later
// "Breaking up Numbers" played in the real game on the virtual clock: the break-up of the total,
// the lid's turn and slide, the stars, the equation with its blank, right and wrong keys, the
// closing, the timed next attempt and the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/breaking_up_numbers.h"
#include "exercises/glyph_ink.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

TEST(BreakingUp, RightPartIsDrawnTwiceAtMost) {
    struct Row {
        int total;
        std::vector<int> draws;
        int right, left, drawsUsed;
    };
    const std::vector<Row> rows = {
        {5, {3}, 3, 2, 1},     // a first draw below the total stands
        {5, {5, 2}, 2, 3, 2},  // the whole: one more draw
        {5, {5, 5}, 5, 0, 2},  // the second draw is kept even when it is the whole again
        {1, {1, 1}, 1, 0, 2},  // 1 can only be 1 + 0
        {10, {1}, 1, 9, 1},
    };
    for (const Row& r : rows) {
        size_t used = 0;
        const BreakingUpNumbers::Parts p = BreakingUpNumbers::breakUp(r.total, [&](int lo, int hi) {
            EXPECT_EQ(lo, 1);
            EXPECT_EQ(hi, r.total);
            return r.draws.at(used++);
        });
        EXPECT_EQ(p.right, r.right) << "total " << r.total;
        EXPECT_EQ(p.left, r.left) << "total " << r.total;
        EXPECT_EQ(int(used), r.drawsUsed) << "total " << r.total;
    }
}

// The screen with a list of totals of the test's choosing.
class FixedTotals : public BreakingUpNumbers {
  public:
    FixedTotals(Game& game, std::vector<int> totals)
        : BreakingUpNumbers(game), totals_(std::move(totals)) {}

  protected:
    void drawTaskList() override { taskList_ = totals_; }

  private:
    std::vector<int> totals_;
};

class BreakingUpPlay : public ExercisePlay<BreakingUpNumbers, 4> {
  protected:
    // Opens the screen, with the totals given when there are any.
    [[nodiscard]] ::testing::AssertionResult open(int storedLevel = 1, int range = 1,
                                                  std::vector<int> totals = {}) {
        if (!totals.empty())
            h.app().scenes->registerScene(sceneName(), [this, totals] {
                return std::make_unique<FixedTotals>(h.game(), totals);
            });
        ::testing::AssertionResult opened = ExercisePlay::open(storedLevel, range);
        if (opened) parked = boardY();
        return opened;
    }
    int visibleStars(bool right) {
        int n = 0;
        for (int i = 1; i <= BreakingUpNumbers::kLimit; ++i)
            n += s->star(right, i)->isVisible ? 1 : 0;
        return n;
    }
    // Waits until the lid is open and the board has risen.
    void waitOpen() {
        ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen(); }, 400));
        h.waitMs(450);
        ASSERT_FALSE(guide().moving);
    }
    int answer() { return s->asksTotal() ? s->total() : s->parts().left; }
    int wrongKey() { return answer() == 10 ? 9 : answer() + 1; }

    float parked = 0;
};

// A child plays level 1 on the real board: the box opens fully and the total is asked; one wrong
// key; every next attempt 3600 ms after the right key; the award once after the eighth.
TEST_F(BreakingUpPlay, LevelOneByAScriptedPlayer) {
    ASSERT_TRUE(open(1));
    std::vector<int> listBeforeWrong;
    bool wrongDone = false;
    for (int attempt = 1, round = 1; attempt <= 8; ++attempt, ++round) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt << " round " << round);
        ASSERT_EQ(h.md().numberAttempts, attempt);
        const NodePtr lid = s->lid();
        h.frames(5);
        EXPECT_FALSE(s->boxImage()->isVisible);  // the lid turns alone
        ASSERT_NO_FATAL_FAILURE(waitOpen());
        EXPECT_FLOAT_EQ(lid->rotation, 360.f * float(round));  // turned once more each time
        EXPECT_FLOAT_EQ(lid->x, s->lidHomeX() - s->lidWidth());
        EXPECT_TRUE(s->boxImage()->isVisible);
        EXPECT_FLOAT_EQ(boardY(), parked - 115.5f);
        const int c = s->total();
        const BreakingUpNumbers::Parts p = s->parts();
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 10);
        EXPECT_EQ(p.left + p.right, c);
        EXPECT_GE(p.right, 1);
        EXPECT_EQ(visibleStars(true), p.right);
        EXPECT_EQ(visibleStars(false), p.left);
        EXPECT_EQ(s->equationText(0)->text.text, std::to_string(p.left));
        EXPECT_EQ(s->equationText(1)->text.text, "+");
        EXPECT_EQ(s->equationText(2)->text.text, std::to_string(p.right));
        EXPECT_TRUE(s->equationText(0)->isVisible);
        EXPECT_FALSE(s->equationText(4)->isVisible);  // the blank is the total
        EXPECT_NEAR(s->answerBox()->x, inkCentreX(*s->equationText(4)), 1e-3);  // on the total
        EXPECT_FLOAT_EQ(s->holder()->alpha, 1);
        // Effects keep quiet while the guide speaks her instruction on the first visit.
        EXPECT_EQ(plays("shaking"), round - 1);

        const bool wrongNow = attempt == 3 && !wrongDone;
        if (wrongNow) {
            wrongDone = true;
            listBeforeWrong = s->taskList();
            ASSERT_TRUE(pressKey(wrongKey()));
            EXPECT_TRUE(s->redrawTaskList());
            ASSERT_TRUE(pressKey(c));  // during the red spots: nothing
            h.waitMs(1600);
            EXPECT_EQ(h.md().numberAttempts, 2);
            EXPECT_EQ(lit(), 1);
            EXPECT_EQ(s->total(), c);  // the attempt's numbers stay
            EXPECT_EQ(s->parts().right, p.right);
            EXPECT_FLOAT_EQ(lid->x, s->lidHomeX() - s->lidWidth());
            EXPECT_TRUE(h.md().inputAllowed);
        }
        const int counted = h.md().numberAttempts;
        ASSERT_TRUE(pressKey(c));
        if (attempt == 8) {
            ASSERT_TRUE(pressKey(c));  // a second press counts for nothing
        }
        EXPECT_FALSE(h.md().inputAllowed);
        EXPECT_TRUE(s->equationText(4)->isVisible);  // the whole equation shows
        h.waitMs(3500);
        EXPECT_FLOAT_EQ(lid->x, s->lidHomeX());  // shut again
        EXPECT_FLOAT_EQ(boardY(), parked);
        if (attempt < 8) {
            EXPECT_EQ(h.md().numberAttempts, counted);
            h.waitMs(150);
            if (!listBeforeWrong.empty()) {
                EXPECT_NE(s->taskList(), listBeforeWrong);  // drawn afresh after the wrong key
                listBeforeWrong.clear();
            }
        }
        if (wrongNow) --attempt;  // the wrong key cost a spot: attempt 2 again
    }
    EXPECT_TRUE(h.md().buttyOnScreen);  // the award
    EXPECT_EQ(lit(), 8);
    h.waitMs(3000);
    EXPECT_EQ(level(4), 2);  // raised once
    EXPECT_EQ(level(5), 1);  // the next exercise unlocked
}

// From level 2 on, in both number ranges, the lid opens half and the left part is asked; after
// the right key the lid first uncovers the left stars, then shuts.
class BreakingUpHalf : public BreakingUpPlay,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BreakingUpHalf, AsksTheHiddenPart) {
    const auto [stored, range] = GetParam();
    ASSERT_TRUE(open(stored, range));
    for (int v : s->taskList()) EXPECT_LE(v, 10);
    ASSERT_NO_FATAL_FAILURE(waitOpen());
    const NodePtr lid = s->lid();
    EXPECT_FLOAT_EQ(lid->x, s->lidHomeX() - s->lidWidth() / 2);
    EXPECT_FLOAT_EQ(boardY(), parked - 115.5f);  // half, also in range 2
    EXPECT_FALSE(s->equationText(0)->isVisible);
    EXPECT_TRUE(s->equationText(2)->isVisible);
    EXPECT_TRUE(s->equationText(4)->isVisible);
    EXPECT_NEAR(s->answerBox()->x, inkCentreX(*s->equationText(0)), 1e-3);  // on the hidden part
    // The lid covers the left stars and none of the right ones.
    const Bounds cover = lid->children().front()->contentBounds();
    for (int i = 1; i <= s->parts().left; ++i) {
        const NodePtr star = s->star(false, i);
        EXPECT_GT(star->x, cover.xMin);
        EXPECT_LT(star->x, cover.xMax);
    }
    for (int i = 1; i <= s->parts().right; ++i) EXPECT_GT(s->star(true, i)->x, cover.xMax);

    // The strap toggles half the board and is no answer.
    ASSERT_TRUE(pressKey(guide().board().strapDown));
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked);
    ASSERT_TRUE(pressKey(guide().board().strapUp));
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked - 115.5f);
    EXPECT_FALSE(s->redrawTaskList());

    key(s->total());  // the total is wrong here
    EXPECT_TRUE(s->redrawTaskList());
    h.waitMs(1600);
    key(s->parts().left);
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_TRUE(s->equationText(0)->isVisible);
    h.waitMs(1050);
    EXPECT_FLOAT_EQ(lid->x, s->lidHomeX() - s->lidWidth());  // the left stars uncovered
    h.waitMs(2500);
    EXPECT_FLOAT_EQ(lid->x, s->lidHomeX());
    EXPECT_EQ(h.md().numberAttempts, 1);
    h.waitMs(150);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(level(4), stored);
}
INSTANTIATE_TEST_SUITE_P(LevelsAndRanges, BreakingUpHalf,
                         ::testing::Values(std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 2}));

// A total of 1 breaks up into 1 + 0: no left star, and from level 2 on the answer is 0.
TEST_F(BreakingUpPlay, TotalOneAsksZero) {
    ASSERT_TRUE(open(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NO_FATAL_FAILURE(waitOpen());
    EXPECT_EQ(s->total(), 1);
    EXPECT_EQ(s->parts().right, 1);
    EXPECT_EQ(visibleStars(false), 0);
    EXPECT_EQ(visibleStars(true), 1);
    EXPECT_EQ(s->equationText(2)->text.text, "1");
    ASSERT_TRUE(pressKey(0));
    EXPECT_FALSE(s->redrawTaskList());
    h.waitMs(3700);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(s->total(), 2);
    EXPECT_EQ(visibleStars(true) + visibleStars(false), 0);  // hidden again while the lid turns
}

// Keys count only once the lid is open, even when a closed guide dialog has set inputAllowed.
TEST_F(BreakingUpPlay, KeysWaitForTheLid) {
    ASSERT_TRUE(open(1, 1, {4, 2, 3, 1, 5, 6, 7, 8}));
    h.waitMs(300);  // the lid turns
    key(4);
    key(5);
    h.waitMs(1700);              // the lid slides
    h.md().inputAllowed = true;  // as closing the guide dialog would set it
    key(5);
    key(4);
    s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = "strap_up"});
    EXPECT_FALSE(guide().moving);
    EXPECT_FALSE(s->redrawTaskList());
    EXPECT_EQ(lit(), 0);
    ASSERT_NO_FATAL_FAILURE(waitOpen());
    s->onNumberKey(ButtonEvent{.phase = TouchPhase::Began, .id = "4"});  // only "ended" counts
    EXPECT_TRUE(s->answerOpen());
    key(4);
    EXPECT_FALSE(s->answerOpen());
    EXPECT_EQ(lit(), 1);
}

// However far the lid slides and however wide the window, every piece of the task the child
// must read stays on the screen and on the lid's face, and goes back to its place as the lid
// shuts.
TEST(BreakingUpView, TheTaskStaysInSightOnTheOpenLid) {
    struct Case {
        int width, height, storedLevel;
    };
    for (const Case c :
         {Case{1200, 800, 1}, Case{1200, 800, 2}, Case{1920, 1080, 1}, Case{1600, 1200, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " level " << c.storedLevel);
        Harness h({.width = c.width, .height = c.height});
        ASSERT_TRUE(h.openExercise(4, c.storedLevel, 1));
        auto* s = dynamic_cast<BreakingUpNumbers*>(h.app().scenes->scene("scene4"));
        ASSERT_NE(s, nullptr);
        for (int f = 0; f < 400 && !s->answerOpen(); ++f) h.frames(1);
        ASSERT_TRUE(s->answerOpen());
        h.waitMs(450);
        const Bounds face = s->lid()->children().front()->contentBounds();
        std::vector<NodePtr> pieces{s->answerBox()};
        for (int i = 0; i < 5; ++i)
            if (s->equationText(i)->isVisible) pieces.push_back(s->equationText(i));
        for (const NodePtr& piece : pieces) {
            const Bounds b = piece->contentBounds();
            EXPECT_GE(b.xMin, std::max(face.xMin, h.md().leftX)) << piece->text.text;
            EXPECT_LE(b.xMax, std::min(face.xMax, h.md().rightX)) << piece->text.text;
        }
        const int answer = s->asksTotal() ? s->total() : s->parts().left;
        s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = std::to_string(answer)});
        h.waitMs(3600);  // the lid shuts (at level 2 after uncovering the left stars)
        EXPECT_FLOAT_EQ(s->lid()->x, s->lidHomeX());
        EXPECT_FLOAT_EQ(s->holder()->xScale, 1.f);
    }
}

}  // namespace
}  // namespace numbolo
