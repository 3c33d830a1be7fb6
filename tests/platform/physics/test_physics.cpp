// SPDX-License-Identifier: GPL-3.0-or-later
// The physics world in content units: falls, pauses, shapes, contacts, sleep, joints and
// outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/stage/display.h"

using namespace numbolo;

namespace {

// A world with a wide static floor whose top face lies at y 400.
struct World {
    // Members are destroyed in reverse order, so the node handles here are let go before physics
    // is.
    PhysicsWorld physics;
    NodePtr root = makeGroup();
    NodePtr floorNode;
    BodyId floor;

    World() {
        physics.start();
        // The rect is placed by its centre, so the top face is at 410 - 20 / 2 = 400 and the floor
        // runs from x 0 to 600.
        floorNode = makeRect(root, 300, 410, 600, 20);
        floor = physics.addBody(floorNode, solid(BodyType::Static, 0.5f));
    }

    // Builds a definition with exactly one shape. The bounce argument overwrites the one in the
    // shape passed in, so set bounce here and not on the shape.
    static BodyDef solid(BodyType type, float bounce = 0, ShapeDef shape = {}) {
        BodyDef def;
        def.type = type;
        shape.bounce = bounce;
        def.shapes = {shape};
        return def;
    }

    // A dynamic ball of radius 15 (units) at (x, y).
    BodyId ball(float x, float y, NodePtr* node = nullptr, float bounce = 0.5f) {
        NodePtr n = makeImage(root, "ball.png", 30, 30);
        n->x = x, n->y = y;
        ShapeDef round;
        round.kind = ShapeKind::Round;
        round.radius = 15;
        // The node is handed out before the body exists; tests keep it because a step writes the
        // body's position into it.
        if (node) *node = n;
        return physics.addBody(n, solid(BodyType::Dynamic, bounce, round));
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) physics.step();
    }

    // Gives up after 1200 steps, which is 20 seconds of world time, and then returns false.
    // Callers assert the result, since a position read from a body still moving would mean
    // nothing.
    bool settle(BodyId id) {  // until the body sleeps
        for (int i = 0; i < 1200 && physics.isAwake(id); ++i) physics.step();
        return !physics.isAwake(id);
    }
};

}  // namespace

TEST(Physics, FreeFallAndVelocityUnitsAreContentUnitsPerSecond) {
    World w;
    NodePtr node;
    const BodyId b = w.ball(100, -2000, &node);
    // Sixty steps make one second. From y -2000 the ball falls about 147 units in that time, so
    // the floor plays no part.
    w.steps(60);
    EXPECT_NEAR(w.physics.getVelocity(b).y, 294, 3);  // 9.8 m/s^2 at 30 units a metre
    EXPECT_NEAR(node->y, -2000 + 0.5f * 294, 5);
    EXPECT_FLOAT_EQ(node->x, 100);

    // Velocities and angular speeds given by the game come back in the same units.
    w.physics.setWorldGravity(0, 0);
    // This replaces the speed gained in the fall. With gravity at zero nothing changes it
    // afterwards, so one second at 60 units/s must move the node 60 units.
    w.physics.setVelocity(b, 60, 0);
    w.physics.setAngularSpeed(b, 90);
    const float x0 = node->x, y0 = node->y, r0 = node->rotation;
    w.steps(60);
    EXPECT_NEAR(node->x - x0, 60, 0.5);
    EXPECT_NEAR(node->y - y0, 0, 0.5);
    EXPECT_NEAR(node->rotation - r0, 90, 1);  // degrees, clockwise positive
    EXPECT_NEAR(w.physics.angularSpeed(b), 90, 0.1);
}

TEST(Physics, PausedWorldDoesNotMove) {
    World w;
    NodePtr node;
    const BodyId b = w.ball(100, 0, &node);
    w.physics.pause();
    EXPECT_FALSE(w.physics.isRunning());
    w.steps(30);
    EXPECT_FLOAT_EQ(node->y, 0);
    // A paused step must not build up speed either, or the ball would jump when the world starts
    // again.
    EXPECT_FLOAT_EQ(w.physics.getVelocity(b).y, 0);
    w.physics.start();
    w.steps(1);
    EXPECT_GT(node->y, 0);
}

TEST(Physics, ShapesAreCentredOnTheNodeWhateverItsAnchor) {
    World w;
    // A 60 x 60 block with its anchor at the top left corner: its top face is at y 300.
    NodePtr block = makeRect(w.root, 100, 300, 60, 60);
    // The block covers x 100 to 160 and y 300 to 360, so its centre is (130, 330). Were the shape
    // centred on the node's x and y instead, its top would be at 270 and the ball would not rest
    // at 285.
    block->anchorX = block->anchorY = 0;
    w.physics.addBody(block, World::solid(BodyType::Static));
    NodePtr ball;
    const BodyId b = w.ball(130, 200, &ball, 0);
    ASSERT_TRUE(w.settle(b));
    EXPECT_NEAR(ball->y, 300 - 15, 1.5);
}

TEST(Physics, ImpulseOrVelocityInBeganChangesTheRebound) {
    enum class Kick { None, Impulse, Velocity };
    // Each run gets its own world, so the kick is the only difference between the speeds returned.
    auto rebound = [](Kick kick) {
        World w;
        NodePtr node;
        const BodyId b = w.ball(300, 200, &node);
        int began = 0;
        w.physics.setCollisionHandler(b, [&](const Collision& c) {
            // The same handler also hears the ball leave the floor; without this test the kick
            // would be given a second time, after the rebound.
            if (c.phase != CollisionPhase::Began) return;
            ++began;
            EXPECT_EQ(c.body, b);
            EXPECT_EQ(c.other, w.floor);
            EXPECT_EQ(c.otherNode.lock(), w.floorNode);
            // Mass 0.785 kg (radius 0.5 m, density 1): 5 N s adds about 190 units/s downward.
            if (kick == Kick::Impulse) w.physics.applyImpulse(b, 0, 5, node->x, node->y);
            // Y grows downward, so adding 190 drives the ball harder into the floor, by about as
            // much as the impulse does. The larger rebound shows that a change made in Began still
            // counts for that same contact.
            if (kick == Kick::Velocity)
                w.physics.setVelocity(b, 0, w.physics.getVelocity(b).y + 190);
        });
        float up = 0;
        // 120 steps are 2 seconds. The ball needs about 1.1 s to fall and, at half speed, another
        // 1.1 s to go up and come back, so it lands only once and began stays 1.
        for (int i = 0; i < 120; ++i) {
            w.physics.step();
            up = std::max(up, -w.physics.getVelocity(b).y);
        }
        EXPECT_EQ(began, 1);
        return up;
    };
    const float plain = rebound(Kick::None);
    EXPECT_GT(plain, 100);  // falls about 175 units, bounce 0.5
    // The ball lands at roughly 330 units/s, or 520 with the kick. Half of each is 165 and 260, a
    // ratio near 1.6, which leaves room above 1.4.
    EXPECT_GT(rebound(Kick::Impulse), plain * 1.4f);
    EXPECT_GT(rebound(Kick::Velocity), plain * 1.4f);
}

TEST(Physics, SensorReportsBothPhasesAndPushesNothing) {
    World w;
    NodePtr sensorNode = makeRect(w.root, 100, 200, 100, 10);
    BodyDef def = World::solid(BodyType::Static);
    def.isSensor = true;
    const BodyId sensor = w.physics.addBody(sensorNode, def);
    NodePtr ballNode;
    const BodyId b = w.ball(100, 100, &ballNode);

    std::vector<CollisionPhase> own;
    std::vector<std::pair<BodyId, BodyId>> appWide;
    w.physics.setCollisionHandler(b, [&](const Collision& c) {
        if (c.other == sensor) own.push_back(c.phase);
    });
    w.physics.addCollisionListener([&](const Collision& c) {
        // A listener for the whole world hears about the floor and other pairs too, so it keeps
        // only those with the sensor.
        if (c.body == sensor || c.other == sensor) appWide.emplace_back(c.body, c.other);
    });
    float vy = 0;
    // The sensor covers y 195 to 205, so a ball of radius 15 has left it by y 220. Stopping at 300
    // keeps it clear of the floor, which it would touch at 385.
    while (ballNode->y < 300) {
        const float before = w.physics.getVelocity(b).y;
        w.physics.step();
        vy = w.physics.getVelocity(b).y;
        // The assertion also ends the loop: a ball held up by the sensor would never reach 300.
        ASSERT_GT(vy, before);  // nothing slows the fall
    }
    EXPECT_EQ(own, (std::vector{CollisionPhase::Began, CollisionPhase::Ended}));
    ASSERT_EQ(appWide.size(), 2u);
    // The pair may come in either order, unlike in a body's own handler, where body is the owner.
    // Two entries mean one report per phase, not one per body.
    for (auto [first, second] : appWide) {
        EXPECT_TRUE((first == b && second == sensor) || (first == sensor && second == b));
    }
}

TEST(Physics, SleepingBodyMovesWhenMovedOrEnabled) {
    enum class Wake { MovedNode, Enabled };
    for (Wake how : {Wake::MovedNode, Wake::Enabled}) {
        SCOPED_TRACE(int(how));
        World w;
        NodePtr node;
        BodyId b;
        if (how == Wake::MovedNode) {
            b = w.ball(300, 370, &node, 0);  // comes to rest on the floor
            ASSERT_TRUE(w.settle(b));
            // Only the node is written, with no call to the physics; the next step has to notice
            // the difference and wake the body.
            node->y = 100;  // game code puts the ball back at its start place
        } else {
            // Gravity goes before the ball is made, so that it has no speed and can fall asleep
            // where it is.
            w.physics.setWorldGravity(0, 0);
            b = w.ball(300, 100, &node, 0);  // falls asleep in the air
            ASSERT_TRUE(w.settle(b));
            w.physics.setBodyActive(b, false);  // no contacts: it stays asleep
            w.physics.setWorldGravity(0, 9.8f);
            w.steps(5);
            w.physics.setBodyActive(b, true);
        }
        const float y0 = node->y;
        w.steps(20);
        // Twenty steps are a third of a second, in which a free fall covers about 16 units.
        EXPECT_GT(node->y, y0 + 10);
    }
}

TEST(Physics, ChangesFromAContactReportApplyAfterTheStep) {
    World w;
    NodePtr ballNode;
    const BodyId b = w.ball(300, 340, &ballNode);
    NodePtr added = makeRect(w.root, 50, 0, 20, 20);
    BodyId addedId;
    JointId joint;
    bool checkedInside = false;
    w.physics.setCollisionHandler(b, [&](const Collision& c) {
        // The flag lets the requests below be made once only, whatever contacts are reported
        // later.
        if (c.phase != CollisionPhase::Began || checkedInside) return;
        checkedInside = true;
        w.physics.removeBody(c.other);
        w.physics.setBodyActive(b, false);
        // The new id can be used at once, even inside a report: the joint on the next line already
        // refers to it.
        addedId = w.physics.addBody(added, World::solid(BodyType::Dynamic));
        joint = w.physics.addPivotJoint(b, addedId, 50, 0);
        ballNode->x = 500;
        // Requested, not yet done: Box2D is stepping.
        EXPECT_TRUE(w.physics.isValid(w.floor));
        // The active flag reads back as requested straight away, while the removed floor stays
        // valid until the step is over.
        EXPECT_FALSE(w.physics.isBodyActive(b));
    });
    for (int i = 0; i < 60 && !checkedInside; ++i) w.physics.step();
    ASSERT_TRUE(checkedInside);
    EXPECT_FALSE(w.physics.isValid(w.floor));
    // A node without a body carries -1.
    EXPECT_EQ(w.floorNode->bodyId, -1);
    EXPECT_TRUE(w.physics.isValid(addedId));
    EXPECT_TRUE(w.physics.isValid(joint));
    EXPECT_FLOAT_EQ(ballNode->x, 500);  // the game's move wins over the step's result

    // The inactive ball stays; the added body falls.
    const float ballY = ballNode->y, addedY = added->y;
    // The pivot is at the added body's own centre, so a working joint would hold it still. Its
    // fall shows that a joint to an inactive body does not carry it.
    w.steps(10);
    EXPECT_FLOAT_EQ(ballNode->y, ballY);
    EXPECT_GT(added->y, addedY);
}

TEST(Physics, PivotJointHoldsAndDiesHarmlesslyWithItsBody) {
    World w;
    NodePtr hangNode = makeRect(w.root, 100, 50, 10, 10);
    const BodyId hang = w.physics.addBody(hangNode, World::solid(BodyType::Static));
    NodePtr bob;
    const BodyId b = w.ball(160, 50, &bob);
    const JointId joint = w.physics.addPivotJoint(hang, b, 100, 50);
    ASSERT_TRUE(w.physics.isValid(joint));
    float lowest = bob->y;
    for (int i = 0; i < 90; ++i) {
        w.physics.step();
        // The ball starts 60 units to the right of the pivot and must keep that distance
        // throughout the swing.
        ASSERT_NEAR(distanceBetween(100, 50, bob->x, bob->y), 60, 1.5);
        lowest = std::max(lowest, bob->y);
    }
    // The bottom of the circle is at y 50 + 60 = 110, and y grows downward, so the largest y is
    // the lowest point.
    EXPECT_GT(lowest, 105);  // it swings down through the bottom of its circle

    // Destroying the node's tree removes the body at the next step, and its joint with it.
    destroyTree(bob);
    w.physics.step();
    EXPECT_FALSE(w.physics.isValid(b));
    EXPECT_FALSE(w.physics.isValid(joint));

    // Stale handles do nothing, even once their slots serve new bodies and joints.
    NodePtr other;
    const BodyId b2 = w.ball(160, 50, &other);
    const JointId joint2 = w.physics.addPivotJoint(hang, b2, 100, 50);
    w.physics.removeJoint(joint);
    w.physics.removeBody(b);
    w.physics.setVelocity(b, 0, -500);
    EXPECT_TRUE(w.physics.isValid(joint2));
    EXPECT_TRUE(w.physics.isValid(b2));
    // Reading through a stale handle gives zero, not the -500 just set nor the speed of the body
    // now in use.
    EXPECT_FLOAT_EQ(w.physics.getVelocity(b).y, 0);
    // Between steps a removal takes effect at once, and the joint goes with either of its bodies.
    // Removing that joint again must then do nothing.
    w.physics.removeBody(b2);
    EXPECT_FALSE(w.physics.isValid(joint2));
    w.physics.removeJoint(joint2);
    w.steps(2);
}

TEST(Physics, PolygonOutlinesOfAnySizeRestOnTheirLowestPoint) {
    std::vector<Point> circle12;
    for (int i = 0; i < 12; ++i) {
        // Corners are 30 degrees apart. Number 3 is at (0, 40), so one corner points straight down
        // and the ball-like shape rests 40 above the floor. Twelve corners exceed the eight that a
        // Box2D polygon takes by default.
        const float a = float(i) * 2 * 3.14159265f / 12;
        circle12.push_back({40 * std::cos(a), 40 * std::sin(a)});
    }
    struct Case {
        const char* what;
        std::vector<Point> outline;
        // Height of the node's centre at rest: the floor's 400 less the outline's largest y, or
        // less half of the 103-unit image when the outline has no area.
        float restingY;
    };
    const std::vector<Case> cases = {
        {"crate",
         {{-51, -49}, {-48, -51}, {48, -51}, {50, -48}, {50, 49}, {47, 50}, {-48, 50}, {-51, 48}},
         400 - 50},
        {"twelve points", circle12, 400 - 40},
        {"no area: the node's box", {{-10, 0}, {0, 0}, {10, 0}}, 400 - 51.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        NodePtr crate = makeImage(w.root, "crate.png", 103, 103);
        crate->x = 300, crate->y = 200;
        ShapeDef poly;
        poly.kind = ShapeKind::Polygon;
        // Outline points are relative to the node's centre, not to its top left corner.
        poly.polygon = c.outline;
        poly.density = 2.5f;
        const BodyId b = w.physics.addBody(crate, World::solid(BodyType::Dynamic, 0.1f, poly));
        ASSERT_TRUE(w.settle(b));
        EXPECT_NEAR(crate->y, c.restingY, 1.5);
    }
}
