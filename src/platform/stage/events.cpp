// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/events.h"

#include <utility>

namespace numbolo {

// Registers listeners and delivers events: ticks, keys and named app events run through lists in
// AppEvents, touches and taps through the node tree. Removing a frame or key listener only marks
// it dead; the dispatch skips it and erases it after its loop, so a removal from inside a callback
// shifts nothing still to run. A touch goes to its capturing node if there is one, else to a hit
// test from the modal root or the given root. A Subscription pairs a weak source with a stop
// function, and moving it empties the old one.
Subscription::Subscription(Subscription&& other) noexcept
    : source_(std::exchange(other.source_, {})), stop_(std::exchange(other.stop_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far ends first; overwriting its stop function would leave it
        // registered with nothing to end it.
        reset();
        source_ = std::exchange(other.source_, {});
        stop_ = std::exchange(other.stop_, nullptr);
    }
    return *this;
}

void Subscription::reset() {
    // Emptied before the stop runs, so a stop that reaches back here ends nothing twice.
    auto stop = std::exchange(stop_, nullptr);
    // For a node, this lock keeps it alive until stop() returns, which the raw pointers captured
    // below rely on.
    auto source = std::exchange(source_, {}).lock();
    if (stop && source) stop();
}

Subscription listenTouch(const NodePtr& node, TouchHandler handler) {
    if (!node) return {};
    const ListenerId id = node->addTouchListener(std::move(handler));
    // The raw pointer keeps the subscription from owning the node; reset() calls this only while
    // the node can still be locked.
    return {node, [n = node.get(), id] { n->removeTouchListener(id); }};
}

Subscription listenSpriteLoop(const NodePtr& node, std::function<void()> fn) {
    if (!node || !node->sprite) return {};
    const ListenerId id = node->addSpriteLoopListener(std::move(fn));
    return {node, [n = node.get(), id] { n->removeSpriteLoopListener(id); }};
}

Subscription AppEvents::listenFrame(std::function<void(double)> fn) {
    const ListenerId id = addFrameListener(std::move(fn));
    // life_ stands in for the service as the source: it expires with it, so `this` is not used
    // afterwards.
    return {life_, [this, id] { removeFrameListener(id); }};
}

Subscription AppEvents::listenKey(std::function<bool(const KeyEvent&)> fn) {
    const ListenerId id = addKeyListener(std::move(fn));
    return {life_, [this, id] { removeKeyListener(id); }};
}

ListenerId AppEvents::addFrameListener(std::function<void(double)> fn) {
    frame_.push_back({nextId_, std::make_shared<const std::function<void(double)>>(std::move(fn))});
    // One counter serves the frame, key and app lists, so an id is never shared between them.
    return nextId_++;
}

size_t AppEvents::frameListenerCount() const {
    size_t n = 0;
    // Removed listeners stay in the list until the next dispatchFrame, so frame_.size() could
    // count too many.
    for (const auto& l : frame_) n += l.dead ? 0 : 1;
    return n;
}

void AppEvents::removeFrameListener(ListenerId id) {
    for (auto& l : frame_)
        if (l.id == id) l.dead = true;
}

ListenerId AppEvents::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    keys_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void AppEvents::removeKeyListener(ListenerId id) {
    for (auto& l : keys_)
        if (l.id == id) l.dead = true;
}

ListenerId AppEvents::addAppListener(const std::string& name,
                                     std::function<void(const AppEvent&)> fn) {
    app_.push_back({name, {nextId_, std::move(fn)}});
    return nextId_++;
}

void AppEvents::dispatchFrame(double nowMs) {
    // Listeners added during the dispatch run from the next frame on.
    const size_t n = frame_.size();
    for (size_t i = 0; i < n && i < frame_.size(); ++i) {
        if (frame_[i].dead) continue;
        const auto fn = frame_[i].fn;  // held: the vector may grow inside
        (*fn)(nowMs);
    }
    std::erase_if(frame_, [](auto& l) { return l.dead; });
}

// Runs listeners in order of registration until one returns true; the later ones then don't see
// the key.
bool AppEvents::dispatchKey(const KeyEvent& event) {
    bool handled = false;
    const size_t n = keys_.size();
    for (size_t i = 0; i < n && i < keys_.size(); ++i) {
        if (keys_[i].dead) continue;
        // Copied, because a handler that adds a key listener may reallocate keys_ while it runs.
        auto fn = keys_[i].fn;
        if (fn(event)) {
            handled = true;
            break;
        }
    }
    std::erase_if(keys_, [](auto& l) { return l.dead; });
    return handled;
}

void AppEvents::dispatchApp(const AppEvent& event) {
    const size_t n = app_.size();
    for (size_t i = 0; i < n && i < app_.size(); ++i) {
        if (app_[i].second.dead || app_[i].first != event.name) continue;
        auto fn = app_[i].second.fn;
        fn(event);
    }
    std::erase_if(app_, [](auto& l) { return l.second.dead; });
}

void AppEvents::captureTouch(const NodePtr& node, int touchId) {
    if (node)
        capture_[touchId] = node;
    else
        capture_.erase(touchId);
}

void AppEvents::releaseCapture(int touchId) {
    capture_.erase(touchId);
}

// Returns true once a handler takes the event. A handler that returns false lets the search go on
// to lower siblings and then the parent. Hiding a node shuts out its whole subtree.
bool AppEvents::hitTest(const NodePtr& node, const TouchEvent& event, bool tap) {
    if (!node->isVisible || node->destroyed) return false;
    // Top-most children first, then the node itself.
    auto children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (hitTest(*it, event, tap)) return true;
    // Zero alpha rules out only this node; its children have already had their turn.
    if (!(tap ? node->hasTapListeners() : node->hasTouchListeners()) || node->alpha <= 0.f)
        return false;
    if (!node->containsContentPoint(event.x, event.y)) return false;
    return tap ? node->dispatchTap(event) : node->dispatchTouch(event);
}

void AppEvents::deliverTap(const NodePtr& root, const TouchEvent& event) {
    if (touchesBlocked_) return;
    NodePtr top = modalRoot_.lock();
    if (!top) top = root;
    if (top && hitTest(top, event, true)) return;
    if (modalRoot_.lock()) return;  // a modal layer keeps taps from the app-wide channel too
    dispatchApp(AppEvent{"tap", {}, 0});
}

void AppEvents::deliverTouch(const NodePtr& root, TouchEvent event) {
    if (touchesBlocked_) return;
    auto cap = capture_.find(event.id);
    if (cap != capture_.end()) {
        NodePtr node = cap->second.lock();
        // Dropped before the handler runs, so a capture it makes anew for this finger survives.
        if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
            capture_.erase(event.id);
        // A captured touch skips the hit test and the modal root; if the node is gone, the touch
        // is hit-tested like any other.
        if (node) {
            node->dispatchTouch(event);
            return;
        }
    }
    NodePtr top = modalRoot_.lock();
    if (!top) top = root;
    if (top) hitTest(top, event);
}

bool AppEvents::sendEvent(const NodePtr& node, const TouchEvent& event) {
    return node && !node->destroyed && node->dispatchTouch(event);
}

}  // namespace numbolo
