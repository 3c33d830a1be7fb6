// Property tweens on display nodes, advanced by the app once per frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/display.h"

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
        float from = 0, to = 0, target = 0;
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
    static void apply(Tween& t, float p);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace numbolo
