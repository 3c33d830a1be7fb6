// SPDX-License-Identifier: GPL-3.0-or-later
// "Shell Game": three hats over numbered balls are lifted, lowered and swapped at a growing
// pace; the child taps the hat that hides the answer of the sum at the bottom.
#pragma once

#include <array>

#include "games/mini_game.h"

namespace numbolo {

// The pace of one task: the swap time, the time the balls are shown, and the swaps it makes.
struct ShellPace {
    int swapTime = 1000;  // ms
    int showTime = 5000;  // ms
    // Swaps are made while count < 3000 / swapTime; compared in whole numbers.
    bool wantsAnotherSwap(int count) const { return count * swapTime < 3000; }
    int swaps() const { return (3000 + swapTime - 1) / swapTime; }
};
// The step taken before every task, the first included.
ShellPace nextPace(ShellPace pace);

class ShellGame : public MiniGame {
  public:
    static constexpr float kRise = 150;
    static constexpr int kMoveMs = 600;
    static constexpr int kJumpMs = 1500;

    explicit ShellGame(Game& game) : MiniGame(game) {}

    const ShellPace& pace() const { return pace_; }
    NodePtr hat(int i) const { return hats_[size_t(i)].group; }
    int hatNumber(int i) const { return hats_[size_t(i)].number; }
    bool tapsOpen() const { return tapsOpen_; }

  protected:
    void setupGame(const NodePtr& view) override;
    void resetGame() override;
    void loadSounds() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;

  private:
    struct Hat {
        NodePtr group, shadow, ball, ballText;
        float homeX = 0;
        int number = 0;
        Subscription tap;
    };

    void startTask();
    void beginTask();
    void runShow();
    void swap();
    void openTaps();
    void closeTaps();
    bool onTap(int i, const TouchEvent& e);
    void lift(int i, std::function<void()> done);
    void holdTweens();
    int rightHat() const;

    std::array<Hat, 3> hats_;
    NodePtr hatGroup_;
    ShellPace pace_;
    int swapCount_ = 0;
    bool paused_ = false;
    bool tapsOpen_ = false;
    Subscription frameListener_;
};

}  // namespace numbolo
