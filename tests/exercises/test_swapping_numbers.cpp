// SPDX-License-Identifier: GPL-3.0-or-later
// "Swapping Numbers" played in the real game on the virtual clock: the additions on the podiums,
// the choice of the swapped one and the lion's jump, the panel and the board, right and wrong
// answers, the timed next attempt and the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/swapping_numbers.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

TEST(SwappingSums, StartPodiumSplit) {
    struct Row {
        int s;
        std::vector<int> draws;
        int a, b;
    };
    const std::vector<Row> rows = {
        {1, {}, 1, 0},     {2, {}, 2, 0},  // too small for two parts: s + 0, nothing drawn
        {4, {2, 3}, 3, 1},                 // the first draw is half the sum: the second is taken
        {4, {1, 2}, 1, 3}, {7, {3, 5}, 3, 4}, {20, {19, 10}, 19, 1},
    };
    for (const Row& r : rows) {
        int calls = 0;
        const SwappingNumbers::Addends got =
            SwappingNumbers::splitSum(r.s, [&](int count, int max) {
                ++calls;
                EXPECT_EQ(count, 2);
                EXPECT_EQ(max, r.s - 1);
                return r.draws;
            });
        EXPECT_EQ(got.a, r.a) << "sum " << r.s;
        EXPECT_EQ(got.b, r.b) << "sum " << r.s;
        EXPECT_EQ(calls, r.draws.empty() ? 0 : 1) << "sum " << r.s;
    }
}

TEST(SwappingSums, OtherPodiumsNeverShowTwoEqualParts) {
    struct Row {
        int s;
        std::vector<int> draws;
        int x, y, used;
    };
    const std::vector<Row> rows = {
        {1, {1, 1}, 1, 0, 2},  // 1 can only be 1 + 0
        {2, {1}, 0, 2, 1},     // 1 + 1 becomes 0 + 2
        {2, {2, 1}, 0, 2, 2},
        {2, {2, 2}, 2, 0, 2},
        {6, {3}, 2, 4, 1},
        {6, {6, 3}, 2, 4, 2},
        {6, {6, 6}, 6, 0, 2},  // the second draw is kept even when it is the
                               // whole sum again
        {9, {4}, 4, 5, 1},
    };
    for (const Row& r : rows) {
        size_t used = 0;
        const SwappingNumbers::Addends got =
            SwappingNumbers::decoyAddends(r.s, [&](int lo, int hi) {
                EXPECT_EQ(lo, 1);
                EXPECT_EQ(hi, r.s);
                return r.draws.at(used++);
            });
        EXPECT_EQ(got.a, r.x) << "sum " << r.s;
        EXPECT_EQ(got.b, r.y) << "sum " << r.s;
        EXPECT_EQ(int(used), r.used) << "sum " << r.s;
    }
    using Sums = std::array<int, 3>;
    EXPECT_EQ(SwappingNumbers::decoySums(5, {5, 1, 2, 3}), (Sums{1, 2, 3}));
    EXPECT_EQ(SwappingNumbers::decoySums(5, {1, 2, 5, 3}), (Sums{1, 2, 3}));
    EXPECT_EQ(SwappingNumbers::decoySums(5, {4, 2, 1, 3}), (Sums{4, 2, 1}));
}

// The screen with a list of sums of the test's choosing.
class FixedSums : public SwappingNumbers {
  public:
    FixedSums(Game& game, std::vector<int> sums) : SwappingNumbers(game), sums_(std::move(sums)) {}

  protected:
    void drawTaskList() override { taskList_ = sums_; }

  private:
    std::vector<int> sums_;
};

// The curve ends of the lion's four jumps.
const Point kJumpEnd[4] = {{709, 363}, {1000, 359}, {690, 511}, {995, 519}};

class SwappingPlay : public ExercisePlay<SwappingNumbers, 6> {
  protected:
    // Opens the screen, with the sums given when there are any.
    [[nodiscard]] ::testing::AssertionResult open(int storedLevel, int range,
                                                  std::vector<int> sums = {}) {
        if (!sums.empty())
            h.app().scenes->registerScene(
                sceneName(), [this, sums] { return std::make_unique<FixedSums>(h.game(), sums); });
        ::testing::AssertionResult opened = ExercisePlay::open(storedLevel, range);
        if (opened) parked = boardY();
        return opened;
    }
    int errors() { return plays("error"); }
    bool boardShown() { return h.md().keyboardGroup.lock()->isVisible; }
    void tapPodium(int k) { ASSERT_TRUE(h.tapNode(s->podium(k))); }
    int wrongPodium() { return s->rightPodium() == 1 ? 2 : 1; }
    // Waits for the lion to land and the board to settle.
    void waitLanded() {
        ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen(); }, 200));
        h.waitMs(650);
        ASSERT_FALSE(guide().moving);
    }
    // "x + y" on a podium.
    SwappingNumbers::Addends shown(int k) {
        SwappingNumbers::Addends p{-1, -1};
        std::sscanf(s->podiumText(k)->text.text.c_str(), "%d + %d", &p.a, &p.b);
        return p;
    }
    // What the podiums show for the current sum.
    void checkPodiums() {
        const int sum = s->sum();
        const SwappingNumbers::Addends start = shown(5), ab = s->addends();
        EXPECT_EQ(start.a, ab.a);
        EXPECT_EQ(start.b, ab.b);
        EXPECT_EQ(ab.a + ab.b, sum);
        if (sum >= 3) {
            EXPECT_GE(ab.b, 1);
            EXPECT_NE(ab.a, ab.b);
        } else {
            EXPECT_EQ(ab.b, 0);
        }
        std::set<int> sums;
        for (int k = 1; k <= SwappingNumbers::kPodiums; ++k) {
            const SwappingNumbers::Addends p = shown(k);
            EXPECT_FLOAT_EQ(s->podiumText(k)->alpha, 1);
            if (k == s->rightPodium()) {
                EXPECT_EQ(p.a, ab.b);
                EXPECT_EQ(p.b, ab.a);
                EXPECT_EQ(s->podiumValue(k), sum);
                continue;
            }
            EXPECT_EQ(s->podiumValue(k), 0);
            EXPECT_NE(p.a, p.b) << s->podiumText(k)->text.text;
            EXPECT_GE(std::min(p.a, p.b), 0);
            EXPECT_NE(p.a + p.b, sum);
            EXPECT_LE(p.a + p.b, 10);
            sums.insert(p.a + p.b);
        }
        EXPECT_EQ(sums.size(), 3u);  // three different sums
    }

    float parked = 0;
};

// A child plays level 1 in range 1: the start podium and a podium after the right choice do
// nothing, one wrong podium, one wrong key, the next attempt 3000 ms after each right key and
// the award once after the eighth.
TEST_F(SwappingPlay, LevelOneByAScriptedPlayer) {
    ASSERT_TRUE(open(1, 1, {1, 2, 7, 10, 4, 9, 5, 8}));
    std::set<int> rightPodiums;
    bool wrongPodiumDone = false, wrongKeyDone = false;
    for (int attempt = 1; attempt <= 8; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        ASSERT_EQ(h.md().numberAttempts, attempt);
        EXPECT_EQ(s->stage(), 1);
        EXPECT_FALSE(h.md().inputAllowed);
        EXPECT_EQ(boardShown(), attempt > 1);  // hidden until the first landing of the visit
        EXPECT_FLOAT_EQ(s->panel()->y, s->panelHiddenY());
        EXPECT_FALSE(s->upperText(4)->isVisible);
        h.waitMs(1550);  // the lion and the texts fade in
        EXPECT_FLOAT_EQ(s->lion()->alpha, 1);
        EXPECT_FLOAT_EQ(s->lion()->x, s->lionHomeX());
        checkPodiums();
        const int sum = s->sum();
        const SwappingNumbers::Addends ab = s->addends();
        EXPECT_EQ(s->upperText(0)->text.text, std::to_string(ab.a));
        EXPECT_EQ(s->upperText(2)->text.text, std::to_string(ab.b));
        EXPECT_EQ(s->lowerText(0)->text.text, std::to_string(ab.b));
        EXPECT_EQ(s->lowerText(2)->text.text, std::to_string(ab.a));

        const int errorsBefore = errors();
        ASSERT_NO_FATAL_FAILURE(tapPodium(5));  // the start podium is no answer
        EXPECT_EQ(errors(), errorsBefore);
        EXPECT_EQ(s->stage(), 1);

        const bool wrongNow = attempt == 3 && !wrongPodiumDone;
        if (wrongNow) {
            wrongPodiumDone = true;
            ASSERT_NO_FATAL_FAILURE(tapPodium(wrongPodium()));
            EXPECT_TRUE(s->redrawTaskList());
            EXPECT_EQ(s->stage(), 1);
            h.waitMs(1600);
            EXPECT_EQ(h.md().numberAttempts, 2);
            EXPECT_EQ(lit(), 1);
            EXPECT_TRUE(h.md().inputAllowed);  // the red spots are over...
            key(sum);                          // ...yet keys wait for the lion
            EXPECT_EQ(lit(), 1);
            EXPECT_EQ(s->sum(), sum);
        }
        const int k = s->rightPodium();
        rightPodiums.insert(k);
        ASSERT_NO_FATAL_FAILURE(tapPodium(k));
        EXPECT_EQ(s->stage(), 2);
        const int errorsNow = errors();
        ASSERT_NO_FATAL_FAILURE(tapPodium(wrongPodium()));  // after the right choice: nothing
        ASSERT_NO_FATAL_FAILURE(tapPodium(k));
        EXPECT_EQ(errors(), errorsNow);
        if (attempt == 2) h.keepShot("scene6_jump.png");

        ASSERT_NO_FATAL_FAILURE(waitLanded());
        // The loader's last step of 0.01 lands a little past the curve's end.
        EXPECT_NEAR(s->lion()->x, kJumpEnd[k - 1].x, 20);
        EXPECT_NEAR(s->lion()->y, kJumpEnd[k - 1].y, 20);
        EXPECT_FLOAT_EQ(s->panel()->y, s->panelShownY());
        EXPECT_FLOAT_EQ(boardY(), parked - 115.5f);  // half the board
        EXPECT_TRUE(boardShown());
        EXPECT_TRUE(h.md().inputAllowed);
        if (attempt == 2) h.keepShot("scene6_panel.png");

        if (attempt == 5 && !wrongKeyDone) {
            wrongKeyDone = true;
            ASSERT_TRUE(pressKey(sum == 10 ? 9 : sum + 1));
            EXPECT_TRUE(s->redrawTaskList());
            ASSERT_TRUE(pressKey(sum));  // during the red spots: nothing
            h.waitMs(1600);
            EXPECT_FLOAT_EQ(boardY(), parked - 115.5f);  // the board stays up
            --attempt;
        }
        if (wrongNow) --attempt;
        const int counted = h.md().numberAttempts;
        ASSERT_TRUE(pressKey(sum));
        if (counted == 8) {
            ASSERT_TRUE(pressKey(sum));  // a second press counts for nothing
        }
        EXPECT_FALSE(h.md().inputAllowed);
        EXPECT_TRUE(s->upperText(4)->isVisible);
        EXPECT_EQ(lit(), counted);
        h.waitMs(2550);
        EXPECT_FLOAT_EQ(boardY(), parked);
        EXPECT_FLOAT_EQ(s->panel()->y, s->panelHiddenY());
        EXPECT_FLOAT_EQ(s->lion()->alpha, 0);
        if (counted < 8) {
            EXPECT_EQ(h.md().numberAttempts, counted);
            h.waitMs(500);  // the re-entry at 3000 ms
        }
    }
    EXPECT_TRUE(h.md().buttyOnScreen);  // the award
    EXPECT_EQ(lit(), 8);
    EXPECT_EQ(errors(), 2);
    h.waitMs(3000);
    EXPECT_EQ(level(6), 2);  // raised once
    EXPECT_EQ(level(7), 1);  // the next exercise unlocked
    EXPECT_GE(rightPodiums.size(), 2u);
}

// In range 2 the board rises in full and its strap toggles all of it; at level 4 the screen
// plays the same. The podiums answer while the guide dialog is open, the keys do not.
// A touch meant for the open dialog answers nothing: the podiums wait like the board's keys.
TEST_F(SwappingPlay, RangeTwoWithTheGuideOpen) {
    ASSERT_TRUE(open(4, 2, {15, 20, 1, 2, 3, 4, 5, 6}));
    h.waitMs(200);
    guide().touchVarod();
    h.waitMs(1500);
    ASSERT_TRUE(h.md().buttyOnScreen);
    const int roars = plays("lion_roa");
    ASSERT_NO_FATAL_FAILURE(tapPodium(s->rightPodium()));
    ASSERT_NO_FATAL_FAILURE(tapPodium(s->rightPodium() % 4 + 1));
    h.waitMs(2000);
    EXPECT_EQ(s->stage(), 1);
    EXPECT_EQ(errors(), 0);
    EXPECT_FLOAT_EQ(s->lion()->x, s->lionHomeX());
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_FALSE(s->answerOpen());
    EXPECT_FALSE(boardShown());
    EXPECT_EQ(plays("lion_roa"), roars);

    for (int f = 0; f < 600 && h.md().buttyOnScreen; ++f) {
        if (!guide().guideBusy) guide().touchVarod();  // the back key, once the guide rests
        h.frames(1);
    }
    ASSERT_FALSE(h.md().buttyOnScreen);
    ASSERT_NO_FATAL_FAILURE(tapPodium(s->rightPodium()));
    EXPECT_EQ(s->stage(), 2);
    ASSERT_TRUE(h.waitForFrames([&] { return s->answerOpen(); }, 200));
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked - 231.f);
    s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = "strap_down"});
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked);
    s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = "strap_up"});
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked - 231.f);
    EXPECT_FALSE(s->redrawTaskList());
    ASSERT_TRUE(pressKey(15));
    EXPECT_EQ(lit(), 1);
    h.waitMs(450);
    EXPECT_FLOAT_EQ(boardY(), parked);
    h.waitMs(2600);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(s->sum(), 20);
    EXPECT_EQ(level(6), 4);
}

}  // namespace
}  // namespace numbolo
