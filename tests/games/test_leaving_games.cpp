// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a mini-game at any moment gives back all it held.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/juggling_balls.h"
#include "games/shell_game.h"
#include "games/stack_the_boxes.h"
#include "games/trampoline_ball.h"
#include "harness/harness.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

// One run at a single mini-game, handed to the reach step of a moment. It borrows the harness and
// looks the scene up by name on each call, so it keeps no pointer to a game that has been left.
struct Visit {
    Harness& h;
    std::string game;

    SceneManager& scenes() { return *h.app().scenes; }
    std::string current() { return h.current(); }
    std::string overlay() { return h.overlay(); }
    template <class G>
    G& as() {
        // The cast result is dereferenced at once, so G must be the class registered under this
        // scene name and the scene must already exist.
        return *dynamic_cast<G*>(scenes().scene(game));
    }
    // A ball (or crate) put down somewhere, at rest, so that it falls from there.
    void drop(const NodePtr& body, float x, float y) {
        PhysicsWorld& physics = *h.app().physics;
        body->x = x, body->y = y;
        // Without this a ball already in flight would carry its old speed on from the new place.
        physics.setVelocity(physics.bodyOf(body), 0, 0);
    }
    bool gameOverShown() {
        // Returns as soon as the overlay is the open one, which may be while it still zooms in.
        // Callers add their own wait: 200 ms to leave mid-zoom, 1200 ms to find it standing.
        return h.waitFor([&] { return overlay() == "scene_score"; }, 60000);
    }
};

// What a screen holds of the shared services that a game must give back when it is left.
struct Held {
    // The defaulted comparison covers every member, so a new count joins the check by itself but
    // must also be filled in held() and printed below.
    size_t bodies = 0, tweens = 0, particles = 0;
    int playingChannels = 0;
    bool operator==(const Held&) const = default;
};
Held held(Harness& h) {
    Held c{h.app().physics->bodyCount(), h.app().tweens.count(), h.app().particles.particleCount()};
    for (int ch = 1; ch <= kChannelCount; ++ch) c.playingChannels += h.app().audio->isPlaying(ch);
    return c;
}
std::ostream& operator<<(std::ostream& o, const Held& c) {
    return o << "{bodies " << c.bodies << ", tweens " << c.tweens << ", particles " << c.particles
             << ", playing " << c.playingChannels << "}";
}

enum class Leave {
    BackKey,        // the back key opens the guide dialog, her back bubble leads back
    OverlayBubble,  // the score overlay's back bubble
    Now,            // the back bubble's own switch, at a moment no bubble can be touched
};

// The way of leaving has to fit the state that reach ends in: OverlayBubble needs the overlay
// open, BackKey a game still in play. reach returns void because the ASSERT macros need that.
struct Moment {
    const char* game;
    const char* what;
    std::function<void(Visit&)> reach;
    Leave leave;
};

const Moment kMoments[] = {
    {"scene10", "a ball falls", [](Visit& v) { v.h.waitMs(300); }, Leave::BackKey},
    {"scene10", "the overlay zooms in",
     [](Visit& v) {
         // The trampoline rests at x 600, so a ball let go at x 150 misses it and the game ends.
         v.drop(v.as<JugglingBalls>().ball(0), 150, 600);
         ASSERT_TRUE(v.h.waitFor([&] { return v.overlay() == "scene_score"; }));
         v.h.waitMs(300);
     },
     Leave::Now},
    {"scene10", "the overlay is shown",
     [](Visit& v) {
         v.drop(v.as<JugglingBalls>().ball(0), 150, 600);
         v.gameOverShown();
         v.h.waitMs(1200);
     },
     Leave::OverlayBubble},
    {"scene11", "the waves fly in", [](Visit& v) { v.h.waitMs(2500); }, Leave::BackKey},
    {"scene11", "the overlay zooms in",
     [](Visit& v) {
         // Nothing is played here; the game runs to its end untouched, within the 60 seconds
         // allowed.
         v.gameOverShown();
         v.h.waitMs(200);
     },
     Leave::Now},
    {"scene12", "a ball flies", [](Visit& v) { v.h.waitMs(1500); }, Leave::BackKey},
    {"scene12", "the overlay is shown",
     [](Visit& v) {
         v.drop(v.as<TrampolineBall>().ball(1), 900, 600);
         v.gameOverShown();
         v.h.waitMs(1200);
     },
     Leave::OverlayBubble},
    {"scene13", "the hats rise", [](Visit& v) { v.h.waitMs(900); }, Leave::Now},
    {"scene13", "the hats swap", [](Visit& v) { v.h.waitMs(7200); }, Leave::BackKey},
    {"scene13", "a wrong hat's overlay zooms in",
     [](Visit& v) {
         ShellGame& g = v.as<ShellGame>();
         ASSERT_TRUE(v.h.waitFor([&] { return g.tapsOpen(); }));
         // Taps the first hat whose number is not the task's result and stops: if hat 0 holds t,
         // hat 1 is tapped.
         for (int i = 0; i < 3; ++i)
             if (g.hatNumber(i) != g.task().t) {
                 ASSERT_TRUE(v.h.tapNode(g.hat(i)));
                 break;
             }
         ASSERT_TRUE(v.h.waitFor([&] { return v.overlay() == "scene_score"; }));
         v.h.waitMs(100);
     },
     Leave::Now},
    {"scene14", "the question slides in",
     [](Visit& v) {
         // Starts the scene over with the first dialog already behind it, so 300 ms later the
         // question is still on its way in.
         v.as<StackTheBoxes>().reloadScene();
         v.h.waitMs(300);
     },
     Leave::Now},
    {"scene14", "a crate falls",
     [](Visit& v) {
         StackTheBoxes& g = v.as<StackTheBoxes>();
         // No break is needed, as just one button carries t. The wrong-answer case below must stop
         // after its first match, since several buttons can differ from t.
         for (int s = 0; s < StackTheBoxes::kChoices; ++s)
             if (g.buttonValue(s) == g.task().t) {
                 ASSERT_TRUE(v.h.tapNode(g.button(s)));
             }
         v.h.waitMs(500);
         ASSERT_TRUE(v.h.tapNode(g.releaseButton()));
         v.h.waitMs(150);
     },
     Leave::BackKey},
    {"scene14", "a wrong answer's overlay zooms in",
     [](Visit& v) {
         StackTheBoxes& g = v.as<StackTheBoxes>();
         for (int s = 0; s < StackTheBoxes::kChoices; ++s)
             if (g.buttonValue(s) != g.task().t) {
                 ASSERT_TRUE(v.h.tapNode(g.button(s)));
                 break;
             }
         ASSERT_TRUE(v.h.waitFor([&] { return v.overlay() == "scene_score"; }));
         v.h.waitMs(400);
     },
     Leave::Now},
};

// Leaving a game at any moment gives back every body, tween, particle and sound it held, and
// nothing of it acts on the menu afterwards: no sound, no overlay, no message.
TEST(LeavingAGame, AtAnyMomentLeavesNothingBehind) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(testing::Message() << m.game << ": left while " << m.what);
        Harness h;
        for (int r = 1; r <= 2; ++r)
            for (int e = 1; e <= 8; ++e)
                h.md().autoStore->player(1).rangeRecord(r).exercise(e).level = 3;
        h.waitMs(7000);
        Visit v{h, m.game};
        h.md().whichMenu = "menu2";
        v.scenes().switchScene("sceneMenu");
        ASSERT_TRUE(h.waitFor([&] { return v.current() == "sceneMenu"; }));
        // A voice still speaking would be counted in the baseline, 1 channel here against 0 at the
        // end, and fail the comparison.
        ASSERT_TRUE(h.waitFor([&] { return !h.app().audio->isPlaying(kVoiceChannel); }, 30000));
        h.waitMs(1000);
        const Held onTheMenu = held(h);

        v.scenes().switchScene(m.game, SceneEffect::Dissolve, 800);
        ASSERT_TRUE(h.waitFor([&] {
            return v.current() == m.game && h.md().buttyOnScreen && !h.game().guide->guideBusy;
        }));
        h.game().guide->touchVarod();  // the first visit's dialog: play begins
        ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }));
        m.reach(v);

        switch (m.leave) {
            case Leave::BackKey:
                h.back();
                h.waitMs(1100);
                // The game's view and the overlay's view each have a bubble_back, so the search
                // starts in the view that is meant.
                ASSERT_TRUE(h.tapNode(findNode(v.scenes().scene(m.game)->view, "bubble_back")));
                break;
            case Leave::OverlayBubble:
                ASSERT_EQ(v.overlay(), "scene_score");
                ASSERT_TRUE(
                    h.tapNode(findNode(v.scenes().scene("scene_score")->view, "bubble_back")));
                break;
            case Leave::Now:
                v.scenes().switchScene(h.md().backScene, SceneEffect::Dissolve, 800);
                break;
        }
        // The menu can be current while the old scene still dissolves. Waiting for the game's view
        // to go as well keeps the counts below from including what a scene on its way out still
        // holds.
        ASSERT_TRUE(h.waitFor([&] {
            return v.current() == "sceneMenu" && !v.scenes().scene(m.game)->view;
        })) << "left for "
            << v.current();
        // One second lets the sounds of the switch itself start before the log is measured. The
        // ten seconds after it give a late timer or tween time to show itself: any play would
        // lengthen the log.
        h.waitMs(1000);
        const size_t soundsThen = h.app().audio->playLog().size();
        h.waitMs(10000);
        EXPECT_EQ(held(h), onTheMenu);
        EXPECT_EQ(h.app().audio->playLog().size(), soundsThen) << "a sound after leaving";
        EXPECT_EQ(v.current(), "sceneMenu");
        EXPECT_EQ(v.overlay(), "");
        EXPECT_FALSE(messageBoxOpen(h.app()));
        EXPECT_FALSE(h.app().scenes->scene("scene_score")->view);
    }
}

}  // namespace
}  // namespace numbolo
