// SPDX-License-Identifier: GPL-3.0-or-later
// The physics world: Box2D bodies bound to display nodes.
//
// Units seen by the game:
// - positions in content units (30 units = 1 metre), y down as on screen, taken in the frame of
//   the node's parent (groups that hold bodies stay at the origin);
// - angles in degrees clockwise, angular speeds in degrees per second;
// - velocities in content units per second;
// - gravity in metres per second squared (setWorldGravity(0, 9.8) is earth gravity downward);
// - impulses in newton seconds (kg m/s): a body's mass is its density times its area in square
//   metres, so an impulse I changes the speed by 30 * I / mass content units per second;
//   the point of application is in content units.
//
// step() runs one fixed step of 1/60 s while the world is started. Before the step a node that
// game code moved (x, y or rotation differs from what the last step wrote) carries its body
// along; after the step bodies write their positions back to their nodes. A body whose node is
// destroyed is removed at the next step.
//
// Contacts are reported per pair of bodies: "began" when they start touching, before the contact
// is resolved (so a velocity set or impulse applied there changes the rebound), and "ended" when
// they stop. Inside a report, changes that Box2D forbids while it steps (adding or removing
// bodies and joints, active flags, fixed rotation, moving a node) are queued and applied right
// after the step; velocities, angular speeds and impulses take effect at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/stage/display.h"
#include "platform/stage/events.h"
#include "platform/stage/geometry.h"

class b2World;
class b2Body;
class b2Joint;

namespace numbolo {

// Handles carry a generation: a handle whose body or joint is gone is detectably stale, and every
// operation on it does nothing.
struct BodyId {
    int index = -1;
    uint32_t generation = 0;
    bool operator==(const BodyId&) const = default;
};

struct JointId {
    int index = -1;
    uint32_t generation = 0;
    bool operator==(const JointId&) const = default;
};

enum class BodyType { Static, Dynamic, Kinematic };
enum class ShapeKind { Rectangle, Round, Polygon };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Rectangle;
    float width = 0, height = 0;  // Rectangle; 0 takes the node's drawn size
    float radius = 0;             // Round
    std::vector<Point> polygon;   // Polygon, about the node's centre
    float bounce = 0;             // restitution
    float friction = 0.3f;
    float density = 1;
    uint16_t categoryBits = 0;  // the filter applies only when categoryBits > 0
    uint16_t maskBits = 0;
    int16_t groupIndex = 0;
};

struct BodyDef {
    BodyType type = BodyType::Static;
    bool isSensor = false;
    bool isFixedRotation = false;
    bool isBullet = false;
    bool isSleepingAllowed = true;
    float gravityScale = 1;
    std::vector<ShapeDef> shapes;  // empty: one rectangle of the node's drawn size
};

enum class CollisionPhase { Began, Ended };

// To a body's own handler: `body` is that body and `other` the one it touches. To app-wide
// listeners: `body` is the first and `other` the second body of the pair.
struct Collision {
    CollisionPhase phase = CollisionPhase::Began;
    BodyId body, other;
    NodeRef node, otherNode;
};

using CollisionHandler = std::function<void(const Collision&)>;
using CollisionListenerId = int;

class PhysicsWorld {
  public:
    static constexpr float unitsPerMetre = 30;
    static constexpr float stepSeconds = 1.f / 60.f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void start() { running_ = true; }
    void pause() { running_ = false; }
    bool isRunning() const { return running_; }
    void setWorldGravity(float gx, float gy);  // m/s^2; wakes every body
    void setSolverIterations(int positionIterations, int velocityIterations);
    void step();  // once per logic step

    BodyId addBody(const NodePtr& node, const BodyDef& def);  // replaces the node's old body
    void removeBody(BodyId id);
    bool isValid(BodyId id) const;
    BodyId bodyOf(const NodePtr& node) const;  // the node's body, or an invalid handle
    NodePtr nodeOf(BodyId id) const;
    size_t bodyCount() const;

    void setBodyActive(BodyId id, bool active);
    bool isBodyActive(BodyId id) const;
    void setFixedRotation(BodyId id, bool fixed);
    bool isFixedRotation(BodyId id) const;
    void setAngularSpeed(BodyId id, float degreesPerSecond);
    float angularSpeed(BodyId id) const;
    void setVelocity(BodyId id, float vx, float vy);
    Point getVelocity(BodyId id) const;
    void applyImpulse(BodyId id, float ix, float iy, float px, float py);
    bool isAwake(BodyId id) const;

    // A pivot between two bodies at a point in content units; the bodies do not collide with
    // each other. Removing either body removes the joint; its handle then goes stale.
    JointId addPivotJoint(BodyId a, BodyId b, float anchorX, float anchorY);
    void removeJoint(JointId id);
    bool isValid(JointId id) const;

    void setCollisionHandler(BodyId id, CollisionHandler handler);  // empty clears it
    CollisionListenerId addCollisionListener(CollisionHandler handler);
    void removeCollisionListener(CollisionListenerId id);
    Subscription listenCollision(CollisionHandler handler);

  private:
    class ContactRelay;
    class DestructionRelay;
    friend class ContactRelay;
    friend class DestructionRelay;

    struct BodySlot {
        uint32_t generation = 0;
        bool used = false;
        b2Body* body = nullptr;  // null until created (an add queued during a step)
        NodeRef node;
        BodyDef def;
        bool active = true;
        bool fixedRotation = false;
        float syncedX = 0, syncedY = 0, syncedRotation = 0;  // what the last sync wrote
        CollisionHandler handler;
    };
    struct JointSlot {
        uint32_t generation = 0;
        bool used = false;
        b2Joint* joint = nullptr;
    };
    struct PairContact {
        BodyId a, b;
        int touching = 0;  // touching fixture pairs of these two bodies
    };

    BodySlot* slot(BodyId id);
    const BodySlot* slot(BodyId id) const;
    JointSlot* jointSlot(JointId id);
    // Runs a change now, or after the step when Box2D is busy.
    void whenUnlocked(std::function<void()> change);
    bool locked() const;
    void flushPending();
    void flushEvents();
    void createBody(BodyId id);
    void destroyBody(BodyId id);
    void createJoint(JointId id, BodyId a, BodyId b, float ax, float ay);
    void destroyJoint(JointId id);
    void syncNodesToBodies();
    void syncBodiesToNodes();
    void removeBodiesOfDeadNodes();
    void pushNodeToBody(BodySlot& s, const Node& node);
    void fixtureContact(b2Body* a, b2Body* b, bool began);
    void deliver(const Collision& e);
    void withBody(BodyId id, const std::function<void(b2Body&)>& change);
    BodyId idOf(b2Body* body) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRelay> contacts_;
    std::unique_ptr<DestructionRelay> destruction_;
    bool running_ = false;
    bool stepping_ = false;
    bool flushingEvents_ = false;
    int positionIterations_ = 8, velocityIterations_ = 3;
    std::vector<BodySlot> bodies_;
    std::vector<int> freeBodies_;
    std::vector<JointSlot> joints_;
    std::vector<int> freeJoints_;
    std::vector<PairContact> pairs_;
    std::vector<std::function<void()>> pending_;
    std::vector<Collision> heldEvents_;  // "ended" reports raised outside a step
    std::vector<std::pair<CollisionListenerId, CollisionHandler>> listeners_;
    CollisionListenerId nextListener_ = 1;
    std::shared_ptr<const char> life_ = std::make_shared<const char>();  // last: dies first
};

}  // namespace numbolo
