// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/trajectory.h"

#include <algorithm>
#include <cmath>

namespace numbolo {

void TrajectoryMover::ballisticMove(const NodePtr& node, float endX, float endY, int timeMs,
                                    float height, std::function<void()> onComplete) {
    if (!node || node->destroyed) return;
    cancel(node);
    Move m;
    m.node = node;
    m.startX = node->x;
    m.startY = node->y;
    m.endX = endX;
    m.endY = endY;
    m.apexY = std::min(m.startY, endY) - std::max(0.f, height);
    // With rises h0 and h1 from the two ends to the top, y(t) = apexY + c (t - tTop)^2 meets
    // both ends when tTop = sqrt(h0) / (sqrt(h0) + sqrt(h1)) and c = (sqrt(h0) + sqrt(h1))^2.
    const float r0 = std::sqrt(m.startY - m.apexY), r1 = std::sqrt(endY - m.apexY);
    m.apexT = r0 + r1 > 0 ? r0 / (r0 + r1) : 0.5f;
    m.curve = (r0 + r1) * (r0 + r1);
    m.durationMs = std::max(0, timeMs);
    m.onComplete = std::move(onComplete);
    moves_.push_back(std::move(m));
}

void TrajectoryMover::update(double dtMs) {
    std::vector<std::function<void()>> done;
    // Index loop over the moves present now: completions run after it and may start new moves.
    const size_t count = moves_.size();
    for (size_t i = 0; i < count; ++i) {
        Move& m = moves_[i];
        if (m.dead) continue;
        NodePtr node = m.node.lock();
        if (!node) {
            m.dead = true;
            continue;
        }
        if (m.started) m.elapsedMs += dtMs;
        m.started = true;  // the first frame is time zero
        if (m.elapsedMs + 1e-6 >= m.durationMs) {
            node->x = m.endX;
            node->y = m.endY;
            m.dead = true;
            if (m.onComplete) done.push_back(std::move(m.onComplete));
            continue;
        }
        const float t = float(m.elapsedMs / m.durationMs);
        node->x = m.startX + (m.endX - m.startX) * t;
        node->y = m.apexY + m.curve * (t - m.apexT) * (t - m.apexT);
    }
    std::erase_if(moves_, [](const Move& m) { return m.dead; });
    for (auto& fn : done) fn();
}

void TrajectoryMover::cancel(const NodePtr& node) {
    for (Move& m : moves_) {
        NodePtr n = m.node.lock();
        if (!n || n == node) m.dead = true;
    }
}

void TrajectoryMover::cancelAll() {
    for (Move& m : moves_) m.dead = true;
}

bool TrajectoryMover::isMoving(const NodePtr& node) const {
    return node && std::any_of(moves_.begin(), moves_.end(),
                               [&](const Move& m) { return !m.dead && m.node.lock() == node; });
}

}  // namespace numbolo
