// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/convex_rows.h"

#include <algorithm>
#include <cmath>

namespace numbolo {

namespace {
// The first pixel whose centre lies at or after v.
int firstCentreFrom(float v) {
    return int(std::clamp(std::ceil(v - 0.5f), -1e8f, 1e8f));
}
}  // namespace

std::vector<PixelRow> rowsInside(const std::vector<Point>& convex, int fromY, int toY) {
    std::vector<PixelRow> rows;
    if (convex.size() < 3) return rows;
    float top = convex[0].y, bottom = convex[0].y;
    for (const Point& p : convex) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int first = std::max(fromY, firstCentreFrom(top));
    const int end = std::min(toY, firstCentreFrom(bottom));
    for (int y = first; y < end; ++y) {
        const float centre = float(y) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (size_t i = 0; i < convex.size(); ++i) {
            const Point& p = convex[i];
            const Point& q = convex[(i + 1) % convex.size()];
            // Each edge holds its upper end and not its lower one, so a row through a corner
            // meets each side once.
            const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
            if (!(centre >= y0 && centre < y1)) continue;
            const float x = p.x + (centre - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x), right = std::max(right, x);
        }
        if (!(left < right)) continue;
        const int x0 = firstCentreFrom(left), x1 = firstCentreFrom(right);
        if (x1 > x0) rows.push_back({y, x0, x1});
    }
    return rows;
}

}  // namespace numbolo
