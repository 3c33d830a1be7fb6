// SPDX-License-Identifier: GPL-3.0-or-later
// Parking a sliding panel beyond the visible left edge, so that nothing of it shows there at
// any window shape: not its body, and not the outline drawn half outside its rectangle.
#pragma once

#include "platform/stage/display.h"

namespace numbolo {

// What the node and its children draw, in content units, outlines included.
Bounds inkBounds(const Node& node);

// The x at which `panel` (as it stands now) draws nothing closer than `margin` units to the
// visible left edge `leftX`.
float parkedLeftOf(const Node& panel, float leftX, float margin = 10);

}  // namespace numbolo
