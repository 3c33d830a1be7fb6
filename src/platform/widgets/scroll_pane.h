// SPDX-License-Identifier: GPL-3.0-or-later
// A pane that shows a part of content larger than its frame and scrolls it by touch: dragged
// with the finger, gliding on after a flick, held within its limits (a drag past them gives way
// at half speed and springs back on release). A child that takes touches itself (a card) hands
// a touch to the pane once it becomes a drag (handOverTouch).
#pragma once

#include <functional>
#include <memory>

#include "platform/stage/display.h"
#include "platform/stage/events.h"

namespace numbolo {

class App;

struct ScrollPaneOptions {
    float left = 0, top = 0;                   // the frame's upper left corner in the parent
    float width = 0, height = 0;               // the frame
    float scrollWidth = 0, scrollHeight = 0;   // the content's extent
    bool horizontal = true, vertical = false;  // the directions it scrolls in
};

class ScrollPane {
  public:
    ScrollPane(App& app, const NodePtr& parent, ScrollPaneOptions options);
    ~ScrollPane();
    ScrollPane(const ScrollPane&) = delete;
    ScrollPane& operator=(const ScrollPane&) = delete;

    NodePtr view() const;     // the frame, with the content inside
    NodePtr content() const;  // put what scrolls in here (its origin is the content's corner)

    // From now on the touch moves the pane: its further phases come to the pane.
    void handOverTouch(const TouchEvent& event);
    // The content's position in the frame: 0 at the start, negative once scrolled right or down.
    Point scrollPanePosition() const;
    // Moves the content to x, y (x within the limits when scrolling sideways; y as given),
    // at once or in ms with an ease-out; touches do not move it while that runs. The
    // completion does not run when the content goes or the tween is stopped.
    void scrollToPosition(float x, float y, int ms = 0, std::function<void()> onComplete = {});
    float minX() const;  // the furthest the content scrolls left
    float minY() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace numbolo
