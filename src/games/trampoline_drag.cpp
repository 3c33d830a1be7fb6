// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/trampoline_drag.h"

#include "core/mydata.h"
#include "platform/app.h"

namespace numbolo {

// Follows one finger: Began captures the touch and keeps the grab offset, Moved shifts trampoline
// and bar together, and the touch's end calls release, which the game also uses to cut a drag
// short.
bool TrampolineDrag::onTouch(App& app, const MyData& md, const NodePtr& trampoline,
                             const NodePtr& floorBar, const TouchEvent& e) {
    if (!trampoline) return true;
    if (e.phase == TouchPhase::Began) {
        if (!md.inputAllowed) return true;
        trampoline->raise();
        app.events.captureTouch(trampoline, e.id);
        dragging_ = true;
        touch_ = e.id;
        offset_ = e.x - trampoline->x;
        return true;
    }
    if (!dragging_ || e.id != touch_) return true;
    if (e.phase == TouchPhase::Moved) {
        const float newX = e.x - offset_;
        // Moves past an edge are dropped, not clamped. The bar goes first, since its step needs
        // the trampoline's old x.
        if (newX >= md.leftX && newX <= md.rightX) {
            if (floorBar) floorBar->x += newX - trampoline->x;
            trampoline->x = newX;
        }
        return true;
    }
    release(app);  // ended or cancelled
    return true;
}

void TrampolineDrag::release(App& app) {
    if (dragging_) app.events.releaseCapture(touch_);
    dragging_ = false;
}

}  // namespace numbolo
