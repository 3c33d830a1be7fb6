// SPDX-License-Identifier: GPL-3.0-or-later
// Ballistic jumps: a node flies along a parabola to an end point in a given time.
#pragma once

#include <functional>
#include <vector>

#include "platform/stage/display.h"

namespace numbolo {

class TrajectoryMover {
  public:
    // Moves the node from where it stands now to (endX, endY) in timeMs, counted from the first
    // update after this call. The path's top lies `height` above the higher of its two ends
    // (y down: above means a smaller y). The node ends exactly on the end point and onComplete
    // runs once; the node's rotation is left alone. A new move of the same node replaces the
    // old one, whose completion then never runs; so does a node that is gone.
    void ballisticMove(const NodePtr& node, float endX, float endY, int timeMs, float height,
                       std::function<void()> onComplete = nullptr);
    void update(double dtMs);  // once per frame
    void cancel(const NodePtr& node);
    void cancelAll();
    bool isMoving(const NodePtr& node) const;

  private:
    struct Move {
        NodeRef node;
        float startX, startY, endX, endY;
        float apexY;  // the top of the path
        float apexT;  // when the top is reached, 0..1 of the time
        float curve;  // y = apexY + curve * (t - apexT)^2
        double durationMs;
        double elapsedMs = 0;
        bool started = false;
        bool dead = false;
        std::function<void()> onComplete;
    };
    std::vector<Move> moves_;
};

}  // namespace numbolo
