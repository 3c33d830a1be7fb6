// SPDX-License-Identifier: GPL-3.0-or-later
// A filled convex shape covers exactly the pixels whose centres lie inside it.
#include <gtest/gtest.h>

#include <climits>

#include "platform/draw/convex_rows.h"

namespace numbolo {
namespace {

// Checks the pixel rows that rowsInside gives for a convex shape against a slower point test
// worked out independently. The point test takes the cross product of each edge with the point and
// wants one sign throughout, so corners may run either way round. A zero means the point is on
// that edge's line and decides nothing, so a point on the border counts as inside. The first test
// compares a 16 by 16 grid of pixel centres, the second covers row limits and shapes that cover
// nothing.
bool inside(const std::vector<Point>& convex, float x, float y) {
    // Every edge turns the same way around a point inside a convex polygon.
    int sign = 0;
    for (size_t i = 0; i < convex.size(); ++i) {
        const Point& p = convex[i];
        const Point& q = convex[(i + 1) % convex.size()];
        const float cross = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        if (cross == 0) continue;
        if (sign == 0) sign = cross > 0 ? 1 : -1;
        if ((cross > 0 ? 1 : -1) != sign) return false;
    }
    return true;
}

TEST(ConvexRows, CoverThePixelsWhoseCentresLieInside) {
    struct Case {
        const char* what;
        std::vector<Point> convex;
    };
    const Case cases[] = {
        {"an upright rectangle with fractional edges",
         {{1.3f, 2.6f}, {9.7f, 2.6f}, {9.7f, 8.4f}, {1.3f, 8.4f}}},
        {"a diamond with its corners on pixel centres",
         {{5.5f, 0.5f}, {10.5f, 5.5f}, {5.5f, 10.5f}, {0.5f, 5.5f}}},
        {"a turned square, the other way round", {{2, 6}, {6, 10}, {10, 6}, {6, 2}}},
        {"a thin sliver", {{0, 0}, {12, 1}, {12, 1.2f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool covered[16][16] = {};
        // The widest limits ask for every row. A row covers x0 up to but not including x1.
        for (const PixelRow& r : rowsInside(c.convex, INT_MIN, INT_MAX))
            for (int x = r.x0; x < r.x1; ++x) {
                // Checked before the write, so a stray row ends the test instead of writing
                // outside the grid.
                ASSERT_TRUE(r.y >= 0 && r.y < 16 && x >= 0 && x < 16);
                covered[r.y][x] = true;
            }
        // Strictly inside or outside: covered or not. Centres on an edge may go either way.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const bool within = inside(c.convex, cx, cy);
                bool nearEdge = false;
                // A centre counts as near an edge when a step of 0.01 in any of four directions
                // changes the answer. The diamond's corner (5.5, 0.5) is inside but (5.5, 0.49) is
                // not, so that pixel is not compared.
                for (const Point& d :
                     {Point{0.01f, 0}, Point{-0.01f, 0}, Point{0, 0.01f}, Point{0, -0.01f}})
                    nearEdge = nearEdge || inside(c.convex, cx + d.x, cy + d.y) != within;
                if (!nearEdge) {
                    EXPECT_EQ(covered[y][x], within) << x << "," << y;
                }
            }
    }
}

TEST(ConvexRows, KeepToTheRowsAskedForAndGiveNoneForNothing) {
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<PixelRow> rows = rowsInside(square, 3, 5);
    // The lower limit is included and the upper is not: 3 to 5 gives rows 3 and 4.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].y, 3);
    EXPECT_EQ(rows[1].y, 4);
    EXPECT_EQ(rows[0].x0, 0);
    EXPECT_EQ(rows[0].x1, 10);
    EXPECT_TRUE(rowsInside({{0, 0}, {10, 10}}, INT_MIN, INT_MAX).empty());
    EXPECT_TRUE(rowsInside({{0, 0}, {10, 0}, {20, 0}}, INT_MIN, INT_MAX).empty());
    // This triangle has an area but spans only 0.6 to 1.4, between the centres at 0.5 and 1.5, so
    // it covers no pixel.
    EXPECT_TRUE(rowsInside({{0.6f, 0.6f}, {1.4f, 0.6f}, {1.4f, 1.4f}}, INT_MIN, INT_MAX).empty());
}

}  // namespace
}  // namespace numbolo
