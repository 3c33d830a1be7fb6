// Frame ticks, touches with capture, the back key and an app-wide event channel.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"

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

class AppEvents {
  public:
    ListenerId addFrameListener(std::function<void(double nowMs)> fn);
    void removeFrameListener(ListenerId id);
    size_t frameListenerCount() const;
    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(ListenerId id);
    ListenerId addAppListener(const std::string& name, std::function<void(const AppEvent&)> fn);
    void removeAppListener(ListenerId id);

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
    std::vector<Listener<std::function<void(double)>>> frame_;
    std::vector<Listener<std::function<bool(const KeyEvent&)>>> keys_;
    std::vector<std::pair<std::string, Listener<std::function<void(const AppEvent&)>>>> app_;
    std::map<int, NodeRef> capture_;
    NodeRef modalRoot_;
    bool touchesBlocked_ = false;
};

}  // namespace numbolo
