// SPDX-License-Identifier: GPL-3.0-or-later
// The device pixels a convex shape covers, row by row: those whose centres lie inside it. A
// filled shape is drawn as these rows (one rectangle for rows that agree) instead of as a fan of
// triangles, which SDL's software renderer scans box by box, blends through a scratch picture
// of each box, and colours pixel by pixel when the colours differ.
#pragma once

#include <vector>

#include "platform/stage/geometry.h"

namespace numbolo {

struct PixelRow {
    int y = 0, x0 = 0, x1 = 0;  // the pixels x0 <= x < x1 of row y
};

// The rows of a convex polygon from the top down, those from fromY to before toY only (none
// when it covers no pixel centre there).
std::vector<PixelRow> rowsInside(const std::vector<Point>& convex, int fromY, int toY);

}  // namespace numbolo
