// SPDX-License-Identifier: GPL-3.0-or-later
// Property tweens on display nodes, advanced by the app once per frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/stage/display.h"

namespace numbolo {

enum class Easing {
    Linear,
    BounceOut,
    CubicOut,
    CubicIn,
    CubicInOut,
    SineInOut,
    QuadOut,
    QuadInOut,
    ThereAndBack
};

float ease(Easing easing, float t);  // t in 0..1

// A tween that starts on a node takes over the properties it animates from any tween still
// running on them there: the older one stops writing them (it still runs to its end and
// completes), and the newer one counts from where the older would have come to rest. So a
// relative tween adds to that resting value, and a thereAndBack tween returns to it, and a
// pulse or a spin started on top of another ends where a single one would.
struct TweenParams {
    int duration = -1;  // ms; -1 takes the default duration
    int delay = 0;
    bool relative = false;  // targets are added to the values at the start
    std::optional<float> x, y, xScale, yScale, rotation, alpha;
    int iterations = 1;  // runs; 0 or -1: forever
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

using TweenId = int;

class Tweener {
  public:
    static constexpr int defaultDuration = 500;

    TweenId animateTo(const NodePtr& node, TweenParams params, double nowMs);
    void stopAll();
    void stop(TweenId id);
    void stopNode(const NodePtr& node);
    void pauseNode(const NodePtr& node, double nowMs);
    void resumeNode(const NodePtr& node, double nowMs);
    bool isRunning(TweenId id) const;
    size_t count() const;

    void update(double nowMs);

  private:
    struct Prop {
        float* value = nullptr;
        float from = 0;  // where this run starts
        float to = 0;    // the target; for thereAndBack the turning point
        float rest = 0;  // where the tween leaves the value at its end
    };
    struct Tween {
        TweenId id;
        NodeRef node;
        TweenParams params;
        double startMs;  // start of the current run, after the delay
        bool started = false;
        bool paused = false;
        double pausedAt = 0;
        int runsDone = 0;
        std::vector<Prop> props;
        bool dead = false;
    };
    void begin(Tween& t, Node& n);
    float takeOver(const Tween& newer, float* value);
    static void apply(Tween& t, float p);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace numbolo
