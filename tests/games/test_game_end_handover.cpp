// SPDX-License-Identifier: GPL-3.0-or-later
// A child's press right as a mini-game ends: the back key or a touch on the guide, in the
// frames around the game's call for its score overlay or while the overlay zooms in. Exactly
// one of the guide's dialog and the overlay takes charge, and the child gets on from it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "games/juggling_balls.h"
#include "games/mini_game.h"
#include "games/shell_game.h"
#include "games/stack_the_boxes.h"
#include "games/trampoline_ball.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

constexpr int kZoomFrames = 48;         // the overlay's 800 ms zoom
constexpr double kTakeChargeMs = 3000;  // a dialog fully open, or an overlay shown
constexpr double kAnswerMs = 3000;      // from the child's tap to the next screen or game
constexpr int kEndFramesMax = 60 * 60;  // scene11 ends by itself when nobody plays

// Ends a game in play, or starts what ends it, between two frames (the shell game first
// plays until its hats take taps).
using EndAction = std::function<void(Harness&, Scene&)>;

void dropBall(Harness& h, const NodePtr& ball, float x, float y) {
    PhysicsWorld& physics = *h.app().physics;
    ball->x = x, ball->y = y;
    physics.setVelocity(physics.bodyOf(ball), 0, 0);
}

// A tap delivered between two frames.
void tapCentre(Harness& h, const NodePtr& n) {
    const Bounds b = n->contentBounds();
    h.press((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    h.release((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

struct Ending {
    const char* game;
    EndAction end;
};

const Ending kEndings[] = {
    {"scene10",
     [](Harness& h, Scene& s) { dropBall(h, dynamic_cast<JugglingBalls&>(s).ball(0), 150, 600); }},
    {"scene11", [](Harness&, Scene&) {}},  // the right one passes the butterfly
    {"scene12",
     [](Harness& h, Scene& s) { dropBall(h, dynamic_cast<TrampolineBall&>(s).ball(1), 900, 600); }},
    {"scene13",
     [](Harness& h, Scene& s) {
         ShellGame& g = dynamic_cast<ShellGame&>(s);
         for (int ms = 0; ms < 30000 && !g.tapsOpen(); ms += 50) h.waitMs(50);
         for (int i = 0; i < 3; ++i)
             if (g.hatNumber(i) != g.task().t) return tapCentre(h, g.hat(i));
     }},
    {"scene14",
     [](Harness& h, Scene& s) {
         StackTheBoxes& g = dynamic_cast<StackTheBoxes&>(s);
         for (int i = 0; i < StackTheBoxes::kChoices; ++i)
             if (g.buttonValue(i) != g.task().t) return tapCentre(h, g.button(i));
     }},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.game;
}

enum class Press { BackKey, GuideTouch };
constexpr int kLead = 3;  // frames of play before the end, so that a press can come first

// One visit to a game: play begins, and after kLead frames the game is brought to its end.
class EndingGame {
  public:
    explicit EndingGame(const Ending& ending) : ending_(ending) {
        h_.waitMs(7000);  // past the splash
        scenes().switchScene(ending.game);
        const auto settle = [&](const std::function<bool()>& done) {
            for (int n = 0; n < 1200 && !done(); ++n) h_.frames(1);
        };
        settle(
            [&] { return current() == ending.game && md().buttyOnScreen && !guide().guideBusy; });
        guide().touchVarod();  // the first visit's dialog closes: play begins
        settle([&] { return md().inputAllowed; });
    }

    Harness& h() { return h_; }
    MyData& md() { return h_.md(); }
    Guide& guide() { return *h_.game().guide; }
    SceneManager& scenes() { return *h_.app().scenes; }
    MiniGame& game() { return *dynamic_cast<MiniGame*>(scenes().scene(ending_.game)); }
    std::string current() { return scenes().sceneNameOf(SceneSlot::Current); }
    bool overlayOut() { return scenes().sceneNameOf(SceneSlot::Overlay) == "scene_score"; }
    bool dialogOut() { return md().buttyOnScreen || guide().guideBusy; }

    bool waitFor(const std::function<bool()>& done, double maxMs) {
        for (double ms = 0; ms < maxMs && !done(); ms += 1000.0 / 60) step();
        return done();
    }
    void frames(int n) {
        while (n-- > 0) step();
    }

    // Plays on to the moment the game has called for its overlay, and returns how many frames
    // that took: the overlay is on its way in the next one.
    int playToTheCall() {
        while (!overlayOut() && played_ < kEndFramesMax) step();
        return played_ - 1;
    }

    // Plays `n` frames and presses (just after the end, when that comes at the same moment).
    void playWithPress(int n, Press what) {
        frames(n);
        endAtItsMoment();
        ASSERT_NO_FATAL_FAILURE(press(what));
    }

    // Between two frames, as the device delivers it.
    void press(Press what) {
        if (what == Press::BackKey) {
            h_.app().key("back", "down");
            h_.app().key("back", "up");
            return;
        }
        NodePtr g = guide().guide().group.lock();
        ASSERT_TRUE(g);
        h_.press(g->x, g->y);
        h_.release(g->x, g->y);
    }

    // Never the two at once, and one of them before long.
    void expectOneInCharge() {
        for (double ms = 0; ms < kTakeChargeMs; ms += 1000.0 / 60) {
            ASSERT_FALSE(overlayOut() && dialogOut())
                << "the dialog and the overlay are both out " << ms << " ms after the press";
            step();
        }
        ASSERT_TRUE(overlayOut() != dialogOut()) << "nothing took charge";
    }

    // The child taps what is in charge and gets on: a new game, or back to the menu.
    void expectTheChildGetsOn() {
        if (overlayOut()) {
            ASSERT_TRUE(waitFor([&] { return !md().activeScene; }, kTakeChargeMs));
            tapCentre(h_, findNode(scenes().scene("scene_score")->view, "board"));
            ASSERT_TRUE(waitFor([&] { return !overlayOut() && !md().activeScene; }, kAnswerMs))
                << "the overlay did not answer its board";
            EXPECT_EQ(current(), ending_.game);
            EXPECT_TRUE(md().inputAllowed);
            EXPECT_FALSE(md().buttyOnScreen);
            return;
        }
        NodePtr bubble = guide().guide().backBubble.lock();
        ASSERT_TRUE(bubble);
        ASSERT_TRUE(
            waitFor([&] { return bubble->isVisible && !guide().guideBusy; }, kTakeChargeMs));
        tapCentre(h_, bubble);
        ASSERT_TRUE(waitFor([&] { return current() == "sceneMenu"; }, kAnswerMs))
            << "the guide's back bubble did not answer";
        EXPECT_FALSE(overlayOut());
    }

  private:
    void endAtItsMoment() {
        if (played_ != kLead || ended_) return;
        ended_ = true;
        ending_.end(h_, *scenes().scene(ending_.game));
    }
    void step() {
        endAtItsMoment();
        h_.frames(1);
        ++played_;
    }

    Harness h_;
    const Ending& ending_;
    int played_ = 0;  // frames since play began
    bool ended_ = false;
};

const char* pressName(Press what) {
    return what == Press::BackKey ? "back key" : "guide touch";
}

class GameEndHandover : public ::testing::TestWithParam<Ending> {};

TEST_P(GameEndHandover, APressAroundTheEndLeavesOneInChargeAndTheChildGetsOn) {
    const Ending& ending = GetParam();
    // The play is the same on every run: one seed, the virtual clock.
    const int call = EndingGame(ending).playToTheCall();
    ASSERT_GE(call, kLead);
    for (int offset : {-2, -1, 0, 1, 2, kZoomFrames / 2, kZoomFrames - 1}) {
        for (Press what : {Press::BackKey, Press::GuideTouch}) {
            SCOPED_TRACE(testing::Message() << ending.game << ": " << pressName(what) << " "
                                            << offset << " frames after the overlay's call");
            EndingGame run(ending);
            ASSERT_NO_FATAL_FAILURE(run.playWithPress(call + offset, what));
            ASSERT_NO_FATAL_FAILURE(run.expectOneInCharge());
            ASSERT_NO_FATAL_FAILURE(run.expectTheChildGetsOn());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameEndHandover, ::testing::ValuesIn(kEndings),
                         [](const auto& ending) { return std::string(ending.param.game); });

// A back key as the last ball lands opens the dialog, and the overlay waits for the guide.
// The child sends her home; a press around the frame she arrives finds the overlay taking over.
TEST(GameEndHandoverAfterTheDialog, APressAsTheGuideComesHomeLeavesOneInCharge) {
    const Ending& juggling = kEndings[0];
    const int call = EndingGame(juggling).playToTheCall();
    const auto toTheHeldOverlay = [&](EndingGame& run) {
        ASSERT_NO_FATAL_FAILURE(run.playWithPress(call - 1, Press::BackKey));
        ASSERT_TRUE(run.waitFor([&] { return run.game().overlayPending(); }, 100));
        ASSERT_TRUE(run.waitFor([&] { return !run.guide().guideBusy; }, kTakeChargeMs));
        ASSERT_NO_FATAL_FAILURE(run.press(Press::BackKey));  // the dialog closes
    };
    int home = 0;
    {
        EndingGame run(juggling);
        ASSERT_NO_FATAL_FAILURE(toTheHeldOverlay(run));
        for (; run.dialogOut() && home < 300; ++home) run.frames(1);
        ASSERT_LT(home, 300) << "the guide did not come home";
    }
    for (int offset : {-1, 0, 1}) {
        for (Press what : {Press::BackKey, Press::GuideTouch}) {
            SCOPED_TRACE(testing::Message()
                         << pressName(what) << " " << offset << " frames after the guide is home");
            EndingGame run(juggling);
            ASSERT_NO_FATAL_FAILURE(toTheHeldOverlay(run));
            run.frames(home + offset);
            ASSERT_NO_FATAL_FAILURE(run.press(what));
            ASSERT_NO_FATAL_FAILURE(run.expectOneInCharge());
            ASSERT_NO_FATAL_FAILURE(run.expectTheChildGetsOn());
        }
    }
}

}  // namespace
}  // namespace numbolo
