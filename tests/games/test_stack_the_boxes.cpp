// SPDX-License-Identifier: GPL-3.0-or-later
// Stack the Boxes: crate kinds and spark colours, the question panels, and one game step by
// step from the first question to the fill line and the next game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/game.h"
#include "core/off_screen.h"
#include "games/score_overlay.h"
#include "games/stack_the_boxes.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

TEST(StackTheBoxesCrates, KindsComeInOrderAndSparkInTheirColour) {
    struct Row {
        int dealt;
        const char* kind;
        int r, g, b;
    };
    const Row rows[] = {
        {0, "crate1", 255, 140, 0},   {1, "crate2", 255, 0, 0},  {2, "crate3", 255, 193, 37},
        {3, "crate4", 212, 170, 255}, {4, "crate5", 0, 255, 0},  {5, "crate6", 0, 0, 255},
        {6, "crate1", 255, 140, 0},   {13, "crate2", 255, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dealt);
        EXPECT_EQ(crateKind(row.dealt), row.kind);
        const Color c = sparkColour(row.kind);
        EXPECT_NEAR(c.r * 255, row.r, 0.01);
        EXPECT_NEAR(c.g * 255, row.g, 0.01);
        EXPECT_NEAR(c.b * 255, row.b, 0.01);
    }
    const Color other = sparkColour("crate");
    EXPECT_NEAR(other.r, 0.82, 1e-6);
    EXPECT_NEAR(other.b, 1.0, 1e-6);
}

// A scripted child at the crates. Where a crate falls from is set by the script, so that the
// piles come out the same whatever the swing does.
struct BoxPlayer {
    Harness& h;
    StackTheBoxes& game() { return *h.screen<StackTheBoxes>(14); }
    std::string overlay() { return h.overlay(); }
    // Opens the game for the first time and waits until the guide's dialog rests.
    void open() {
        ASSERT_TRUE(h.openGame(14));
        ASSERT_TRUE(h.waitFor([&] { return h.md().buttyOnScreen && !h.game().guide->guideBusy; }));
    }
    int slotWith(bool right) {
        for (int s = 0; s < StackTheBoxes::kChoices; ++s)
            if ((game().buttonValue(s) == game().task().t) == right) return s;
        return -1;
    }
    [[nodiscard]] bool answer(bool right) { return h.tapNode(game().button(slotWith(right))); }
    [[nodiscard]] bool release() { return h.tapNode(game().releaseButton()); }
    // Puts the falling crate n at (x, y), at rest and upright.
    void place(int n, float x, float y) {
        NodePtr crate = game().crate(n);
        crate->x = x, crate->y = y, crate->rotation = 0;
        PhysicsWorld& physics = *h.app().physics;
        physics.setVelocity(physics.bodyOf(crate), 0, 0);
    }
    // Releases the hanging crate, lets it fall from (x, y) at rest, and waits until all is still.
    void dropFrom(float x, float y) {
        const int n = game().crateCount();
        ASSERT_TRUE(game().crateHanging());
        ASSERT_TRUE(release());
        ASSERT_TRUE(game().crateFalling());
        place(n, x, y);
        h.app().physics->setAngularSpeed(h.app().physics->bodyOf(game().crate(n)), 0);
        ASSERT_TRUE(h.waitFor([&] { return !game().crateFalling(); }));
    }
};

// An answer given while the panels still slide in sends them back for good, however early it
// comes; parked, nothing of them shows at the edge, at any window shape.
TEST(StackTheBoxes, AnAnswerDuringTheSlideInParksThePanels) {
    for (Point size : {Point{1200, 800}, Point{1920, 1080}, Point{1000, 800}, Point{2400, 800}})
        for (int answerAfter : {0, 100, 300, 500}) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y << " answer after " << answerAfter << " ms");
            Harness h{HarnessOptions{.width = int(size.x), .height = int(size.y)}};
            BoxPlayer p{h};
            ASSERT_NO_FATAL_FAILURE(p.open());
            h.game().guide->touchVarod();
            ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }));
            StackTheBoxes& g = p.game();
            g.reloadScene();  // a new game: its question slides in now
            h.frames(1);
            h.waitMs(answerAfter);
            ASSERT_TRUE(g.questionOpen());
            ASSERT_TRUE(p.answer(true));
            h.waitMs(1500);
            EXPECT_FLOAT_EQ(g.answerPanel()->x, g.answerPanelHiddenX());
            const float left = h.md().leftX, top = h.md().topY;
            EXPECT_LT(inkBounds(*g.answerPanel()).xMax, left);
            EXPECT_LT(inkBounds(*g.questionPanel()).yMax, top);
        }
}

constexpr float kFloorY = 765 - 103.f / 2;  // a crate's centre on the box's bottom

// One game of crates from the first visit, step by step: each test plays the steps before the
// behaviour it names, then looks at that one.
class StackTheBoxesGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.open());
        bodiesAtStart = h.app().physics->bodyCount();
    }
    StackTheBoxes& g() { return p.game(); }
    int sounds(const std::string& part) { return h.plays(part); }

    // Closes the guide's dialog and waits until her voice has ended and the effects begin.
    void startPlaying() {
        h.game().guide->touchVarod();
        ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }));
        ASSERT_TRUE(h.waitFor([&] { return !h.app().audio->isPlaying(kVoiceChannel); }, 30000));
        h.waitMs(1100);
    }
    // The first right answer: crate 1 hangs while the panels go away.
    void hangTheFirstCrate() {
        ASSERT_NO_FATAL_FAILURE(startPlaying());
        ASSERT_TRUE(p.answer(true));
        h.waitMs(700);
    }
    // Crate 1 dropped at the left, through the fill line; a second tap while it falls.
    void releaseTheFirstCrate() {
        ASSERT_TRUE(p.release());
        ASSERT_TRUE(g().crateFalling());
        p.place(1, 330, 300);
        h.frames(2);
        ASSERT_TRUE(p.release());
    }
    void dropTheFirstCrate() {
        ASSERT_NO_FATAL_FAILURE(hangTheFirstCrate());
        ASSERT_NO_FATAL_FAILURE(releaseTheFirstCrate());
        ASSERT_TRUE(h.waitFor([&] { return !g().crateFalling(); }));
    }
    // Crates 2 to 6 along the bottom, the sixth with eight questions asked.
    void fillTheBottomRow() {
        ASSERT_NO_FATAL_FAILURE(dropTheFirstCrate());
        for (float x : {440.f, 550.f, 660.f, 770.f}) ASSERT_NO_FATAL_FAILURE(p.dropFrom(x, 300));
        ASSERT_EQ(g().crateCount(), 6);
        oldList = g().taskList();
        h.md().numberAttempts = 9;
        ASSERT_NO_FATAL_FAILURE(p.dropFrom(880, 300));
    }
    // The next question answered right: crate 7 hangs.
    void answerTheNextQuestion() {
        ASSERT_TRUE(p.release());  // no crate hangs during a question
        h.waitMs(1100);
        ASSERT_TRUE(p.answer(true));
    }
    // Crate 7 let go just above crate 1, which lies still.
    void releaseTheSeventhOntoTheFirst() {
        ASSERT_TRUE(p.release());
        p.place(7, 330, kFloorY - 103 - 40);
    }
    void vanishTheFirstCrate() {
        ASSERT_NO_FATAL_FAILURE(fillTheBottomRow());
        ASSERT_NO_FATAL_FAILURE(answerTheNextQuestion());
        ASSERT_NO_FATAL_FAILURE(releaseTheSeventhOntoTheFirst());
        NodePtr first = g().crate(1);
        ASSERT_TRUE(h.waitFor([&] { return !first->isVisible; }, 2000));
        h.frames(5);
        ASSERT_TRUE(h.waitFor([&] { return !g().crateFalling(); }));
    }
    // Three crates in a column at the right side, gently.
    void stackThreeAtTheRight() {
        for (int k = 0; k < 3; ++k)
            ASSERT_NO_FATAL_FAILURE(p.dropFrom(965, kFloorY - 103.f * float(k) - 3));
    }
    // A fourth on them rests across the fill line; the game's overlay stands.
    void endTheGameAtTheFillLine() {
        ASSERT_NO_FATAL_FAILURE(vanishTheFirstCrate());
        ASSERT_NO_FATAL_FAILURE(stackThreeAtTheRight());
        ASSERT_NO_FATAL_FAILURE(p.dropFrom(965, kFloorY - 103 * 3 - 3));
        ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }));
        h.waitMs(1000);
    }
    void closeTheOverlay() {
        h.tap(619, 600);
        ASSERT_TRUE(h.waitFor([&] { return p.overlay().empty() && h.md().inputAllowed; }));
    }

    Harness h;
    BoxPlayer p{h};
    size_t bodiesAtStart = 0;
    std::vector<int> oldList;
};

// A new game starts with a question; while the guide speaks it takes no answer.
TEST_F(StackTheBoxesGame, TheQuestionTakesNoAnswerWhileTheGuideSpeaks) {
    EXPECT_TRUE(g().questionOpen());
    EXPECT_EQ(g().crateCount(), 0);
    EXPECT_FALSE(h.md().inputAllowed);
    ASSERT_TRUE(p.answer(true));
    ASSERT_TRUE(p.release());
    EXPECT_EQ(g().crateCount(), 0);
    EXPECT_TRUE(g().questionOpen());
}

// The question: a subtraction, six distinct choices with the answer once, result hidden.
TEST_F(StackTheBoxesGame, AQuestionOffersSixDistinctChoicesWithTheAnswerOnce) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    EXPECT_EQ(g().task().op, '-');
    std::set<int> values;
    for (int s = 0; s < StackTheBoxes::kChoices; ++s) values.insert(g().buttonValue(s));
    EXPECT_EQ(values.size(), 6u);
    EXPECT_TRUE(values.count(g().task().t));
    EXPECT_FLOAT_EQ(g().answerPanel()->x, g().answerPanelShownX());
    EXPECT_FLOAT_EQ(g().questionPanel()->y, 0);
    h.keepShot("s14_question.png");
}

// A right answer hangs crate 1 on the rope and counts it at once; the panels go away.
TEST_F(StackTheBoxesGame, ARightAnswerHangsACrateAndCountsIt) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    const int chimes = sounds("sounds/chimes");
    ASSERT_TRUE(p.answer(true));
    EXPECT_FALSE(g().questionOpen());
    EXPECT_EQ(g().crateCount(), 1);
    EXPECT_EQ(g().score(), 1);
    EXPECT_TRUE(g().crateHanging());
    EXPECT_EQ(g().crateKindOf(1), "crate1");
    EXPECT_GT(sounds("sounds/chimes"), chimes);
    h.waitMs(700);
    EXPECT_FLOAT_EQ(g().answerPanel()->x, g().answerPanelHiddenX());
    EXPECT_LT(g().questionPanel()->y, -40);
    h.keepShot("s14_swing.png");
}

// Crate 1 falls through the fill line and rests below it: the line reads "ended", the game
// goes on. A second tap on the release button while it falls does nothing.
TEST_F(StackTheBoxesGame, ACrateFallsThroughTheFillLineAndTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(hangTheFirstCrate());
    const int knocks = sounds("sounds/collide");
    ASSERT_NO_FATAL_FAILURE(releaseTheFirstCrate());
    EXPECT_EQ(g().crateCount(), 1);
    ASSERT_TRUE(h.waitFor([&] { return !g().crateFalling(); }));
    EXPECT_EQ(g().topContactPhase(), StackTheBoxes::TopPhase::Ended);
    EXPECT_GT(sounds("sounds/collide"), knocks) << "a hard landing on the box knocks";
    EXPECT_NEAR(g().crate(1)->y, kFloorY, 2);
    EXPECT_EQ(g().crateCount(), 2);
    EXPECT_EQ(g().crateKindOf(2), "crate2");
    EXPECT_TRUE(g().crateHanging());
}

// Once the sixth crate rests, the next question comes, here as the first task of a fresh list.
TEST_F(StackTheBoxesGame, TheSixthCrateBringsTheNextQuestion) {
    ASSERT_NO_FATAL_FAILURE(fillTheBottomRow());
    ASSERT_TRUE(g().questionOpen());
    EXPECT_EQ(g().crateCount(), 6);
    EXPECT_FALSE(g().crateHanging());
    EXPECT_NE(g().taskList(), oldList);
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_EQ(g().task().op, '-');
    ASSERT_TRUE(p.release());  // no crate hangs during a question
    EXPECT_FALSE(g().crateFalling());
    h.waitMs(1100);
    ASSERT_TRUE(p.answer(true));
    ASSERT_EQ(g().crateKindOf(7), "crate1");
}

// Crate 7 lands on crate 1, which lies still: the slower one vanishes in sparks.
TEST_F(StackTheBoxesGame, ACrateLandingOnAStillOneVanishesItInSparks) {
    ASSERT_NO_FATAL_FAILURE(fillTheBottomRow());
    ASSERT_NO_FATAL_FAILURE(answerTheNextQuestion());
    NodePtr first = g().crate(1), seventh = g().crate(7);
    const int plops = sounds("sounds/plop");
    ASSERT_NO_FATAL_FAILURE(releaseTheSeventhOntoTheFirst());
    ASSERT_TRUE(h.waitFor([&] { return !first->isVisible; }, 2000));
    EXPECT_FALSE(h.app().physics->isBodyActive(h.app().physics->bodyOf(first)));
    EXPECT_TRUE(seventh->isVisible);
    h.frames(5);
    EXPECT_GT(h.app().particles.particleCount(), 0u);
    EXPECT_GT(sounds("sounds/plop"), plops);
    h.keepShot("s14_sparks.png");
    ASSERT_TRUE(h.waitFor([&] { return !g().crateFalling(); }));
    EXPECT_EQ(g().pendingVanishes(), 0u);
    EXPECT_EQ(g().crateCount(), 8);
}

// A column of four at the right side: gentle drops make no knock, and the fourth crate comes
// to rest across the fill line, which ends the game with the crate counted and a record.
TEST_F(StackTheBoxesGame, ACrateRestingAcrossTheFillLineEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(vanishTheFirstCrate());
    const int quiet = sounds("sounds/collide");
    ASSERT_NO_FATAL_FAILURE(stackThreeAtTheRight());
    EXPECT_EQ(sounds("sounds/collide"), quiet);
    EXPECT_EQ(g().crateCount(), 11);
    EXPECT_EQ(p.overlay(), "");
    ASSERT_NO_FATAL_FAILURE(p.dropFrom(965, kFloorY - 103 * 3 - 3));
    EXPECT_EQ(g().topContactPhase(), StackTheBoxes::TopPhase::Began);
    EXPECT_FALSE(g().crateHanging());
    ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }));
    h.waitMs(1000);
    EXPECT_EQ(g().score(), 11);
    auto* score = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->outcome().record);
    EXPECT_EQ(h.md().highscore->game(14).score, 11);
    h.keepShot("s14_over.png");
}

// Closing the overlay starts a new game at once: every crate of the last one is gone, the
// vanished one too, and a question waits.
TEST_F(StackTheBoxesGame, ClosingTheOverlayStartsAFreshGame) {
    ASSERT_NO_FATAL_FAILURE(endTheGameAtTheFillLine());
    ASSERT_NO_FATAL_FAILURE(closeTheOverlay());
    EXPECT_EQ(g().score(), 0);
    EXPECT_EQ(g().crateCount(), 0);
    EXPECT_EQ(g().crate(1), nullptr);
    EXPECT_FALSE(h.md().buttyOnScreen);
    const NodePtr view = h.app().scenes->scene("scene14")->view;
    // The six placeholders are named crate1 to crate6 as well; crates 7 to 11 of the last game
    // would show that the deal's crates are still there.
    std::function<int(const NodePtr&)> crates = [&](const NodePtr& n) {
        int c = 0;
        for (int k = 7; k <= 11; ++k) c += n->name == "crate" + std::to_string(k);
        for (const NodePtr& child : n->children()) c += crates(child);
        return c;
    };
    EXPECT_EQ(crates(view), 0);
    EXPECT_EQ(h.app().physics->bodyCount(), bodiesAtStart);
    EXPECT_TRUE(g().questionOpen());
}

// A wrong first answer ends the game with score 0; the record stands.
TEST_F(StackTheBoxesGame, AWrongFirstAnswerEndsTheGameAndTheRecordStands) {
    ASSERT_NO_FATAL_FAILURE(endTheGameAtTheFillLine());
    ASSERT_NO_FATAL_FAILURE(closeTheOverlay());
    h.waitMs(1100);
    ASSERT_TRUE(p.answer(false));
    EXPECT_FALSE(g().questionOpen());
    EXPECT_FALSE(g().crateHanging());
    ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }));
    h.waitMs(1000);
    auto* score = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->outcome().record);
    EXPECT_EQ(g().score(), 0);
    EXPECT_EQ(h.md().highscore->game(14).score, 11);
}

}  // namespace
}  // namespace numbolo
