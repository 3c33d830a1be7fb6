// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/off_screen.h"

namespace numbolo {

Bounds inkBounds(const Node& node) {
    Bounds out;
    Bounds own = node.localBounds();
    if (!own.empty()) {
        const bool outlined = node.kind == NodeKind::Rect || node.kind == NodeKind::Ellipse ||
                              node.kind == NodeKind::Polyline;
        if (outlined && node.shape.strokeWidth > 0 && node.shape.stroke.a > 0) {
            const float half = node.shape.strokeWidth / 2;
            own.add(own.xMin - half, own.yMin - half);
            own.add(own.xMax + half, own.yMax + half);
        }
        const Transform t = node.contentTransform();
        for (Point corner : {Point{own.xMin, own.yMin}, Point{own.xMax, own.yMin},
                             Point{own.xMin, own.yMax}, Point{own.xMax, own.yMax}}) {
            const Point q = t.apply(corner.x, corner.y);
            out.add(q.x, q.y);
        }
    }
    for (const NodePtr& child : node.children()) out.add(inkBounds(*child));
    return out;
}

float parkedLeftOf(const Node& panel, float leftX, float margin) {
    const Bounds ink = inkBounds(panel);
    if (ink.empty()) return panel.x;
    return panel.x - (ink.xMax - leftX) - margin;
}

}  // namespace numbolo
