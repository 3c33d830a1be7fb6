// SPDX-License-Identifier: GPL-3.0-or-later
// Push buttons drawn with two atlas frames.
#include "platform/widgets/frame_button.h"

#include <memory>

namespace numbolo {

namespace {

// Builds a group holding two atlas images and shows one at a time, so the visible child doubles as
// the record of the pressed look. One touch listener on the group runs the press: it follows a
// touch from Began to its end, switches the images and passes the accepted phases on to the
// handler. Both the switching and the later query rely on the order in which the children were
// added.
NodePtr frameImage(const NodePtr& parent, const AtlasPtr& atlas, int frame) {
    // With no atlas, or when frame() gives null, the image is made 0 by 0; the child is still
    // added, so both indices stay valid.
    const FrameRect* r = atlas ? atlas->frame(frame) : nullptr;
    NodePtr image =
        makeAtlasImage(parent, atlas, frame, r ? float(r->width) : 0.f, r ? float(r->height) : 0.f);
    image->anchorX = 0, image->anchorY = 0;
    return image;
}

// The two looks are the group's first and second child.
void showPressed(const NodePtr& button, bool pressed) {
    const auto& looks = button->children();
    if (looks.size() < 2) return;
    looks[0]->isVisible = !pressed;
    looks[1]->isVisible = pressed;
}

}  // namespace

NodePtr makeFrameButton(AppEvents& events, const NodePtr& parent, FrameButtonOptions options) {
    NodePtr button = makeGroup(parent);
    button->name = options.id;
    button->className = "FrameButton";
    button->x = options.left;
    button->y = options.top;
    frameImage(button, options.atlas, options.defaultFrame);
    frameImage(button, options.atlas, options.overFrame);
    showPressed(button, false);

    struct Press {
        bool active = false;
        int touchId = 0;
    };
    auto press = std::make_shared<Press>();
    // The button holds this listener, so a strong pointer captured in it would keep the button
    // alive for good.
    NodeRef self = button;
    button->addTouchListener([&events, press, self, id = options.id,
                              onEvent = std::move(options.onEvent)](const TouchEvent& e) {
        NodePtr node = self.lock();
        if (!node) return false;
        if (e.phase == TouchPhase::Began) {
            press->active = true;
            press->touchId = e.id;
            showPressed(node, true);
            events.captureTouch(node, e.id);
        } else {
            // Only the touch that began here belongs to the button.
            if (!press->active || e.id != press->touchId) return false;
        }
        TouchPhase reported = e.phase;
        if (e.phase == TouchPhase::Moved) {
            showPressed(node, node->containsContentPoint(e.x, e.y));
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            const bool inside = node->containsContentPoint(e.x, e.y);
            press->active = false;
            showPressed(node, false);
            // Only the reported phase changes here; the press has already ended and the normal
            // look is back.
            if (e.phase == TouchPhase::Ended && !inside) reported = TouchPhase::Cancelled;
        }
        if (onEvent) onEvent(ButtonEvent{reported, id, e.x, e.y, node});
        return true;
    });
    return button;
}

bool isFrameButtonPressed(const NodePtr& button) {
    return button && button->children().size() >= 2 && button->children()[1]->isVisible;
}

}  // namespace numbolo
