// SPDX-License-Identifier: GPL-3.0-or-later
// "Comparing Numbers" played in the real game on the virtual clock: the numbers and crate sizes
// of each attempt, hats dragged, snapped and judged, a wrong hat, the gates, and whole levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/comparing_numbers.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

TEST(Comparing, RightHatAndCrateSizes) {
    struct Row {
        int level, left, right;
        const char* hat;
        int layout;  // 1 both big, 2 left big, 3 right big, 0 random
    };
    for (Row r : {Row{1, 3, 8, "lower", 3}, Row{1, 9, 2, "higher", 2}, Row{1, 5, 5, "equal", 1},
                  Row{2, 3, 8, "lower", 1}, Row{2, 20, 19, "higher", 1}, Row{2, 7, 7, "equal", 1},
                  Row{3, 9, 2, "higher", 0}, Row{4, 4, 4, "equal", 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "level " << r.level << ": " << r.left << " : " << r.right);
        EXPECT_STREQ(ComparingNumbers::rightHat(r.left, r.right), r.hat);
        EXPECT_EQ(ComparingNumbers::layoutFor(r.level, r.left, r.right), r.layout);
    }
}

// A child playing "Comparing Numbers" from the menu's third card.
class ComparingPlay : public ExercisePlay<ComparingNumbers, 3> {
  protected:
    std::string rightHat() { return ComparingNumbers::rightHat(s->leftNumber(), s->rightNumber()); }
    std::string wrongHat() { return rightHat() == "equal" ? "higher" : "equal"; }
    // Drags a hat by its middle to (x, y) and lets go.
    void dragHat(const std::string& name, float x, float y) {
        NodePtr g = s->hat(name);
        ASSERT_TRUE(g);
        h.drag(g->x, g->y, x, y, 150);
    }
    // Drops a hat on the clown's head and waits out its glide.
    void giveHat(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(dragHat(name, ComparingNumbers::kDropX, ComparingNumbers::kDropY));
        h.waitMs(250);
    }
    // The right hat, then the wait for the next attempt (or the award).
    void right() {
        const int before = h.md().numberAttempts;
        ASSERT_NO_FATAL_FAILURE(giveHat(rightHat()));
        ASSERT_TRUE(waitPastAttempt(before, 300));
    }
    void wrong() {
        ASSERT_NO_FATAL_FAILURE(giveHat(wrongHat()));
        h.waitMs(1600);  // the hat home, the red spots gone
    }
    // Waits until the guide rests (her flight to or from the dialog is over).
    void settle() {
        h.frames(1);
        ASSERT_TRUE(h.waitForFrames([&] { return !guide().guideBusy; }, 600));
    }
    bool shown(const LevelObjectPtr& o) { return o && o->view && o->view->isVisible; }
    // What the crates show: the visible crate on each side and the numbers they carry.
    void expectCrates(int storedLevel) {
        const bool leftBig = shown(s->crate("crate_left_big"));
        const bool rightBig = shown(s->crate("crate_right_big"));
        EXPECT_NE(leftBig, shown(s->crate("crate_left")));  // one crate a side
        EXPECT_NE(rightBig, shown(s->crate("crate_right")));
        const int l = s->leftNumber(), r = s->rightNumber();
        EXPECT_EQ(s->textLeft()->view->text.text, std::to_string(l));
        EXPECT_EQ(s->textRight()->view->text.text, std::to_string(r));
        if (storedLevel == 1) {
            EXPECT_EQ(leftBig, l >= r);
            EXPECT_EQ(rightBig, r >= l);
        } else if (storedLevel == 2) {
            EXPECT_TRUE(leftBig && rightBig);
        }
    }
};

// A whole level by the numbers, in both ranges: the numbers come from the two lists with one
// attempt made equal, the crates by level, hats dropped while the crates still swing in, the
// award once and the level raised (4 stays 4).
class ComparingLevel : public ComparingPlay,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ComparingLevel, PlaysTheLevelAndRaisesIt) {
    const auto [stored, range] = GetParam();
    ASSERT_TRUE(open(stored, range));
    const int max = range == 2 ? 20 : 10;
    const std::vector<int> leftList = s->leftList(), rightList = s->rightList();
    ASSERT_EQ(leftList.size(), 8u);
    ASSERT_EQ(rightList.size(), 8u);
    EXPECT_NE(leftList, rightList);
    for (int v : leftList) EXPECT_TRUE(v >= 1 && v <= max);
    for (int v : rightList) EXPECT_TRUE(v >= 1 && v <= max);
    for (int a = 1; a <= 8; ++a) {
        SCOPED_TRACE(testing::Message() << "attempt " << a);
        ASSERT_EQ(h.md().numberAttempts, a);
        EXPECT_EQ(s->rightNumber(), rightList[size_t(a - 1)]);
        EXPECT_EQ(s->leftNumber(),
                  a == s->equalAttempt() ? s->rightNumber() : leftList[size_t(a - 1)]);
        expectCrates(stored);
        EXPECT_TRUE(s->textLeft()->view->x < 300);  // still swinging in
        ASSERT_NO_FATAL_FAILURE(right());
        EXPECT_EQ(lit(), a);
    }
    EXPECT_TRUE(h.md().buttyOnScreen);  // the award
    h.waitMs(3000);
    EXPECT_EQ(level(3), std::min(stored + 1, 4));
    EXPECT_GE(level(4), 1);  // "Breaking up Numbers" unlocked
    // Closing the award begins the next level with new lists.
    guide().touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(lit(), 0);
    EXPECT_NE(s->leftList(), leftList);
}
INSTANTIATE_TEST_SUITE_P(LevelsAndRanges, ComparingLevel,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1},
                                           std::pair{4, 2}));

// The right hat: it stays on the head and turns once, the crates and numbers fade and are
// hidden, and the next attempt sends every hat home.
TEST_F(ComparingPlay, RightHatSpinsAndCratesFade) {
    ASSERT_TRUE(open());
    h.waitMs(2000);  // the crates have landed
    const std::string name = rightHat();
    const LevelObjectPtr leftCrate =
        shown(s->crate("crate_left_big")) ? s->crate("crate_left_big") : s->crate("crate_left");
    ASSERT_NO_FATAL_FAILURE(giveHat(name));
    NodePtr hat = s->hat(name);
    EXPECT_FLOAT_EQ(hat->x, ComparingNumbers::kSeatX);
    EXPECT_FLOAT_EQ(hat->y, ComparingNumbers::kSeatY);
    EXPECT_FALSE(s->hatsTouchable());
    // Over the next 2.5 seconds the hat turns once and back; crates and numbers fade out.
    float top = 0, leftAlpha = 1;
    for (int f = 0; f < 140; ++f) {
        h.frames(1);
        top = std::max(top, hat->rotation);
        leftAlpha = std::min(leftAlpha, leftCrate->view->alpha);
    }
    EXPECT_GT(top, 350);
    EXPECT_FLOAT_EQ(hat->rotation, 0);
    EXPECT_LT(leftAlpha, 0.5f);
    EXPECT_FALSE(leftCrate->view->isVisible);
    EXPECT_FALSE(s->textLeft()->view->isVisible);
    EXPECT_FLOAT_EQ(leftCrate->view->alpha, 1);
    EXPECT_EQ(h.md().numberAttempts, 1);
    h.waitMs(500);
    ASSERT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(lit(), 1);
    EXPECT_TRUE(s->hatsTouchable());
    h.waitMs(1100);
    EXPECT_FLOAT_EQ(hat->x, s->origX(name));
    EXPECT_FLOAT_EQ(hat->y, s->origY(name));
    EXPECT_FLOAT_EQ(hat->rotation, 0);
}

// A wrong hat: the same crates and numbers stay, the hat goes home, the hats wait for the red
// spots; the right one then lights one spot fewer and the next attempt draws new lists.
TEST_F(ComparingPlay, WrongHatGoesHomeAndCostsASpot) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(right());
    ASSERT_NO_FATAL_FAILURE(right());
    ASSERT_EQ(h.md().numberAttempts, 3);
    const int l = s->leftNumber(), r = s->rightNumber();
    const std::vector<int> leftList = s->leftList();
    const std::string name = wrongHat();
    const int errors = plays("error");
    ASSERT_NO_FATAL_FAILURE(giveHat(name));
    EXPECT_EQ(plays("error") - errors, 1);
    EXPECT_TRUE(s->redrawTaskList());
    h.waitMs(1000);  // home, but the red spots still show
    NodePtr hat = s->hat(name);
    EXPECT_FLOAT_EQ(hat->x, s->origX(name));
    EXPECT_FLOAT_EQ(hat->y, s->origY(name));
    ASSERT_NO_FATAL_FAILURE(dragHat(name, 500, 500));
    EXPECT_FLOAT_EQ(hat->x, s->origX(name));  // cannot be moved yet
    h.waitMs(400);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(s->leftNumber(), l);
    EXPECT_EQ(s->rightNumber(), r);
    EXPECT_TRUE(shown(s->textLeft()));
    ASSERT_NO_FATAL_FAILURE(right());
    EXPECT_EQ(h.md().numberAttempts, 3);
    EXPECT_EQ(lit(), 2);
    EXPECT_NE(s->leftList(), leftList);
}

// Equal numbers: only "=" is right, and at levels 1 and 2 both crates are big.
TEST_F(ComparingPlay, EqualAttemptTakesOnlyTheEqualHat) {
    ASSERT_TRUE(open());
    while (h.md().numberAttempts < s->equalAttempt()) right();
    ASSERT_EQ(h.md().numberAttempts, s->equalAttempt());
    const int attempt = h.md().numberAttempts;
    EXPECT_EQ(s->leftNumber(), s->rightNumber());
    EXPECT_TRUE(shown(s->crate("crate_left_big")) && shown(s->crate("crate_right_big")));
    ASSERT_NO_FATAL_FAILURE(giveHat("higher"));
    EXPECT_TRUE(s->redrawTaskList());
    h.waitMs(1600);
    ASSERT_NO_FATAL_FAILURE(giveHat("lower"));
    EXPECT_TRUE(s->redrawTaskList());
    h.waitMs(1600);
    const int before = lit();
    ASSERT_NO_FATAL_FAILURE(right());
    EXPECT_EQ(lit(), before + 1);
    EXPECT_EQ(h.md().numberAttempts, std::max(attempt - 2, 1) + 1);
}

// Let go far from the head, a hat stays and can be dragged again; near the head it snaps at
// once, with the finger still down, and the rest of that touch does nothing.
TEST_F(ComparingPlay, HatsStayWhereLetGoAndSnapNearTheHead) {
    ASSERT_TRUE(open());
    NodePtr hat = s->hat("lower");
    ASSERT_NO_FATAL_FAILURE(dragHat("lower", 1000, 600));  // far from the head all the way
    EXPECT_FLOAT_EQ(hat->x, 1000);
    EXPECT_FLOAT_EQ(hat->y, 600);
    EXPECT_TRUE(s->hatsTouchable());
    EXPECT_FALSE(s->redrawTaskList());
    ASSERT_NO_FATAL_FAILURE(dragHat("lower", 900, 400));
    EXPECT_FLOAT_EQ(hat->x, 900);

    // Just outside the snap circle, then just inside it.
    const std::string name = rightHat();
    NodePtr g = s->hat(name);
    h.press(g->x, g->y);
    h.frames(1);
    h.move(ComparingNumbers::kDropX + 101, ComparingNumbers::kDropY);
    h.frames(1);
    EXPECT_TRUE(s->hatsTouchable());
    h.move(ComparingNumbers::kDropX + 99, ComparingNumbers::kDropY);
    h.frames(1);
    EXPECT_FALSE(s->hatsTouchable());
    h.move(100, 700);
    h.frames(14);
    EXPECT_FLOAT_EQ(g->x, ComparingNumbers::kSeatX);
    EXPECT_FLOAT_EQ(g->y, ComparingNumbers::kSeatY);
    h.release(100, 700);
    h.waitMs(2600);
    ASSERT_EQ(h.md().numberAttempts, 2);
    h.waitMs(1100);  // every hat home again, the one let go far off too
    EXPECT_FLOAT_EQ(hat->x, s->origX("lower"));
    EXPECT_FLOAT_EQ(hat->y, s->origY("lower"));
}

// While the guide dialog is open the hats stand still; while a snapped hat glides, the guide
// cannot be opened, so the last hat of a level always ends in the award.
TEST_F(ComparingPlay, GuideAndHatsKeepOutOfEachOther) {
    ASSERT_TRUE(open());
    guide().touchVarod();
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(h.md().buttyOnScreen);
    NodePtr hat = s->hat("equal");
    ASSERT_NO_FATAL_FAILURE(dragHat("equal", 300, 600));
    EXPECT_FLOAT_EQ(hat->x, s->origX("equal"));
    guide().touchVarod();
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_FALSE(h.md().buttyOnScreen);

    while (h.md().numberAttempts < 8) right();
    ASSERT_NO_FATAL_FAILURE(
        dragHat(rightHat(), ComparingNumbers::kDropX, ComparingNumbers::kDropY));
    guide().touchVarod();  // during the glide: nothing
    h.frames(2);
    EXPECT_EQ(level(3), 1);
    h.waitMs(2700);
    EXPECT_TRUE(h.md().buttyOnScreen);
    h.waitMs(2000);
    EXPECT_EQ(level(3), 2);
}

}  // namespace
}  // namespace numbolo
