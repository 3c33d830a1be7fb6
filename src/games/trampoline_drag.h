// SPDX-License-Identifier: GPL-3.0-or-later
// The trampoline of "Juggling Balls" and "Trampoline Ball": grabbed only while input is
// allowed, it follows the finger sideways, keeping where it was grabbed, within the visible
// edges, and its floor bar moves along.
#pragma once

#include "platform/stage/display.h"

namespace numbolo {

class App;
class MyData;

class TrampolineDrag {
  public:
    // The trampoline's touch handler; every touch on it is consumed.
    bool onTouch(App& app, const MyData& md, const NodePtr& trampoline, const NodePtr& floorBar,
                 const TouchEvent& e);
    void release(App& app);  // ends a drag in progress
    bool dragging() const { return dragging_; }

  private:
    bool dragging_ = false;
    int touch_ = 0;
    float offset_ = 0;
};

}  // namespace numbolo
