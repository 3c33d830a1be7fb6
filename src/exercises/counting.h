// SPDX-License-Identifier: GPL-3.0-or-later
// "Counting": two jugglers throw as many balls as the attempt's number along three arcs; when
// the middle ball of the high arc passes the middle of the ring, every ball stops in the air
// and the number board slides up, and the child presses the number of balls. At levels 1 and
// 2 the stopped balls can be ticked off by touching them, at level 1 also numbered.
#pragma once

#include <array>
#include <vector>

#include "exercises/exercise.h"

namespace numbolo {

class Counting : public Exercise {
  public:
    static constexpr int kBalls = 20;
    static constexpr int kLaunchStepMs = 70;
    static constexpr int kSwingHalfMs = 100;
    static constexpr float kStopX = 600;

    explicit Counting(Game& game);

    // The ball whose passing of the middle stops every ball, for n balls (1-based).
    static int watchBall(int n);
    // Which path ball i (1-based) takes: "up", "down" or "straight".
    static const char* pathOf(int i);

    // Read-outs for tests.
    int ballCount() const { return ballCount_; }
    bool ballsFrozen() const { return ballsFrozen_; }
    int tickCount() const { return tickCount_; }
    const std::vector<NodeRef>& labels() const { return labels_; }
    LevelObjectPtr ball(int i) const { return balls_[size_t(i - 1)].object; }
    bool isTouched(int i) const { return balls_[size_t(i - 1)].isTouched; }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void beginTask() override;
    std::optional<int> expectedAnswer() const override { return ballCount_; }
    void successAnimation() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;
    void releaseOwn() override { forgetNodes(); }

  private:
    struct Ball {
        LevelObjectPtr object;
        bool isTouched = false;
        bool launched = false;
        bool stepped = false;  // has moved on this attempt's path since its launch
        float launchX = 0, launchY = 0;
        std::optional<TimerId> launchTimer;
        Subscription touch;
    };

    void launchBall(int i);
    void swingArm(int i);
    void stopTest();
    bool touchBall(int i, const TouchEvent& e);
    void pathFinished(const LevelObjectPtr& follower);

    NodeRef leftLeftArm_, leftRightArm_, rightRightArm_;
    std::array<Ball, kBalls> balls_;
    int ballCount_ = 0;
    bool ballsFrozen_ = false;
    int pathsEnded_ = 0;
    int tickCount_ = 0;
    std::vector<NodeRef> labels_;
    Subscription frameListener_;
    Subscription pathListener_;
};

}  // namespace numbolo
