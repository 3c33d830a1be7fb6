// SPDX-License-Identifier: GPL-3.0-or-later
// Frame ticks, touches with capture, the back key, an app-wide event channel, and the
// subscription that ends a listener when its owner lets go of it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/stage/display.h"

namespace numbolo {

struct KeyEvent {
    std::string keyName;  // "back" for Escape and the Android back key
    std::string phase;    // "down" or "up"
};

// A named event on the app-wide channel; the payload is free-form text and numbers.
struct AppEvent {
    std::string name;
    std::string text;
    double value = 0;
};

// One listener's registration: reset or destroyed, it takes the listener off its source, once.
// The source is held weakly: when the node or service is already gone, ending does nothing.
// Moving hands the registration over.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<const void> source, std::function<void()> stop)
        : source_(std::move(source)), stop_(std::move(stop)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();
    // True from the start until reset, also after the source has gone.
    explicit operator bool() const { return bool(stop_); }

  private:
    std::weak_ptr<const void> source_;
    std::function<void()> stop_;
};

// Listeners on a node; an empty subscription when there is no node (or it is no sprite).
Subscription listenTouch(const NodePtr& node, TouchHandler handler);
Subscription listenSpriteLoop(const NodePtr& node, std::function<void()> fn);

class AppEvents {
  public:
    AppEvents() = default;
    AppEvents(const AppEvents&) = delete;
    AppEvents& operator=(const AppEvents&) = delete;

    Subscription listenFrame(std::function<void(double nowMs)> fn);
    Subscription listenKey(std::function<bool(const KeyEvent&)> fn);
    ListenerId addFrameListener(std::function<void(double nowMs)> fn);
    void removeFrameListener(ListenerId id);
    size_t frameListenerCount() const;
    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(ListenerId id);
    ListenerId addAppListener(const std::string& name, std::function<void(const AppEvent&)> fn);

    void dispatchFrame(double nowMs);
    bool dispatchKey(const KeyEvent& event);
    void dispatchApp(const AppEvent& event);

    // Touches: hit-tested top-down from `root`, or sent to the capturing node.
    void captureTouch(const NodePtr& node, int touchId = 0);
    void releaseCapture(int touchId = 0);
    void deliverTouch(const NodePtr& root, TouchEvent event);
    // A tap: to the top-most node with a tap listener under the point, then the app-wide
    // listeners of "tap".
    void deliverTap(const NodePtr& root, const TouchEvent& event);
    // A made-up event: the node's handlers run at once.
    static bool sendEvent(const NodePtr& node, const TouchEvent& event);

    // While set, touches reach only this subtree (a modal overlay).
    void setModalRoot(const NodePtr& node) { modalRoot_ = node; }
    NodePtr modalRoot() const { return modalRoot_.lock(); }
    // While true, touches go nowhere (a scene transition runs).
    void setTouchesBlocked(bool blocked) { touchesBlocked_ = blocked; }

  private:
    template <class F>
    struct Listener {
        ListenerId id;
        F fn;
        bool dead = false;
    };
    bool hitTest(const NodePtr& node, const TouchEvent& event, bool tap = false);

    ListenerId nextId_ = 1;
    // Shared, so that the dispatch holds each while it runs without copying what it captured.
    std::vector<Listener<std::shared_ptr<const std::function<void(double)>>>> frame_;
    std::vector<Listener<std::function<bool(const KeyEvent&)>>> keys_;
    std::vector<std::pair<std::string, Listener<std::function<void(const AppEvent&)>>>> app_;
    std::map<int, NodeRef> capture_;
    NodeRef modalRoot_;
    bool touchesBlocked_ = false;
    // Last, so it dies first: subscriptions ended while the lists are torn down do nothing.
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

}  // namespace numbolo
