// SPDX-License-Identifier: GPL-3.0-or-later
// Touch controls built from display nodes. A FrameButton is a push button drawn with two frames
// of an atlas, one normal and one pressed.
//
// A touch that begins on the button shows the pressed frame and captures the touch, so every
// further phase comes to the button wherever the finger goes. Moving off the button shows the
// normal frame again, moving back on shows the pressed one. The button reports every phase of
// the touch to its handler; a touch that is let go outside the button is reported as
// "cancelled", so a handler that acts on "ended" acts only on a press that ended on the button.
#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <string>

#include "platform/stage/display.h"
#include "platform/stage/events.h"

namespace numbolo {

struct ButtonEvent {
    TouchPhase phase = TouchPhase::Began;
    std::string id;  // the button's id, e.g. "7" or "strap_up"
    float x = 0, y = 0;
    NodeRef target;  // the button's group

    // The id read as a whole number (a number key's value), or nothing.
    std::optional<int> number() const {
        int value = 0;
        const char* end = id.data() + id.size();
        auto [ptr, ec] = std::from_chars(id.data(), end, value);
        if (ec != std::errc() || ptr != end || id.empty()) return std::nullopt;
        return value;
    }
};
using ButtonHandler = std::function<void(const ButtonEvent&)>;

struct FrameButtonOptions {
    std::string id;
    AtlasPtr atlas;
    int defaultFrame = 0;  // frame numbers of the atlas, drawn at their own size
    int overFrame = 0;
    float left = 0, top = 0;  // top-left corner in the parent group
    ButtonHandler onEvent;
};

// Builds the button as a group named after its id, on top of `parent` when one is given.
NodePtr makeFrameButton(AppEvents& events, const NodePtr& parent, FrameButtonOptions options);

// True while the button shows its pressed frame.
bool isFrameButtonPressed(const NodePtr& button);

}  // namespace numbolo
