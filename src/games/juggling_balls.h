// SPDX-License-Identifier: GPL-3.0-or-later
// "Juggling Balls": balls fall from the top; the child drags a trampoline sideways to keep them
// bouncing. Every bounce on the trampoline scores; more balls join at 10, 30 and 50 points, up
// to four; a ball on the ground ends the game.
#pragma once

#include <array>

#include "games/mini_game.h"
#include "games/trampoline_drag.h"
#include "platform/stage/timer.h"

namespace numbolo {

// True when the bounce that made `score` brings in one more ball: the second at 10, the
// third at 30, the fourth at 50.
bool ballJoinsAt(int score, int ballsInPlay);

class JugglingBalls : public MiniGame {
  public:
    static constexpr int kMaxBalls = 4;
    static constexpr float kKickDown = 220;  // the trampoline's extra push, in newton seconds
    static constexpr int kGlideBackMs = 200;
    static constexpr int kOverlayDelayMs = 10;

    explicit JugglingBalls(Game& game) : MiniGame(game) {}

    int ballsInPlay() const { return ballsInPlay_; }
    bool ended() const { return gameEnded_; }
    NodePtr ball(int i) const { return balls_[size_t(i)].node; }  // 0-based
    NodePtr trampoline() const { return trampoline_; }
    NodePtr floorBar() const { return floorBar_; }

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
        float startX = 0, startY = 0;
    };

    bool trampolineDrag(const TouchEvent& e);
    void onBallContact(int i, const Collision& c);
    void onFrame();
    void placeBall(int i, bool inPlay);

    std::array<Ball, kMaxBalls> balls_;
    NodePtr trampoline_, floorBar_;
    BodyId bottomBody_, floorBody_;
    float trampolineStartX_ = 600, floorStartX_ = 600;
    int ballsInPlay_ = 1;
    bool addBallPending_ = false;

    TrampolineDrag drag_;

    Subscription dragListener_;
    Subscription frameListener_;
    TimerId overlayTimer_ = 0;
};

}  // namespace numbolo
