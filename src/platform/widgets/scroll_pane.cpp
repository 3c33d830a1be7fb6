// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/scroll_pane.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"

namespace numbolo {

namespace {
// Moves a content group inside a frame by changing its x and y, driven by touches and by a frame
// listener. A touch goes through grab, drag and letGo; on release the content either glides on
// with the measured velocity or springs back to its limits, and step advances that motion each
// frame. Dragging, gliding and springing exclude one another, and a running scroll tween keeps new
// drags from starting. Positions run from 0 at the start down to a negative minimum.
constexpr float kFriction = 0.95f;   // velocity kept per 1/60 s while gliding
constexpr float kStopSpeed = 0.02f;  // units per ms below which a glide ends
constexpr float kMaxSpeed = 6.f;     // units per ms
constexpr float kOverDrag = 0.5f;    // how far the content follows the finger past a limit
constexpr double kSpringMs = 250;    // back to the limit after a drag past it
constexpr double kVelocityWindowMs = 100;
}  // namespace

// Owned by the pane through a shared pointer. The listeners hold it weakly and lock it for each
// call, so it outlasts a callback that destroys the pane but is not kept alive by the nodes.
struct ScrollPane::State {
    App& app;
    ScrollPaneOptions options;
    NodeRef frame, content, hitArea;
    Subscription frameListener;

    bool dragging = false;
    int touchId = 0;
    float grabX = 0, grabY = 0;  // finger position when the drag took hold
    float grabContentX = 0, grabContentY = 0;
    float lastX = 0, lastY = 0;
    double lastMs = 0;
    float vx = 0, vy = 0;  // units per ms
    bool gliding = false;
    // Spring back to a limit.
    bool springing = false;
    double springStart = 0;
    float springFromX = 0, springFromY = 0, springToX = 0, springToY = 0;
    double lastFrameMs = -1;
    TweenId scrollTween = 0;

    explicit State(App& a) : app(a) {}

    // A width of 600 over content of 1500 gives -900. Content smaller than the frame gives 0,
    // which also keeps the lower bound for std::clamp from exceeding the upper one.
    float minX() const { return std::min(0.f, options.width - options.scrollWidth); }
    float minY() const { return std::min(0.f, options.height - options.scrollHeight); }
    float clampX(float x) const { return std::clamp(x, minX(), 0.f); }
    float clampY(float y) const { return std::clamp(y, minY(), 0.f); }
    // Past a limit the content follows at half the finger's way.
    float soften(float v, float lo, float hi) const {
        // With limits -900 and 0, a wanted position of 100 becomes 50 and one of -1000 becomes
        // -950.
        if (v > hi) return hi + (v - hi) * kOverDrag;
        if (v < lo) return lo + (v - lo) * kOverDrag;
        return v;
    }
    bool tweening() const { return scrollTween && app.tweens.isRunning(scrollTween); }

    void grab(const TouchEvent& e) {
        NodePtr c = content.lock();
        NodePtr hit = hitArea.lock();
        if (!c || !hit || tweening()) return;
        dragging = true, gliding = false, springing = false;
        touchId = e.id;
        grabX = lastX = e.x, grabY = lastY = e.y;
        grabContentX = c->x, grabContentY = c->y;
        lastMs = app.now();
        vx = vy = 0;
        app.events.captureTouch(hit, e.id);
    }

    void drag(const TouchEvent& e) {
        NodePtr c = content.lock();
        if (!c || !dragging || e.id != touchId) return;
        // Computed from where the drag took hold, not from the last position; otherwise the
        // softening past a limit would be applied again with every move.
        if (options.horizontal) c->x = soften(grabContentX + (e.x - grabX), minX(), 0);
        if (options.vertical) c->y = soften(grabContentY + (e.y - grabY), minY(), 0);
        const double now = app.now();
        const double dt = now - lastMs;
        if (dt > 0) {
            // Smoothed over the last moves so one jittery event does not fling the content.
            const float k = float(std::min(1.0, dt / kVelocityWindowMs));
            // A move 25 ms after the last one counts for a quarter. After 100 ms or more the
            // weight is 1 and the old velocity is dropped, so a finger that rested and lifts at
            // the same spot ends with zero speed.
            vx = vx * (1 - k) + float((e.x - lastX) / dt) * k;
            vy = vy * (1 - k) + float((e.y - lastY) / dt) * k;
        }
        lastX = e.x, lastY = e.y, lastMs = now;
    }

    void letGo(const TouchEvent& e) {
        if (!dragging || e.id != touchId) return;
        // Takes in the release point before dragging is cleared, because drag() ignores calls made
        // without an active drag.
        drag(e);
        dragging = false;
        if (app.now() - lastMs > kVelocityWindowMs) vx = vy = 0;  // held still before release
        vx = options.horizontal ? std::clamp(vx, -kMaxSpeed, kMaxSpeed) : 0;
        vy = options.vertical ? std::clamp(vy, -kMaxSpeed, kMaxSpeed) : 0;
        gliding = std::hypot(vx, vy) > kStopSpeed;
        if (!gliding) startSpring();
    }

    void startSpring() {
        NodePtr c = content.lock();
        if (!c) return;
        springFromX = c->x, springFromY = c->y;
        springToX = options.horizontal ? clampX(c->x) : c->x;
        springToY = options.vertical ? clampY(c->y) : c->y;
        // False when the content already lies within its limits, so a slow release there leaves it
        // at rest.
        springing = springToX != springFromX || springToY != springFromY;
        springStart = app.now();
    }

    void step(double now) {
        // The first frame counts as 1/60 s, and a long stall as at most 100 ms, so a glide does
        // not leap. The time is noted even while dragging, which keeps the first step after
        // release short.
        const double dt = lastFrameMs < 0 ? 1000.0 / 60 : std::clamp(now - lastFrameMs, 0.0, 100.0);
        lastFrameMs = now;
        NodePtr c = content.lock();
        if (!c || dragging) return;
        if (gliding) {
            c->x += vx * float(dt), c->y += vy * float(dt);
            // Scales the friction to the frame's length: a frame of 1/30 s keeps 0.95 squared,
            // about 0.90, so a glide slows at the same rate whatever the frame rate.
            const float keep = std::pow(kFriction, float(dt / (1000.0 / 60)));
            vx *= keep, vy *= keep;
            const bool pastX = options.horizontal && c->x != clampX(c->x);
            const bool pastY = options.vertical && c->y != clampY(c->y);
            // A glide that passes a limit on either axis ends for both and is set exactly on the
            // limit, without a spring.
            if (pastX || pastY || std::hypot(vx, vy) < kStopSpeed) {
                gliding = false;
                if (pastX) c->x = clampX(c->x);
                if (pastY) c->y = clampY(c->y);
            }
        } else if (springing) {
            const float t = float(std::min(1.0, (now - springStart) / kSpringMs));
            // Cubic ease-out: halfway through the time, seven eighths of the way back are done.
            const float k = 1 - (1 - t) * (1 - t) * (1 - t);
            c->x = springFromX + (springToX - springFromX) * k;
            c->y = springFromY + (springToY - springFromY) * k;
            springing = t < 1;
        }
    }

    bool onTouch(const TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                grab(e);
                break;
            case TouchPhase::Moved:
                drag(e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                letGo(e);
                break;
        }
        return true;
    }
};

ScrollPane::ScrollPane(App& app, const NodePtr& parent, ScrollPaneOptions options)
    : state_(std::make_shared<State>(app)) {
    state_->options = options;
    NodePtr frame = makeGroup(parent);
    frame->name = "scrollPane";
    frame->x = options.left, frame->y = options.top;
    // Invisible, but it takes the touches that no child takes.
    NodePtr hit =
        makeRect(frame, options.width / 2, options.height / 2, options.width, options.height);
    hit->name = "scrollPaneArea";
    hit->shape.fill = Color{1, 1, 1, 0};
    NodePtr content = makeGroup(frame);
    content->name = "scrollPaneContent";
    state_->frame = frame, state_->hitArea = hit, state_->content = content;
    std::weak_ptr<State> weak = state_;
    hit->addTouchListener([weak](const TouchEvent& e) {
        auto s = weak.lock();
        return s ? s->onTouch(e) : false;
    });
    state_->frameListener = app.events.listenFrame([weak](double now) {
        if (auto s = weak.lock()) s->step(now);
    });
}

ScrollPane::~ScrollPane() {
    state_->frameListener.reset();
    // A drag may still hold the capture for a touch; without this, its further phases would stay
    // bound to the hit area of a pane that is gone.
    if (state_->dragging) state_->app.events.releaseCapture(state_->touchId);
}

NodePtr ScrollPane::view() const {
    return state_->frame.lock();
}

NodePtr ScrollPane::content() const {
    return state_->content.lock();
}

void ScrollPane::handOverTouch(const TouchEvent& event) {
    state_->grab(event);
}

Point ScrollPane::scrollPanePosition() const {
    NodePtr c = state_->content.lock();
    return c ? Point{c->x, c->y} : Point{};
}

float ScrollPane::minX() const {
    return state_->minX();
}

float ScrollPane::minY() const {
    return state_->minY();
}

void ScrollPane::scrollToPosition(float x, float y, int ms, std::function<void()> onComplete) {
    State& s = *state_;
    NodePtr c = s.content.lock();
    if (!c) return;
    s.gliding = s.springing = false;
    // The old tween has to stop before the content is placed or a new one starts, or both would
    // set the same position.
    if (s.tweening()) s.app.tweens.stop(s.scrollTween);
    s.scrollTween = 0;
    if (s.options.horizontal) x = s.clampX(x);
    if (ms <= 0) {
        c->x = x, c->y = y;
        if (onComplete) onComplete();
        return;
    }
    TweenParams p;
    p.duration = ms;
    p.x = x, p.y = y;
    p.easing = Easing::CubicOut;
    p.onComplete = std::move(onComplete);
    s.scrollTween = s.app.animateTo(c, std::move(p));
}

}  // namespace numbolo
