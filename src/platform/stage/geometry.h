// SPDX-License-Identifier: GPL-3.0-or-later
// Plain 2D geometry in content units.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace numbolo {

// Supplies the points, bounds and affine transforms for placing and hit-testing things in content
// units. Bounds grow by adding points or other bounds, and transforms are chained with then() and
// undone with inverse(), which can fail.
struct Point {
    float x = 0, y = 0;
};

// Axis-aligned bounds; empty until a point is added.
struct Bounds {
    // Starts inverted, with min above max, so the first added point sets all four edges without a
    // special case.
    float xMin = std::numeric_limits<float>::max(), yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest(), yMax = std::numeric_limits<float>::lowest();
    bool empty() const { return xMin > xMax || yMin > yMax; }
    void add(float px, float py) {
        xMin = std::min(xMin, px), yMin = std::min(yMin, py);
        xMax = std::max(xMax, px), yMax = std::max(yMax, py);
    }
    void add(const Bounds& b) {
        // An empty box is skipped, since adding its inverted corners would stretch this one to the
        // float limits.
        if (!b.empty()) add(b.xMin, b.yMin), add(b.xMax, b.yMax);
    }
    float width() const { return empty() ? 0 : xMax - xMin; }
    float height() const { return empty() ? 0 : yMax - yMin; }
};

// Affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(float px, float py) const { return {a * px + c * py + tx, b * px + d * py + ty}; }
    // Order matters: scale(2, 2).then(translate(10, 0)) takes x = 3 to 16, while the reverse order
    // gives 26.
    Transform then(const Transform& outer) const {  // this first, then outer
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    std::optional<Transform> inverse() const;
    static Transform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Transform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotateDegrees(float deg) {
        const float r = deg * float(M_PI) / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        // At 90 degrees (1, 0) becomes (0, 1): right turns to down.
        return {cs, sn, -sn, cs, 0, 0};  // clockwise on screen (y down)
    }
};

inline std::optional<Transform> Transform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as scale(0, 1), has no inverse, so callers must
    // handle nullopt.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted matrix: for scale 2 and tx 10 it becomes -5, so 16
    // maps back to 8 - 5 = 3.
    return Transform{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

inline float distanceBetween(float x1, float y1, float x2, float y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace numbolo
