// SPDX-License-Identifier: GPL-3.0-or-later
// Ballistic moves and particle bursts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/stage/display.h"
#include "platform/stage/particles.h"
#include "platform/stage/trajectory.h"

using namespace numbolo;

namespace {
// Steps the trajectory mover and the particle kit by hand, one 60 Hz frame (about 16.67 ms) at a
// time, and reads the results off the nodes they move. The mover gets a node, a target, a duration
// and a callback, and shows its progress through the node's position and a count of callbacks. The
// kit puts its sparks under an emitter node as children, so the particle tests look at that node's
// children next to the kit's own count. Nothing moves between calls to update or updateParticles.
constexpr double kFrame = 1000.0 / 60.0;
}

// The three cases end higher, lower and level with their start. Smaller y is higher on the screen,
// so the top of the flight is the smallest y seen.
TEST(BallisticMove, LandsExactlyOnTimeOnceAfterPassingItsTop) {
    struct Case {
        float startY, endY;
    };
    for (Case c : {Case{500, 450}, Case{450, 500}, Case{300, 300}}) {
        SCOPED_TRACE(c.endY - c.startY);
        TrajectoryMover mover;
        NodePtr node = makeImage(nullptr, "frog.png", 50, 50);
        node->x = 100, node->y = c.startY, node->rotation = 720;
        int done = 0;
        mover.ballisticMove(node, 400, c.endY, 1000, 90, [&] { ++done; });
        float top = node->y;
        mover.update(kFrame);  // the first frame is time zero
        EXPECT_FLOAT_EQ(node->x, 100);
        EXPECT_FLOAT_EQ(node->y, c.startY);
        for (int frame = 1; frame < 60; ++frame) {
            mover.update(kFrame);
            top = std::min(top, node->y);
        }
        EXPECT_EQ(done, 0);  // 983 ms after the first frame
        mover.update(kFrame);
        EXPECT_EQ(done, 1);
        // Compared exactly, unlike the positions under way: the last step has to set the target
        // itself, with no rounding left over.
        EXPECT_EQ(node->x, 400);
        EXPECT_EQ(node->y, c.endY);
        // The 90 counts from the higher end: 500 to 450 and 450 to 500 both peak near 360, 300 to
        // 300 near 210. The tolerance is there because y is sampled once a frame and may miss the
        // very top.
        EXPECT_NEAR(top, std::min(c.startY, c.endY) - 90, 0.5);
        EXPECT_FLOAT_EQ(node->rotation, 720);
        mover.update(kFrame);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(mover.isMoving(node));
    }
}

TEST(BallisticMove, EndsSilentlyWhenCancelledReplacedOrItsNodeIsGone) {
    TrajectoryMover mover;
    NodePtr a = makeImage(nullptr, "a.png", 10, 10);
    NodePtr b = makeImage(nullptr, "b.png", 10, 10);
    NodePtr c = makeImage(nullptr, "c.png", 10, 10);
    std::vector<std::string> done;
    mover.ballisticMove(a, 100, 0, 100, 20, [&] { done.push_back("a"); });
    mover.ballisticMove(b, 100, 0, 100, 20, [&] { done.push_back("b"); });
    mover.ballisticMove(c, 100, 0, 100, 20, [&] { done.push_back("c old"); });
    mover.update(kFrame);
    mover.cancel(a);
    destroyTree(b);
    // Replaces c's first move after one frame. The completion then starts another move on the same
    // node, so the mover has to accept a new move from inside its own update.
    mover.ballisticMove(c, 200, 0, 100, 20, [&] {
        done.push_back("c");
        mover.ballisticMove(c, 0, 0, 100, 20, [&] { done.push_back("c back"); });
    });
    // 30 frames are 500 ms, enough for c's two moves of 100 ms one after the other.
    for (int i = 0; i < 30; ++i) mover.update(kFrame);
    EXPECT_EQ(done, (std::vector<std::string>{"c", "c back"}));
    EXPECT_FLOAT_EQ(c->x, 0);
}

namespace {
// The emitter hangs in a view of its own so that a test can tear down the view while the kit still
// holds live sparks.
struct Sparks {
    ParticleKit kit;
    NodePtr view = makeGroup();
    NodePtr emitter;

    Sparks() {
        emitter = kit.makeEmitter("SparkEmitter");
        view->insert(emitter);
        ParticleTypeDef t;
        t.imagePath = "images/spark.png";
        t.startSpeed = 350;
        t.speedChange = -2;
        t.alignToMotion = true;
        t.startAlpha = 0.75f;
        t.fadeOutSpeed = -1;
        t.fadeOutDelayMs = 1;
        t.startScale = 0.5f;
        t.scaleVariation = 0.5f;
        t.scaleOutSpeed = -3;
        t.scaleOutDelayMs = 1;
        t.weight = 0.5f;
        t.emissionShape = EmissionShape::Ring;
        t.emissionRadius = 50;
        kit.defineParticleType("Sparks", t);
        // The 30 sparks a burst are what the tests' counts of 30 and 60 rest on.
        kit.bindParticleType("SparkEmitter", "Sparks", 30);
    }
    // Gives 0 for an empty group instead of dividing by zero.
    float meanAlpha() const {
        float sum = 0;
        for (auto& n : emitter->children()) sum += n->alpha;
        return emitter->children().empty() ? 0 : sum / float(emitter->children().size());
    }
};
}  // namespace

TEST(Particles, BurstFliesOutwardFadesAndDiesWithinItsLife) {
    Sparks s;
    s.kit.setParticleColour("Sparks", Color::rgb255(255, 0, 0));
    s.kit.scaleEmitter("SparkEmitter", 1.5f);
    s.kit.burstEmitter("SparkEmitter", 400, 300);
    ASSERT_EQ(s.emitter->children().size(), 30u);
    for (auto& n : s.emitter->children()) {
        EXPECT_EQ(n->imagePath, "images/spark.png");
        EXPECT_FLOAT_EQ(n->shape.fill.g, 0);  // tinted red
        // On the ring (radius 50, scaled by 1.5) about the emitter.
        EXPECT_NEAR(distanceBetween(0, 0, n->x, n->y), 75, 0.5);
    }
    const float alpha0 = s.meanAlpha();
    for (int i = 0; i < 15; ++i) s.kit.updateParticles(kFrame);
    // Without this an empty group, whose mean is 0, would pass the fading check below.
    ASSERT_FALSE(s.emitter->children().empty());
    EXPECT_LT(s.meanAlpha(), alpha0 - 0.1f);
    // After 15 frames (250 ms) each remaining spark has gone from about 75 to beyond 120.
    for (auto& n : s.emitter->children()) EXPECT_GT(distanceBetween(0, 0, n->x, n->y), 120);

    // Moving the emitter for the next burst leaves these sparks where they fly.
    const NodePtr first = s.emitter->children().front();
    const float contentX = first->x + s.emitter->x;
    s.emitter->x += 300;
    // A step of zero time lets the kit make up for the emitter's move without flying the sparks
    // any further: first->x has to drop by 300 for the sum to stay the same.
    s.kit.updateParticles(0);
    EXPECT_NEAR(first->x + s.emitter->x, contentX, 0.01);

    for (int i = 0; i < 60; ++i) s.kit.updateParticles(kFrame);
    EXPECT_TRUE(s.emitter->children().empty());
    EXPECT_EQ(s.kit.particleCount(), 0u);
}

TEST(Particles, ClearEmptiesTheGroupAndAGoneEmitterIsHarmless) {
    Sparks s;
    s.kit.burstEmitter("SparkEmitter");
    s.kit.burstEmitter("SparkEmitter");
    EXPECT_EQ(s.emitter->children().size(), 60u);
    s.kit.clearParticles();
    EXPECT_TRUE(s.emitter->children().empty());
    EXPECT_EQ(s.kit.particleCount(), 0u);

    s.kit.burstEmitter("SparkEmitter");
    // The kit still counts 30 sparks here; the next update has to notice that their nodes are gone
    // and drop them.
    destroyTree(s.view);  // the screen's view goes before its destroy clears the sparks
    s.kit.updateParticles(kFrame);
    EXPECT_EQ(s.kit.particleCount(), 0u);
    s.kit.burstEmitter("SparkEmitter");
    EXPECT_EQ(s.kit.particleCount(), 0u);
}
