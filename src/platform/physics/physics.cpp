// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace numbolo {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinHalfExtent = 0.02f;  // metres: keeps degenerate shapes from having no area

float toMetres(float units) {
    return units / PhysicsWorld::unitsPerMetre;
}
float toUnits(float metres) {
    return metres * PhysicsWorld::unitsPerMetre;
}
float toRadians(float degrees) {
    return degrees * kPi / 180.f;
}
float toDegrees(float radians) {
    return radians * 180.f / kPi;
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero for
// points on a line. (0,0), (1,0), (0,1) gives 1.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise in Box2D's sense, without near-duplicate or collinear points.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> pts) {
    // Sorted by x, then y, the points yield a lower chain from left to right and an upper chain
    // back, each in one pass.
    std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // b2PolygonShape::Set merges points at this same distance; merging here first means it does
    // not drop vertices after the hull has been accepted.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (const auto& p : pts) {
        const bool near = std::any_of(unique.begin(), unique.end(), [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < weld * weld;
        });
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::vector<b2Vec2> hull(2 * unique.size());
    size_t k = 0;
    // Popping while the last turn is clockwise or straight leaves only strict left turns, which is
    // what drops collinear points.
    for (const auto& p : unique) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The decrement in the condition makes the first i the second-last point, as the last already
    // ends the lower chain. The bound k + 1 stops the pops from eating into that chain.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The upper chain closes by adding the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    float area = 0;
    // The terms are doubled triangle areas, so the limit of 1e-4 means 0.00005 square metres. An
    // empty result makes createBody fall back on a rectangle.
    for (size_t i = 1; i + 1 < hull.size(); ++i) area += cross(hull[0], hull[i], hull[i + 1]);
    if (hull.size() < 3 || area < 1e-4f) return {};
    return hull;
}

}  // namespace

// Passes Box2D's contact callbacks, which come per pair of fixtures, to fixtureContact, which
// folds them into one report per pair of bodies.
class PhysicsWorld::ContactRelay : public b2ContactListener {
  public:
    explicit ContactRelay(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* c) override {
        world_.fixtureContact(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody(), true);
    }
    void EndContact(b2Contact* c) override {
        world_.fixtureContact(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody(), false);
    }

  private:
    PhysicsWorld& world_;
};

// Box2D destroys a body's joints silently with the body: our handles to them go stale here.
class PhysicsWorld::DestructionRelay : public b2DestructionListener {
  public:
    explicit DestructionRelay(PhysicsWorld& world) : world_(world) {}
    void SayGoodbye(b2Joint* joint) override {
        const int index = int(joint->GetUserData().pointer);
        if (index < 0 || index >= int(world_.joints_.size())) return;
        JointSlot& j = world_.joints_[size_t(index)];
        if (j.joint != joint) return;
        // The raised generation makes handles held by the game stale before the index is given out
        // again.
        j = JointSlot{j.generation + 1};
        world_.freeJoints_.push_back(index);
    }
    void SayGoodbye(b2Fixture*) override {}

  private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 9.8f))),
      contacts_(std::make_unique<ContactRelay>(*this)),
      destruction_(std::make_unique<DestructionRelay>(*this)) {
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(destruction_.get());
}

// Listeners are detached first, so tearing down the world cannot call back into this object. Nodes
// may outlive it, so their bodyId is reset, but only where it still names this slot: a node whose
// body was replaced points to another index.
PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (auto node = bodies_[i].node.lock(); node && node->bodyId == int(i)) node->bodyId = -1;
    }
    world_.reset();
}

void PhysicsWorld::setWorldGravity(float gx, float gy) {
    world_->SetGravity(b2Vec2(gx, gy));
    // Box2D does not wake sleeping bodies when gravity changes; without this loop a resting body
    // would ignore the new direction.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())  // inactive ones wake when enabled
        if (b->GetType() != b2_staticBody && b->IsEnabled()) b->SetAwake(true);
}

void PhysicsWorld::setSolverIterations(int positionIterations, int velocityIterations) {
    positionIterations_ = std::max(1, positionIterations);
    velocityIterations_ = std::max(1, velocityIterations);
}

bool PhysicsWorld::locked() const {
    return stepping_ || world_->IsLocked();
}

// Queued changes capture ids rather than slot pointers, since bodies_ may grow or a slot be reused
// before they run; each looks its slot up again. A change run at once is followed by a flush, so
// the reports it caused go out before the caller continues, unless a flush is already under way.
void PhysicsWorld::whenUnlocked(std::function<void()> change) {
    if (locked()) {
        pending_.push_back(std::move(change));
        return;
    }
    change();
    flushEvents();
}

void PhysicsWorld::flushPending() {
    while (!pending_.empty()) {
        // Moving the queue out lets a change queue another without disturbing the loop; the outer
        // while picks it up. Order is kept, so a body's creation runs before a velocity set on it
        // later.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& change : batch) change();
    }
}

void PhysicsWorld::flushEvents() {
    // A handler that removes a body comes back here through whenUnlocked. The flag turns that
    // nested call away, and the running loop delivers the new reports after the current batch
    // instead of recursing.
    if (flushingEvents_ || locked()) return;
    flushingEvents_ = true;
    while (!heldEvents_.empty()) {
        auto batch = std::move(heldEvents_);
        heldEvents_.clear();
        for (const auto& e : batch) deliver(e);
    }
    flushingEvents_ = false;
}

// A handle resolves only while its slot is in use and the generations match: after index 4 is
// freed and taken again its generation has gone from 0 to 1, so {4, 0} yields null. The pointer is
// good only until bodies_ grows.
PhysicsWorld::BodySlot* PhysicsWorld::slot(BodyId id) {
    if (id.index < 0 || id.index >= int(bodies_.size())) return nullptr;
    BodySlot& s = bodies_[size_t(id.index)];
    return s.used && s.generation == id.generation ? &s : nullptr;
}

const PhysicsWorld::BodySlot* PhysicsWorld::slot(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->slot(id);
}

PhysicsWorld::JointSlot* PhysicsWorld::jointSlot(JointId id) {
    if (id.index < 0 || id.index >= int(joints_.size())) return nullptr;
    JointSlot& j = joints_[size_t(id.index)];
    return j.used && j.generation == id.generation ? &j : nullptr;
}

// The user data holds just the index. Taking the generation from the slot also works during
// DestroyBody, because destroyBody resets the slot only afterwards.
BodyId PhysicsWorld::idOf(b2Body* body) const {
    const int index = int(body->GetUserData().pointer);
    if (index < 0 || index >= int(bodies_.size())) return {};
    return {index, bodies_[size_t(index)].generation};
}

// Reserves a slot and returns a usable id at once, even during a step, when the b2Body itself is
// created later.
BodyId PhysicsWorld::addBody(const NodePtr& node, const BodyDef& def) {
    if (!node || node->destroyed) return {};
    removeBody(bodyOf(node));  // one body per node: a new one replaces the old
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = int(bodies_.size());
        bodies_.emplace_back();
    }
    BodySlot& s = bodies_[size_t(index)];
    s.used = true;
    s.node = node;
    s.def = def;
    s.active = true;
    s.fixedRotation = def.isFixedRotation;
    // If the old body's removal is still queued, the node now names the new index; destroyBody
    // compares indices and so leaves the new binding alone.
    node->bodyId = index;
    const BodyId id{index, s.generation};
    whenUnlocked([this, id] { createBody(id); });
    return id;
}

void PhysicsWorld::createBody(BodyId id) {
    BodySlot* s = slot(id);
    if (!s || s->body) return;
    // A node lost while the creation was queued means the slot is released instead of staying
    // without a body.
    NodePtr node = s->node.lock();
    if (!node) {
        destroyBody(id);
        return;
    }
    const BodyDef& def = s->def;
    b2BodyDef bd;
    bd.type = toBox2d(def.type);
    bd.position.Set(toMetres(node->x), toMetres(node->y));
    bd.angle = toRadians(node->rotation);
    bd.fixedRotation = s->fixedRotation;
    bd.bullet = def.isBullet;
    bd.allowSleep = def.isSleepingAllowed;
    bd.gravityScale = def.gravityScale;
    bd.enabled = s->active;
    bd.userData.pointer = uintptr_t(id.index);
    b2Body* body = world_->CreateBody(&bd);

    // Shapes are centred on the node's centre, which lies off the body's origin (the node's
    // anchor point) unless the anchor is 0.5.
    const float drawnW = std::fabs(node->width * node->xScale);
    const float drawnH = std::fabs(node->height * node->yScale);
    b2Vec2 centre(0, 0);
    if (node->kind != NodeKind::Group) {
        // With anchorX 0, width 60 and scale 1 the centre lies 30 units, or 1 m, right of the
        // origin. The signed scale matters here, as a mirrored node extends to the other side; the
        // drawn sizes above take absolute values.
        centre.Set(toMetres((0.5f - node->anchorX) * node->width * node->xScale),
                   toMetres((0.5f - node->anchorY) * node->height * node->yScale));
    }
    std::vector<ShapeDef> shapes = def.shapes;
    if (shapes.empty()) shapes.emplace_back();

    for (const ShapeDef& sd : shapes) {
        b2FixtureDef fd;
        fd.density = std::max(0.f, sd.density);
        fd.friction = std::max(0.f, sd.friction);
        fd.restitution = std::max(0.f, sd.bounce);
        fd.isSensor = def.isSensor;
        if (sd.categoryBits > 0) {
            fd.filter.categoryBits = sd.categoryBits;
            fd.filter.maskBits = sd.maskBits;
            fd.filter.groupIndex = sd.groupIndex;
        }
        // CreateFixture clones the shape, so the local box may go out of scope; fd.shape is set
        // anew before each fixture.
        auto addBox = [&](float w, float h) {
            b2PolygonShape box;
            box.SetAsBox(std::max(kMinHalfExtent, toMetres(w) / 2),
                         std::max(kMinHalfExtent, toMetres(h) / 2), centre, 0);
            fd.shape = &box;
            body->CreateFixture(&fd);
        };
        if (sd.kind == ShapeKind::Round) {
            b2CircleShape circle;
            circle.m_p = centre;
            circle.m_radius = std::max(kMinHalfExtent, toMetres(sd.radius));
            fd.shape = &circle;
            body->CreateFixture(&fd);
            continue;
        }
        std::vector<b2Vec2> hull;
        if (sd.kind == ShapeKind::Polygon) {
            std::vector<b2Vec2> pts;
            for (const Point& p : sd.polygon)
                pts.emplace_back(centre.x + toMetres(p.x), centre.y + toMetres(p.y));
            hull = convexHull(std::move(pts));
        }
        if (hull.empty()) {  // a rectangle, or a polygon with no area
            // Each side falls back separately: width 40 with height 0 gives a box 40 wide and as
            // tall as the node is drawn.
            addBox(sd.width > 0 ? sd.width : drawnW, sd.height > 0 ? sd.height : drawnH);
            continue;
        }
        // Box2D takes at most 8 vertices: a larger hull becomes a fan of convex pieces.
        const size_t n = hull.size();
        // A piece is hull[0] plus up to seven vertices in order. The step of 6 starts the next
        // piece at the last vertex of this one, so no gap is left: ten vertices give 0 to 7, then
        // 0, 7, 8, 9.
        for (size_t i = 1; i + 1 < n; i += b2_maxPolygonVertices - 2) {
            std::vector<b2Vec2> piece{hull[0]};
            for (size_t k = i; k < n && piece.size() < size_t(b2_maxPolygonVertices); ++k)
                piece.push_back(hull[k]);
            b2PolygonShape poly;
            poly.Set(piece.data(), int32(piece.size()));
            fd.shape = &poly;
            body->CreateFixture(&fd);
        }
    }
    s->body = body;
    // Recording the pose the body was built from keeps the next sync from taking the node for
    // moved.
    s->syncedX = node->x;
    s->syncedY = node->y;
    s->syncedRotation = node->rotation;
}

void PhysicsWorld::removeBody(BodyId id) {
    if (!slot(id)) return;
    whenUnlocked([this, id] { destroyBody(id); });
}

void PhysicsWorld::destroyBody(BodyId id) {
    BodySlot* s = slot(id);
    if (!s) return;
    if (s->body) {
        b2Body* body = s->body;
        s->body = nullptr;
        world_->DestroyBody(body);  // reports ended contacts, says goodbye to its joints
    }
    // The slot is reset only after DestroyBody, because the EndContact callbacks read its
    // generation and node for their reports. Those are delivered later, when this id is stale: the
    // removed body's own handler is not called, but the other body's handler and the listeners
    // are.
    s = slot(id);
    if (auto node = s->node.lock(); node && node->bodyId == id.index) node->bodyId = -1;
    *s = BodySlot{};
    // A blank slot would restart at generation 0 and could match old handles; counting on from the
    // removed id keeps them stale.
    s->generation = id.generation + 1;
    freeBodies_.push_back(id.index);
    std::erase_if(pairs_, [&](const PairContact& p) { return p.a == id || p.b == id; });
}

bool PhysicsWorld::isValid(BodyId id) const {
    return slot(id) != nullptr;
}

// The node's bodyId alone proves nothing: the slot must be in use and refer to this same node.
BodyId PhysicsWorld::bodyOf(const NodePtr& node) const {
    if (!node || node->bodyId < 0 || node->bodyId >= int(bodies_.size())) return {};
    const BodySlot& s = bodies_[size_t(node->bodyId)];
    if (!s.used || s.node.lock() != node) return {};
    return {node->bodyId, s.generation};
}

NodePtr PhysicsWorld::nodeOf(BodyId id) const {
    const BodySlot* s = slot(id);
    return s ? s->node.lock() : nullptr;
}

// Counts slots, so a body whose creation or removal is still queued is included.
size_t PhysicsWorld::bodyCount() const {
    return size_t(
        std::count_if(bodies_.begin(), bodies_.end(), [](const BodySlot& s) { return s.used; }));
}

void PhysicsWorld::setBodyActive(BodyId id, bool active) {
    BodySlot* s = slot(id);
    if (!s) return;
    // Stored at once, so isBodyActive gives the new value even during a step, and a creation still
    // in the queue starts the body in this state.
    s->active = active;
    whenUnlocked([this, id, active] {
        BodySlot* t = slot(id);
        if (!t || !t->body) return;
        t->body->SetEnabled(active);  // disabling reports ended contacts
        if (active && t->body->GetType() != b2_staticBody) t->body->SetAwake(true);
    });
}

bool PhysicsWorld::isBodyActive(BodyId id) const {
    const BodySlot* s = slot(id);
    return s && s->active;
}

void PhysicsWorld::setFixedRotation(BodyId id, bool fixed) {
    BodySlot* s = slot(id);
    if (!s) return;
    s->fixedRotation = fixed;
    whenUnlocked([this, id, fixed] {
        BodySlot* t = slot(id);
        if (!t || !t->body) return;
        t->body->SetFixedRotation(fixed);
        if (t->body->GetType() != b2_staticBody) t->body->SetAwake(true);
    });
}

bool PhysicsWorld::isFixedRotation(BodyId id) const {
    const BodySlot* s = slot(id);
    return s && s->fixedRotation;
}

// Velocity changes are allowed while Box2D steps, so a change from a "began" report acts on the
// contact that is about to be resolved. A body still waiting to be created gets it afterwards.
void PhysicsWorld::withBody(BodyId id, const std::function<void(b2Body&)>& change) {
    BodySlot* s = slot(id);
    if (!s) return;
    if (s->body) {
        change(*s->body);
        return;
    }
    // A live slot without a body means createBody is waiting in pending_, and appending puts this
    // change behind it. The closure copies the function, since the caller's reference may not last
    // that long.
    pending_.push_back([this, id, change] {
        if (BodySlot* t = slot(id); t && t->body) change(*t->body);
    });
}

void PhysicsWorld::setAngularSpeed(BodyId id, float degreesPerSecond) {
    withBody(id, [=](b2Body& body) {
        body.SetAngularVelocity(toRadians(degreesPerSecond));
        // Box2D itself wakes the body only for a nonzero speed; this covers setting it to zero.
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
    });
}

// Reads 0 until the body is created, even if a speed has already been queued for it.
float PhysicsWorld::angularSpeed(BodyId id) const {
    const BodySlot* s = slot(id);
    return s && s->body ? toDegrees(s->body->GetAngularVelocity()) : 0.f;
}

void PhysicsWorld::setVelocity(BodyId id, float vx, float vy) {
    withBody(id, [=](b2Body& body) {
        body.SetLinearVelocity(b2Vec2(toMetres(vx), toMetres(vy)));
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
    });
}

Point PhysicsWorld::getVelocity(BodyId id) const {
    const BodySlot* s = slot(id);
    if (!s || !s->body) return {};
    const b2Vec2 v = s->body->GetLinearVelocity();
    return {toUnits(v.x), toUnits(v.y)};
}

void PhysicsWorld::applyImpulse(BodyId id, float ix, float iy, float px, float py) {
    withBody(id, [=](b2Body& body) {
        // The impulse needs no conversion, only the point does. A point away from the centre of
        // mass also changes the spin; the last argument wakes the body.
        body.ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(toMetres(px), toMetres(py)), true);
    });
}

bool PhysicsWorld::isAwake(BodyId id) const {
    const BodySlot* s = slot(id);
    return s && s->body && s->body->IsAwake();
}

JointId PhysicsWorld::addPivotJoint(BodyId a, BodyId b, float anchorX, float anchorY) {
    if (!slot(a) || !slot(b) || a == b) return {};
    int index;
    if (!freeJoints_.empty()) {
        index = freeJoints_.back();
        freeJoints_.pop_back();
    } else {
        index = int(joints_.size());
        joints_.emplace_back();
    }
    JointSlot& j = joints_[size_t(index)];
    j.used = true;
    const JointId id{index, j.generation};
    whenUnlocked([=, this] { createJoint(id, a, b, anchorX, anchorY); });
    return id;
}

void PhysicsWorld::createJoint(JointId id, BodyId a, BodyId b, float ax, float ay) {
    JointSlot* j = jointSlot(id);
    if (!j || j->joint) return;
    BodySlot* sa = slot(a);
    BodySlot* sb = slot(b);
    // A body can go between the request and the end of the step. The reserved slot is then given
    // back and the caller's handle turns stale.
    if (!sa || !sb || !sa->body || !sb->body) {
        destroyJoint(id);
        return;
    }
    b2RevoluteJointDef jd;
    jd.Initialize(sa->body, sb->body, b2Vec2(toMetres(ax), toMetres(ay)));
    jd.collideConnected = false;
    jd.userData.pointer = uintptr_t(id.index);
    j->joint = world_->CreateJoint(&jd);
    // Creating a joint does not wake bodies in Box2D, so a sleeping pair would not react to it.
    for (b2Body* body : {sa->body, sb->body})
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void PhysicsWorld::removeJoint(JointId id) {
    if (!jointSlot(id)) return;
    whenUnlocked([this, id] { destroyJoint(id); });
}

void PhysicsWorld::destroyJoint(JointId id) {
    JointSlot* j = jointSlot(id);
    if (!j) return;
    // Destroying a joint directly does not trigger SayGoodbye, so the slot is released here;
    // joints that go down with a body are released by DestructionRelay.
    if (j->joint) world_->DestroyJoint(j->joint);  // wakes both bodies
    *j = JointSlot{id.generation + 1};
    freeJoints_.push_back(id.index);
}

bool PhysicsWorld::isValid(JointId id) const {
    return const_cast<PhysicsWorld*>(this)->jointSlot(id) != nullptr;
}

void PhysicsWorld::setCollisionHandler(BodyId id, CollisionHandler handler) {
    if (BodySlot* s = slot(id)) s->handler = std::move(handler);
}

CollisionListenerId PhysicsWorld::addCollisionListener(CollisionHandler handler) {
    const CollisionListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(handler));
    return id;
}

void PhysicsWorld::removeCollisionListener(CollisionListenerId id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

Subscription PhysicsWorld::listenCollision(CollisionHandler handler) {
    const CollisionListenerId id = addCollisionListener(std::move(handler));
    return {life_, [this, id] { removeCollisionListener(id); }};
}

// Box2D may name the bodies in either order and reports every touching pair of fixtures, so a
// count decides when to speak. With two fixture pairs it runs 1, 2, 1, 0: "began" goes out at the
// first 1, "ended" at 0.
void PhysicsWorld::fixtureContact(b2Body* ba, b2Body* bb, bool began) {
    const BodyId a = idOf(ba), b = idOf(bb);
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const PairContact& p) {
        return (p.a == a && p.b == b) || (p.a == b && p.b == a);
    });
    Collision e;
    if (began) {
        if (it != pairs_.end()) {
            ++it->touching;
            return;
        }
        pairs_.push_back({a, b, 1});
        e.phase = CollisionPhase::Began;
    } else {
        if (it == pairs_.end() || --it->touching > 0) return;
        pairs_.erase(it);
        e.phase = CollisionPhase::Ended;
    }
    e.body = a;
    e.other = b;
    // Node references are taken now, as the slot may be cleared before a held report is delivered.
    if (const BodySlot* s = slot(a)) e.node = s->node;
    if (const BodySlot* s = slot(b)) e.otherNode = s->node;
    // Inside a step reports go out at once ("began" before the contact is solved); reports from
    // removing or disabling a body wait until Box2D has finished that call.
    if (stepping_)
        deliver(e);
    else
        heldEvents_.push_back(e);
}

void PhysicsWorld::deliver(const Collision& e) {
    // Copies: a handler may replace handlers or remove bodies and listeners.
    CollisionHandler own, others;
    // Both handlers are fetched before either runs, so the second still gets this report if the
    // first removes its body. Likewise, a listener removed during delivery still receives this
    // one.
    if (const BodySlot* s = slot(e.body)) own = s->handler;
    if (const BodySlot* s = slot(e.other)) others = s->handler;
    auto listeners = listeners_;
    if (own) own(e);
    if (others) others(Collision{e.phase, e.other, e.body, e.otherNode, e.node});
    for (auto& [id, fn] : listeners)
        if (fn) fn(e);
}

void PhysicsWorld::pushNodeToBody(BodySlot& s, const Node& node) {
    // SetTransform keeps the velocity, so a moving body carries on at its old speed from the new
    // place.
    s.body->SetTransform(b2Vec2(toMetres(node.x), toMetres(node.y)), toRadians(node.rotation));
    if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);  // SetTransform does not wake
    s.syncedX = node.x;
    s.syncedY = node.y;
    s.syncedRotation = node.rotation;
}

void PhysicsWorld::removeBodiesOfDeadNodes() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const BodySlot& s = bodies_[i];
        if (s.used && !s.node.lock()) destroyBody({int(i), s.generation});
    }
}

void PhysicsWorld::syncNodesToBodies() {
    for (BodySlot& s : bodies_) {
        if (!s.used || !s.body) continue;
        NodePtr node = s.node.lock();
        if (!node) continue;
        if (node->x != s.syncedX || node->y != s.syncedY || node->rotation != s.syncedRotation)
            pushNodeToBody(s, *node);
    }
}

void PhysicsWorld::syncBodiesToNodes() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodySlot& s = bodies_[i];
        if (!s.used || !s.body) continue;
        NodePtr node = s.node.lock();
        if (!node) {
            destroyBody({int(i), s.generation});
            continue;
        }
        if (node->x != s.syncedX || node->y != s.syncedY || node->rotation != s.syncedRotation) {
            pushNodeToBody(s, *node);  // moved by game code during the step: the node wins
            continue;
        }
        const b2Body& b = *s.body;
        if (b.GetType() == b2_staticBody || !b.IsAwake() || !b.IsEnabled()) continue;
        // Node and synced value get the very same float, so the exact comparison in the next sync
        // finds a difference only if the node was changed elsewhere.
        node->x = s.syncedX = toUnits(b.GetPosition().x);
        node->y = s.syncedY = toUnits(b.GetPosition().y);
        if (!b.IsFixedRotation()) node->rotation = s.syncedRotation = toDegrees(b.GetAngle());
    }
}

void PhysicsWorld::step() {
    // Cleanup and its "ended" reports come before the running check, so bodies of dead nodes are
    // removed even while paused.
    removeBodiesOfDeadNodes();
    flushEvents();
    if (!running_) return;
    syncNodesToBodies();
    // While this is set, structural changes are queued and contact reports are delivered
    // immediately.
    stepping_ = true;
    // Box2D takes velocity iterations before position iterations, the reverse of
    // setSolverIterations.
    world_->Step(stepSeconds, velocityIterations_, positionIterations_);
    stepping_ = false;
    // Queued changes go first, so bodies added or removed during the step are settled before poses
    // are copied. Held reports go last, when handlers can read the new node positions.
    flushPending();
    syncBodiesToNodes();
    flushEvents();
}

}  // namespace numbolo
