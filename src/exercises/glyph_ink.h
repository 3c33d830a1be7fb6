// SPDX-License-Identifier: GPL-3.0-or-later
// Where the ink of an equation's text lies inside its measured box. A text's measured width
// is the sum of its glyphs' advances, which leave a side bearing of blank on either side of
// each glyph; the bearings differ from glyph to glyph ("7" has almost none on its right, "="
// twice what "3" has on its left), so pieces placed by their boxes look unevenly apart.
#pragma once

#include "platform/stage/display.h"

namespace numbolo {

// The blank at the left and at the right of a text's ink, in units, at the text's size.
struct InkMargins {
    float left = 0, right = 0;
};
InkMargins inkMargins(const TextStyle& style);

// A node's ink from its x to the left and to the right, in its parent's units: for a text the
// measured box less its margins, for any other leaf its drawn box.
struct InkExtent {
    float left = 0, right = 0;  // left <= 0 <= right for a node anchored inside its box
    float width() const { return right - left; }
};
InkExtent inkExtent(const Node& node);
// The x of the middle of a node's ink, in its parent's units: where a box around it belongs.
float inkCentreX(const Node& node);

}  // namespace numbolo
