// SPDX-License-Identifier: GPL-3.0-or-later
// Juggling Balls: when balls join, a game played to its end and restarted, and the trampoline
// on a wide screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/game.h"
#include "games/juggling_balls.h"
#include "games/score_overlay.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// A child at the juggling game: holds the trampoline and keeps it under the next ball to land.
struct Juggler {
    Harness& h;
    bool holding = false;
    JugglingBalls& game() { return *h.screen<JugglingBalls>(10); }
    std::string overlay() { return h.overlay(); }
    PhysicsWorld& physics() { return *h.app().physics; }

    void open() {
        ASSERT_TRUE(h.openGame(10));
        ASSERT_EQ(h.current(), "scene10");
    }
    // The first visit: the guide's dialog opens; close it as a child would.
    void closeDialog() {
        ASSERT_TRUE(h.waitFor([&] { return h.md().buttyOnScreen && !h.game().guide->guideBusy; }));
        h.game().guide->touchVarod();
        ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }));
    }
    // The visible ball falling lowest, else the lowest one.
    NodePtr nextBall() {
        NodePtr best;
        float bestY = -1e9f;
        for (int i = 0; i < JugglingBalls::kMaxBalls; ++i) {
            NodePtr b = game().ball(i);
            if (!b || !b->isVisible) continue;
            const float y = b->y + (physics().getVelocity(physics().bodyOf(b)).y > 0 ? 1000.f : 0);
            if (y > bestY) bestY = y, best = b;
        }
        return best;
    }
    void grab() {
        if (!holding) h.press(game().trampoline()->x, game().trampoline()->y);
        holding = true;
    }
    // Plays frame by frame until `stop` holds or maxMs have passed, calling `each` per frame.
    bool juggle(const std::function<bool()>& stop, double maxMs = 300000,
                const std::function<void()>& each = {}) {
        grab();
        for (double ms = 0; ms < maxMs; ms += 1000.0 / 60) {
            if (stop()) return true;
            if (NodePtr b = nextBall()) h.move(b->x, game().trampoline()->y);
            h.frames(1);
            if (each) each();
        }
        return stop();
    }
    // Pulls the trampoline away to the left edge and lets the balls fall.
    void dropAll() {
        grab();
        h.move(h.md().leftX, game().trampoline()->y);
        h.frames(1);
    }
};

TEST(JugglingBallsRules, BallJoinsAtTenThirtyAndFifty) {
    struct Row {
        int score, balls;
        bool joins;
    };
    const Row rows[] = {
        {9, 1, false},  {10, 1, true},  {20, 1, true},    // with one ball every tenth bounce
        {10, 2, false}, {30, 2, true},  {40, 2, false},   // the third at 30
        {30, 3, false}, {50, 3, true},  {0, 1, false},    // the fourth at 50
        {70, 4, false}, {90, 4, false}, {100, 4, false},  // never a fifth
    };
    for (const Row& r : rows)
        EXPECT_EQ(ballJoinsAt(r.score, r.balls), r.joins) << r.score << " with " << r.balls;
}

TEST(JugglingBalls, PlayedToTheEndRestartedWithoutTheGuide) {
    Harness h;
    Juggler p{h};
    p.open();
    JugglingBalls& g = p.game();

    // The guide's dialog holds the game: the ball hangs above the top, the trampoline stays.
    EXPECT_FALSE(h.md().inputAllowed);
    const float startY = g.ball(0)->y;
    EXPECT_FLOAT_EQ(startY, h.md().topY - g.ball(0)->height / 2);
    EXPECT_FLOAT_EQ(g.ball(0)->x, h.md().sHW + 5);
    for (int i = 1; i < JugglingBalls::kMaxBalls; ++i) {
        EXPECT_FALSE(g.ball(i)->isVisible);
        EXPECT_FALSE(h.app().physics->isBodyActive(h.app().physics->bodyOf(g.ball(i))));
    }
    h.drag(600, 712, 300, 712, 400);
    h.waitMs(2000);
    EXPECT_FLOAT_EQ(g.ball(0)->y, startY);
    EXPECT_FLOAT_EQ(g.trampoline()->x, 600);
    EXPECT_EQ(g.score(), 0);
    ASSERT_NO_FATAL_FAILURE(p.closeDialog());

    // Every contact of a ball with the floor bar scores once; ball-on-ball contacts do not.
    PhysicsWorld& physics = *h.app().physics;
    const BodyId floorBody = physics.bodyOf(g.floorBar());
    int floorContacts = 0, ballContacts = 0;
    const CollisionListenerId counter = physics.addCollisionListener([&](const Collision& c) {
        if (c.phase != CollisionPhase::Began || g.ended()) return;
        if (c.body == floorBody || c.other == floorBody) ++floorContacts;
        NodePtr a = c.node.lock(), b = c.otherNode.lock();
        if (a && b && a->name.rfind("ball", 0) == 0 && b->name.rfind("ball", 0) == 0)
            ++ballContacts;
    });

    // The score at which each ball joined.
    std::map<int, int> joinedAt;
    ASSERT_TRUE(p.juggle([&] { return g.score() >= 75 || g.ended(); }, 600000,
                         [&] {
                             if (!joinedAt.count(g.ballsInPlay()))
                                 joinedAt[g.ballsInPlay()] = g.score();
                             // A joining ball shows and starts from its place above the top.
                             EXPECT_EQ(g.ball(g.ballsInPlay() - 1)->isVisible, true);
                         }));
    ASSERT_FALSE(g.ended()) << "the scripted player dropped a ball at " << g.score();
    EXPECT_EQ(joinedAt, (std::map<int, int>{{1, 0}, {2, 10}, {3, 30}, {4, 50}}));
    EXPECT_EQ(g.ballsInPlay(), 4);
    EXPECT_EQ(g.score(), floorContacts);
    EXPECT_GT(ballContacts, 0);
    EXPECT_GT(h.plays("sounds/collide"), 0);
    // Every bounce sounds, but for one that may come while the instruction still speaks.
    EXPECT_NEAR(h.plays("sounds/jump"), g.score(), 1);
    h.keepShot("s10_play.png");
    physics.removeCollisionListener(counter);

    // All four balls fall to the ground: the game ends once, the overlay opens once.
    const int finalScore = g.score();
    p.dropAll();
    for (int i = 0; i < 600 && !g.ended(); ++i) h.frames(1);
    ASSERT_TRUE(g.ended());
    EXPECT_EQ(p.overlay(), "");  // it opens a moment later
    int overlaysOpened = 0;
    std::string last;
    for (int i = 0; i < 180; ++i) {
        h.frames(1);
        if (p.overlay() != last && p.overlay() == "scene_score") ++overlaysOpened;
        last = p.overlay();
    }
    EXPECT_EQ(overlaysOpened, 1);
    ASSERT_EQ(p.overlay(), "scene_score");
    EXPECT_EQ(g.score(), finalScore);
    auto* overlay = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->outcome().record);
    for (int range = 1; range <= kRangeCount; ++range)
        EXPECT_EQ(h.md().autoStore->highscoreTable(range).game(10).score.get(), finalScore);
    h.keepShot("s10_score.png");

    // A touch on the board starts a new game at once: no dialog, one ball, score 0; the
    // trampoline glides back while its floor bar is home already.
    h.release(h.md().leftX, 712);
    h.tap(619, 600);
    ASSERT_TRUE(h.waitFor([&] { return g.score() == 0 && !g.ended(); }));
    EXPECT_FLOAT_EQ(g.floorBar()->x, 600);
    EXPECT_LT(g.trampoline()->x, 600);
    h.waitMs(300);
    EXPECT_FLOAT_EQ(g.trampoline()->x, 600);
    EXPECT_EQ(p.overlay(), "");
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FALSE(h.md().buttyOnScreen);
    EXPECT_EQ(g.ballsInPlay(), 1);
    for (int i = 1; i < JugglingBalls::kMaxBalls; ++i) EXPECT_FALSE(g.ball(i)->isVisible);
    const float y0 = g.ball(0)->y;
    h.waitMs(500);
    EXPECT_GT(g.ball(0)->y, y0) << "the first ball falls at once";
}

TEST(JugglingBalls, TrampolineStaysInsideTheVisibleEdgesOfAWideScreen) {
    Harness h{HarnessOptions{.width = 1600, .height = 800}};
    Juggler p{h};
    p.open();
    ASSERT_NO_FATAL_FAILURE(p.closeDialog());
    MyData& md = h.md();
    ASSERT_LT(md.leftX, 0);  // the wide screen shows more than the canvas
    JugglingBalls& g = p.game();
    // The ground and the walls sit on the visible edges.
    LevelPtr level;
    const NodePtr view = h.app().scenes->scene("scene10")->view;
    auto node = [&](const std::string& layer, const std::string& name) -> NodePtr {
        for (const NodePtr& l : view->children())
            if (l->name == layer)
                for (const NodePtr& c : l->children())
                    if (c->name == name) return c;
        return nullptr;
    };
    ASSERT_TRUE(node("borders", "bottom") && node("borders", "left") && node("borders", "right"));
    EXPECT_FLOAT_EQ(node("borders", "bottom")->y, md.bottomY + 5);
    EXPECT_FLOAT_EQ(node("borders", "left")->x, md.leftX - 5);
    EXPECT_FLOAT_EQ(node("borders", "right")->x, md.rightX + 5);

    // Grabbed off centre: the offset holds, the floor bar follows, the centre stops at an edge.
    h.press(620, 712);
    struct Step {
        float touchX, trampolineX;
    };
    const Step steps[] = {
        {md.rightX + 20, md.rightX},  // exactly on the right edge
        {md.rightX + 60, md.rightX},  // past it: stays where it was
        {900, 880},                   // back inside
        {md.leftX - 200, 880},        // a jump past the left edge: nothing moves
        {md.leftX + 20, md.leftX},    // exactly on the left edge
    };
    for (const Step& s : steps) {
        h.move(s.touchX, 712);
        h.frames(1);
        EXPECT_FLOAT_EQ(g.trampoline()->x, s.trampolineX) << "touch at " << s.touchX;
        EXPECT_FLOAT_EQ(g.floorBar()->x, g.trampoline()->x);
        EXPECT_FLOAT_EQ(g.trampoline()->y, 712);
    }
    h.release(md.leftX + 20, 712);
    h.move(900, 712);
    h.frames(1);
    EXPECT_FLOAT_EQ(g.trampoline()->x, md.leftX) << "a released trampoline does not follow";
}

}  // namespace
}  // namespace numbolo
