// SPDX-License-Identifier: GPL-3.0-or-later
// Cubic Bezier curves in Bernstein form.
#pragma once

#include <array>

#include "platform/stage/geometry.h"

namespace numbolo {

struct CubicBezier {
    std::array<Point, 4> p;
    Point at(float t) const {
        const float u = 1 - t;
        const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
    }
};

}  // namespace numbolo
