// SPDX-License-Identifier: GPL-3.0-or-later
// "Trampoline Ball": a sum with a hidden result stands at the top and a basket with a number
// hangs at each side. The child drags the trampoline to bounce the ball up and let it fall
// through the basket with the answer. A right basket scores and brings the next sum and the
// other ball; a wrong basket, the ground or the run-out of the game timer ends the game.
#pragma once

#include <array>

#include "games/mini_game.h"
#include "games/trampoline_drag.h"
#include "platform/physics/physics.h"

namespace numbolo {

class TrampolineBall : public MiniGame {
  public:
    static constexpr float kKickDown = 220;  // the trampoline's downward kick, in N s
    static constexpr int kFadeMs = 800;      // a scored ball fades out
    static constexpr int kGlideMs = 200;     // the trampoline glides home at a restart
    static constexpr int kTimerRunOutFrame = 6;

    enum class Side { Left, Right };
    enum class SensorState { None, Began, Ended };

    explicit TrampolineBall(Game& game) : MiniGame(game) {}

    // What a player (and a test) can see of the game.
    int activeBall() const { return activeBall_; }
    NodePtr ball(int i) const { return balls_[size_t(i - 1)].node; }
    BodyId ballBody(int i) const { return balls_[size_t(i - 1)].body; }
    Point ballStart(int i) const { return balls_[size_t(i - 1)].start; }
    NodePtr trampoline() const { return trampoline_; }
    NodePtr floorBar() const { return floorBar_; }
    NodePtr timer() const { return timer_; }
    NodePtr basketText(Side side) const { return basket(side).text; }
    int basketNumber(Side side) const { return basket(side).number; }
    // Where a ball falls cleanly through that basket: between its rims, above its sensors.
    Point basketMouth(Side side) const;
    bool ended() const { return gameEnded_; }
    bool passPending() const { return passPending_; }
    bool timerPaused() const { return timerPaused_; }
    SensorState highState(Side side) const { return basket(side).highState; }

  protected:
    void setupGame(const NodePtr& view) override;
    void resetGame() override;
    void loadSounds() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;

  private:
    struct Ball {
        NodePtr node;
        BodyId body;
        Point start;
    };
    struct Basket {
        NodePtr text, net;
        BodyId high, low;
        int number = 0;
        // Last contact phase reported at the high sensor, by either ball; kept across games.
        SensorState highState = SensorState::None;
    };

    const Basket& basket(Side side) const { return side == Side::Left ? left_ : right_; }
    void placeBall(Ball& ball, bool inPlay);
    void addNumberPlate(Node& number);
    void showChoices();
    bool trampolineDrag(const TouchEvent& e);
    void trampolineKick(const Ball& ball);
    void onContact(int ballIndex, const Collision& c);
    void onLowSensor(const Basket& basket);
    void frameStep();
    void scoreBasket();

    std::array<Ball, 2> balls_;
    Basket left_, right_;
    NodePtr trampoline_, floorBar_, timer_;
    BodyId bottom_, floorBody_;
    float trampolineStartX_ = 0, floorStartX_ = 0;
    int activeBall_ = 1;
    bool passPending_ = false;
    bool timerPaused_ = false;

    TrampolineDrag drag_;

    Subscription dragListener_;
    Subscription frameListener_;
};

}  // namespace numbolo
