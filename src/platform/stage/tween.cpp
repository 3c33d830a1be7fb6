// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/tween.h"

#include <algorithm>
#include <cmath>

namespace numbolo {

namespace {
// Moves node properties from their present values to targets over time, with easing, delay,
// repetition and a completion callback. animateTo queues a tween, begin fixes its start and end
// values, and update advances it by the clock and writes through apply. A property has one running
// writer: a tween that begins takes it from the older one and learns where that one would have
// left it. Stopping only marks a tween dead; update removes it at its end.
float bounceOut(float t) {
    // Since n is d squared, the first arc reaches 1 at t = 1 / d. Each later arc starts and ends
    // at 1 and dips to its added constant: at t = 0.5 the second gives 0.0156 + 0.75, about 0.766.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float ease(Easing easing, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::BounceOut:
            return bounceOut(t);
        case Easing::CubicOut:
            return 1 - std::pow(1 - t, 3.f);
        case Easing::CubicIn:
            return t * t * t;
        case Easing::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Easing::SineInOut:
            return -(std::cos(float(M_PI) * t) - 1) / 2;
        case Easing::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case Easing::QuadInOut:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Easing::ThereAndBack:
            return t < 0.5f ? 2 * t : 2 - 2 * t;
    }
    return t;
}

// Returns 0 for a null or destroyed node. A negative duration means the default one; zero is kept
// and puts the end values in place on the first update after the delay.
TweenId Tweener::animateTo(const NodePtr& node, TweenParams params, double nowMs) {
    if (!node || node->destroyed) return 0;
    if (params.duration < 0) params.duration = defaultDuration;
    Tween t{nextId_++, node, std::move(params), nowMs, false, false, 0, 0, {}, false};
    t.startMs = nowMs + t.params.delay;
    const TweenId id = t.id;
    tweens_.push_back(std::move(t));
    // A tween without delay takes its start values now, so a second tween started in the
    // same frame on the same property sees where this one begins.
    auto& added = tweens_.back();
    if (added.params.delay <= 0) begin(added, *node);
    return id;
}

// Starts from the field's present value, so nothing jumps, but a relative target counts from the
// rest value. If x is at 150 on its way to 200, a relative 50 runs from 150 to 250, and a pulse
// returns to 200.
void Tweener::begin(Tween& t, Node& n) {
    t.started = true;
    t.props.clear();
    const bool thereAndBack = t.params.easing == Easing::ThereAndBack;
    auto add = [&](const std::optional<float>& target, float& field) {
        if (!target) return;
        const float rest = takeOver(t, &field);
        const float to = t.params.relative ? rest + *target : *target;
        t.props.push_back({&field, field, to, thereAndBack ? rest : to});
    };
    add(t.params.x, n.x);
    add(t.params.y, n.y);
    add(t.params.xScale, n.xScale);
    add(t.params.yScale, n.yScale);
    add(t.params.rotation, n.rotation);
    add(t.params.alpha, n.alpha);
}

// Takes the property away from every other running tween and returns where the latest of them
// would have left it; with none running, the property rests where it is.
float Tweener::takeOver(const Tween& newer, float* value) {
    float rest = *value;
    for (Tween& older : tweens_) {
        // The new tween is already in the list, so it must skip itself. Tweens still in their
        // delay hold no properties yet and take theirs over when they begin.
        if (older.id == newer.id || older.dead || !older.started) continue;
        auto prop = std::find_if(older.props.begin(), older.props.end(),
                                 [&](const Prop& p) { return p.value == value; });
        if (prop == older.props.end()) continue;
        rest = prop->rest;
        older.props.erase(prop);
        // A tween left with nothing to write lives on only for a completion it will reach.
        const bool forever = older.params.iterations <= 0;
        if (older.props.empty() && (forever || !older.params.onComplete)) older.dead = true;
    }
    return rest;
}

// At the end the rest value is written exactly, free of rounding. A pulse is computed here because
// its way back leads to rest, not to from: with from 1, to 1.2 and rest 1, both p = 0.25 and p =
// 0.75 give 1.1.
void Tweener::apply(Tween& t, float p) {
    const bool thereAndBack = t.params.easing == Easing::ThereAndBack;
    for (auto& prop : t.props) {
        if (p >= 1)
            *prop.value = prop.rest;
        else if (thereAndBack)
            *prop.value = p < 0.5f ? prop.from + (prop.to - prop.from) * 2 * p
                                   : prop.to + (prop.rest - prop.to) * (2 * p - 1);
        else
            *prop.value = prop.from + (prop.to - prop.from) * ease(t.params.easing, p);
    }
}

// The values stay where they are and no completion runs.
void Tweener::stopAll() {
    for (auto& t : tweens_) t.dead = true;
}

void Tweener::stop(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.dead = true;
}

void Tweener::stopNode(const NodePtr& node) {
    for (auto& t : tweens_)
        if (t.node.lock() == node) t.dead = true;
}

void Tweener::pauseNode(const NodePtr& node, double nowMs) {
    for (auto& t : tweens_)
        if (!t.dead && !t.paused && t.node.lock() == node) t.paused = true, t.pausedAt = nowMs;
}

void Tweener::resumeNode(const NodePtr& node, double nowMs) {
    for (auto& t : tweens_)
        if (!t.dead && t.paused && t.node.lock() == node) {
            t.paused = false;
            // Moves the start by the length of the pause: started at 1000, paused at 1300 and
            // resumed at 1800 gives 1500, so 300 ms have still elapsed. A remaining delay is kept
            // the same way.
            t.startMs += nowMs - t.pausedAt;
        }
}

bool Tweener::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == id && !t.dead; });
}

size_t Tweener::count() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t.dead; }));
}

void Tweener::update(double nowMs) {
    // Completions may start or stop tweens: work on ids, never on references that a
    // push_back could invalidate.
    std::vector<TweenId> ids;
    ids.reserve(tweens_.size());
    for (auto& t : tweens_) ids.push_back(t.id);
    for (TweenId id : ids) {
        // Looked up afresh for each id, as a completion may have grown the list. Tweens added by
        // completions are not among the ids and wait for the next update.
        auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return t.id == id; });
        if (it == tweens_.end() || it->dead || it->paused) continue;
        NodePtr node = it->node.lock();
        if (!node) {
            it->dead = true;
            continue;
        }
        if (nowMs < it->startMs) continue;
        // A delayed tween reads its start values only now, after whatever moved the node during
        // the delay.
        if (!it->started) begin(*it, *node);
        const int duration = it->params.duration;
        float p = duration <= 0 ? 1.f : float((nowMs - it->startMs) / duration);
        apply(*it, std::min(p, 1.f));
        if (p < 1) continue;
        it->runsDone++;
        const bool forever = it->params.iterations <= 0;
        if (forever || it->runsDone < it->params.iterations) {
            for (auto& prop : it->props) {  // each run starts afresh; a pulse from its rest
                if (it->params.easing == Easing::ThereAndBack) prop.from = prop.rest;
                *prop.value = prop.from;
            }
            // Adds the duration instead of taking nowMs, so no time is lost: a 400 ms run from
            // 1000 that ends at 1410 starts its next run at 1400.
            it->startMs += duration;
            continue;
        }
        // Marked dead and its callback moved out before the call: the callback sees the tween as
        // ended, and it may add tweens, after which the iterator must not be used.
        it->dead = true;
        auto done = std::move(it->params.onComplete);
        if (done) done();
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace numbolo
