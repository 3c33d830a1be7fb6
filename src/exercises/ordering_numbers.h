// SPDX-License-Identifier: GPL-3.0-or-later
// "Ordering Numbers": four numbered balls drop onto the noses of four seals, and the child
// touches them from the smallest to the largest (or the other way round), the first ball of
// the order being marked already. Then the balls that sit on the wrong seal roll along arcs
// to their places in the order. Level 1 asks ascending, level 2 descending, and from level 3
// on the order alternates from attempt to attempt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"

namespace numbolo {

class OrderingNumbers : public Exercise {
  public:
    static constexpr int kBalls = 4;
    static constexpr int kDropMs = 1000;
    static constexpr int kRockHalfMs = 500;
    static constexpr int kPauseAfterRollMs = 1000;
    static constexpr int kFadeMs = 1000;
    static constexpr int kPauseAfterFadeMs = 500;
    static constexpr float kBallSize = 151;

    enum class OrderMode { Low, High };

    // One ball's way from its own slot to the slot its number belongs on.
    struct Roll {
        int ball;          // 1..4: the ball (and its label) that moves, also its start slot
        int slot;          // 1..4: where it ends
        std::string path;  // "b" lower slot "_" higher slot
        int direction;     // 1 from the lower slot to the higher one, -1 back
        bool operator==(const Roll&) const = default;
    };
    // The rolls that bring the numbers on slots 1..4 into `order` (entry k belongs on slot k).
    static std::vector<Roll> rollPlan(const std::array<int, kBalls>& onSlots,
                                      const std::array<int, kBalls>& order);

    explicit OrderingNumbers(Game& game);

    // Read-outs for tests.
    OrderMode orderMode() const { return orderMode_; }
    const std::array<int, kBalls>& ballNumbers() const { return ballNumbers_; }
    int orderedCount() const { return orderedCount_; }
    int rollCount() const { return rollCount_; }
    int rollsEnded() const { return rollsEnded_; }
    LevelObjectPtr ball(int i) const { return balls_[size_t(i - 1)].object; }
    LevelObjectPtr label(int i) const { return balls_[size_t(i - 1)].label; }
    NodePtr ballGroup(int i) const { return balls_[size_t(i - 1)].group.lock(); }
    bool isTouched(int i) const { return balls_[size_t(i - 1)].touched; }
    bool hasLanded(int i) const { return balls_[size_t(i - 1)].landed; }
    int numberOf(int i) const { return balls_[size_t(i - 1)].number; }
    // The numbers the next drop puts on slots 1..4, in place of drawn ones (tests).
    void setNextNumbers(std::array<int, kBalls> numbers) { nextNumbers_ = numbers; }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void drawTaskList() override {}  // four new numbers come with every drop instead
    void beginTask() override;
    void successAnimation() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;
    void releaseOwn() override { forgetNodes(); }

  private:
    struct Ball {
        LevelObjectPtr object;
        LevelObjectPtr label;
        NodeRef group;  // carries the ball and its label; made anew by every drop
        int number = 0;
        bool touched = false;  // in order
        bool landed = false;
        bool bobReady = false;  // the group may start its next bob
        Subscription touch;
    };
    struct Head {
        NodeRef node;
        bool rockReady = false;
    };

    void dropBalls();
    void landBall(int i);
    bool touchBall(int i, const TouchEvent& e);
    void rollIntoOrder();
    void pathFinished(const LevelObjectPtr& follower);
    void finishOrdering();
    void rockAndBob();
    void rockHead(Head& head);
    void bobGroup(Ball& ball);
    float slotX(int i) const { return slots_[size_t(i - 1)].x; }
    float slotY(int i) const { return slots_[size_t(i - 1)].y; }

    OrderMode orderMode_ = OrderMode::Low;
    std::array<int, kBalls> ballNumbers_{};
    int orderedCount_ = 0;
    int rollCount_ = 0;
    int rollsEnded_ = 0;
    int fadesEnded_ = 0;
    std::array<Ball, kBalls> balls_;
    std::array<Head, kBalls> heads_;
    std::array<Point, kBalls> slots_{};
    std::optional<std::array<int, kBalls>> nextNumbers_;
    Subscription frameListener_;
    Subscription pathListener_;
};

}  // namespace numbolo
