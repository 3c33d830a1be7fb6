// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/particles.h"

#include <algorithm>
#include <cmath>

namespace numbolo {

namespace {
// Emits and animates image particles from named emitters. A burst either emits at once or queues
// an emission that updateParticles pays out over time; the same update then moves, fades and
// scales each live particle and destroys the finished ones. Emitters and types are looked up by
// name, while a particle shares ownership of its type definition and holds its node and group
// weakly. Positions are kept apart from the emitter's group and made relative to it when the node
// is placed.
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.8f * 30.f;  // earth gravity in content units per second squared
// speedChange is given per frame of this length, whatever the real frame time is.
constexpr double kFrameMs = 1000.0 / 60.0;
}  // namespace

// The fixed seed starts the engine of each kit in the same state.
ParticleKit::ParticleKit() : engine_(20240601u) {}

// Reusing a name first destroys the old emitter's live particles and drops its queued emissions.
// The new emitter starts without bindings and at its default scale, and its group has no parent
// until the caller inserts it.
NodePtr ParticleKit::makeEmitter(const std::string& name, float x, float y) {
    if (auto old = emitters_.find(name); old != emitters_.end()) {
        const NodePtr oldGroup = old->second.group;
        std::erase_if(particles_, [&](const Particle& p) {
            if (p.group.lock() != oldGroup) return false;
            if (NodePtr n = p.node.lock()) destroyTree(n);
            return true;
        });
        std::erase_if(emissions_, [&](const Emission& e) { return e.emitter == name; });
    }
    Emitter e;
    e.group = makeGroup();
    e.group->name = name;
    e.group->x = x;
    e.group->y = y;
    NodePtr group = e.group;
    emitters_[name] = std::move(e);
    return group;
}

NodePtr ParticleKit::emitterNode(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second.group;
}

void ParticleKit::defineParticleType(const std::string& name, const ParticleTypeDef& def) {
    // Stored as a new object, so particles already flying keep the definition they were born with.
    types_[name] = std::make_shared<ParticleTypeDef>(def);
}

void ParticleKit::bindParticleType(const std::string& emitter, const std::string& type, int count,
                                   int delayMs, int durationMs) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    auto& bindings = it->second.bindings;
    // A type is bound at most once per emitter: binding it again replaces the count and timing.
    // The type need not be defined yet, as it is looked up when particles are due.
    std::erase_if(bindings, [&](const Binding& b) { return b.type == type; });
    bindings.push_back({type, std::max(0, count), std::max(0, delayMs), std::max(0, durationMs)});
}

void ParticleKit::setParticleColour(const std::string& type, Color colour) {
    auto it = types_.find(type);
    if (it == types_.end()) return;
    // Emissions still queued look the type up by name, so their remaining particles do get the new
    // colour.
    auto changed = std::make_shared<ParticleTypeDef>(*it->second);  // live particles keep theirs
    changed->colour = colour;
    it->second = std::move(changed);
}

// Affects only particles emitted from now on, including those of queued emissions, because emit()
// multiplies the scale in at birth.
void ParticleKit::scaleEmitter(const std::string& emitter, float scale) {
    if (auto it = emitters_.find(emitter); it != emitters_.end())
        it->second.scale = std::max(0.f, scale);
}

void ParticleKit::burstEmitter(const std::string& emitter, float x, float y) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    it->second.group->x = x;
    it->second.group->y = y;
    burstEmitter(emitter);
}

void ParticleKit::burstEmitter(const std::string& emitter) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end() || it->second.group->destroyed) return;
    const Point origin{it->second.group->x, it->second.group->y};
    for (const Binding& b : it->second.bindings) {
        if (b.delayMs == 0 && b.durationMs == 0) {
            if (auto t = types_.find(b.type); t != types_.end())
                emit(it->second, t->second, origin, b.count);
        } else {
            // Binding and origin are copied, so rebinding or moving the emitter later doesn't
            // alter a burst under way.
            emissions_.push_back({emitter, b, origin});
        }
    }
}

void ParticleKit::emit(const Emitter& emitter, const std::shared_ptr<const ParticleTypeDef>& shared,
                       Point origin, int count) {
    const ParticleTypeDef& type = *shared;
    const float s = emitter.scale;
    for (int i = 0; i < count; ++i) {
        const float angle = random01() * 2 * kPi;
        const float dx = std::cos(angle), dy = std::sin(angle);
        // The ring offset uses the same angle as the velocity, so particles fly straight outwards.
        // Radius 20 at emitter scale 0.5 starts them 10 units from the origin.
        const float r = type.emissionShape == EmissionShape::Ring ? type.emissionRadius * s : 0;
        Particle p;
        p.type = shared;
        p.origin = origin;
        p.x = origin.x + dx * r;
        p.y = origin.y + dy * r;
        p.vx = dx * type.startSpeed * s;
        p.vy = dy * type.startSpeed * s;
        p.scale = (type.startScale + random01() * type.scaleVariation) * s;
        NodePtr node = makeImage(emitter.group, type.imagePath, type.width, type.height);
        node->shape.fill = type.colour;  // tint of the image
        node->alpha = std::clamp(type.startAlpha * type.colour.a, 0.f, 1.f);
        p.node = node;
        p.group = emitter.group;
        advance(p, 0);  // place it
        particles_.push_back(std::move(p));
    }
}

// Ages and moves one particle, then writes its state to the node. False means it is finished, and
// updateParticles then destroys the node and drops the entry.
bool ParticleKit::advance(Particle& p, double dtMs) {
    NodePtr node = p.node.lock();
    NodePtr group = p.group.lock();
    if (!node || !group) return false;
    const ParticleTypeDef& t = *p.type;
    p.ageMs += dtMs;
    if (p.ageMs >= t.lifeMs) return false;
    const float dts = float(dtMs / 1000.0);
    if (dtMs > 0) {
        const float speed = std::hypot(p.vx, p.vy);
        if (speed > 0) {
            // Changes the speed but keeps the direction, stopping at zero so that braking never
            // reverses it. Speed 100 with speedChange -2 over two frames' time gives 96.
            const float changed = std::max(0.f, speed + t.speedChange * float(dtMs / kFrameMs));
            p.vx *= changed / speed;
            p.vy *= changed / speed;
        }
        p.vy += t.weight * kGravity * dts;
        p.x += p.vx * dts;
        p.y += p.vy * dts;
    }
    const float age = float(p.ageMs);
    float alpha = t.startAlpha * t.colour.a;
    // fadeOutSpeed is alpha per second, negative to fade. From alpha 1 with speed -2 and delay
    // 500, age 750 gives 0.5 and age 1000 ends the particle.
    if (age > t.fadeOutDelayMs) alpha += t.fadeOutSpeed * (age - t.fadeOutDelayMs) / 1000.f;
    if (alpha <= 0) return false;
    float scale = p.scale;
    if (age > t.scaleOutDelayMs)
        scale *= std::exp(t.scaleOutSpeed * (age - t.scaleOutDelayMs) / 1000.f);
    // An empty screen_ turns this check off.
    if (t.killOutsideScreen && !screen_.empty() &&
        (p.x < screen_.xMin || p.x > screen_.xMax || p.y < screen_.yMin || p.y > screen_.yMax))
        return false;

    node->alpha = std::min(alpha, 1.f);
    node->xScale = node->yScale = scale;
    node->x = p.x - group->x;  // the sparks keep their place when the emitter moves
    node->y = p.y - group->y;
    if (t.alignToMotion || t.faceEmitter) {
        // atan2 gives 0 for motion to the right, where an upright image needs 90 degrees.
        // faceEmitter alone turns it round to 270; with both flags set, alignToMotion wins.
        const float heading = std::atan2(p.vy, p.vx) * 180.f / kPi + 90.f;  // image top first
        node->rotation = t.faceEmitter && !t.alignToMotion ? heading + 180.f : heading;
    }
    return true;
}

// Emissions come first, so particles born here are also advanced by this dtMs below.
void ParticleKit::updateParticles(double dtMs) {
    for (size_t i = 0; i < emissions_.size();) {
        Emission& e = emissions_[i];
        auto em = emitters_.find(e.emitter);
        auto ty = types_.find(e.binding.type);
        if (em == emitters_.end() || ty == types_.end() || em->second.group->destroyed) {
            emissions_.erase(emissions_.begin() + long(i));
            continue;
        }
        e.elapsedMs += dtMs;
        const double running = e.elapsedMs - e.binding.delayMs;
        int due = 0;
        if (running >= 0) {
            // Counts what should be out by now, not what to add. For count 10, delay 200 and
            // duration 1000, elapsed 550 gives 350 / 1000 * 10, cut to 3; if 2 are out, one more
            // is emitted. The cap at 1.0 keeps a long frame from exceeding the count.
            due = e.binding.durationMs == 0
                      ? e.binding.count
                      : int(std::min(1.0, running / e.binding.durationMs) * e.binding.count);
        }
        if (due > e.emitted) {
            // emit() grows particles_, not emissions_, so the reference e stays valid.
            emit(em->second, ty->second, e.origin, due - e.emitted);
            e.emitted = due;
        }
        // After an erase the next emission slides into slot i, so i moves on only when this one
        // stays.
        if (e.emitted >= e.binding.count)
            emissions_.erase(emissions_.begin() + long(i));
        else
            ++i;
    }
    std::erase_if(particles_, [&](Particle& p) {
        if (advance(p, dtMs)) return false;
        if (NodePtr n = p.node.lock()) destroyTree(n);
        return true;
    });
}

// Emitters, bindings and types remain, so the next burst works as before.
void ParticleKit::clearParticles() {
    for (Particle& p : particles_)
        if (NodePtr n = p.node.lock()) destroyTree(n);
    particles_.clear();
    emissions_.clear();
}

}  // namespace numbolo
