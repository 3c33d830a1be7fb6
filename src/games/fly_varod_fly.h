// SPDX-License-Identifier: GPL-3.0-or-later
// "Fly, Varod, fly": the butterfly flies at a fixed place near the left edge, each tap lifts it,
// and waves of numbered bubbles and balloons drift in from the right. The child steers into the
// one that shows the answer of the sum at the bottom; bubble waves and balloon waves take turns.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/mini_game.h"

namespace numbolo {

// How many objects a wave has and how fast everything scrolls.
struct WavePace {
    int waveSize = 2;
    float speedFactor = 1.5f;
};
// The pace of the wave made at this score, from the pace of the wave before it.
WavePace waveStep(int score, WavePace pace);

// The numbers of one wave: slot `right` (1-based) gets t; every other slot takes the next of
// `candidates`, skipping t and the next task's answer u.
std::vector<int> waveValues(int n, int right, int t, int u, const std::vector<int>& candidates);

class FlyVarodFly : public MiniGame {
  public:
    static constexpr float kLift = -70;  // the impulse of one tap
    static constexpr float kGravity = 20;

    // One of the ten bubbles and balloons that serve every wave.
    struct Floater {
        LevelObjectPtr object;
        NodePtr node;
        bool bubble = false;
        int number = 0;  // 1..4 for bubbles, 1..6 for balloons
        int value = 0;
        int pos = 0;  // slot in its wave, 1-based
        float origX = 0, origY = 0;
        Color spark;
    };
    struct Wave {
        std::vector<Floater*> slots;
        int result = 0;
    };

    explicit FlyVarodFly(Game& game) : MiniGame(game) {}

    void show(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    // What tests and the scripted player look at.
    const WavePace& pace() const { return pace_; }
    const Wave& bubbleWave() const { return bubbleWave_; }
    const Wave& balloonWave() const { return balloonWave_; }
    const Wave& currentWave() const { return score_ % 2 == 0 ? bubbleWave_ : balloonWave_; }
    const NodePtr& butterfly() const { return butterfly_; }
    NodePtr label(bool bubble, int pos) const {
        return (bubble ? bubbleLabels_ : balloonLabels_)[size_t(pos - 1)];
    }
    bool ended() const { return gameEnded_; }
    const NodePtr& scoreLabel() const { return scoreText_; }

  protected:
    void setupGame(const NodePtr& view) override;
    void resetGame() override;
    void loadSounds() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;

  private:
    void buildPanel();
    void buildScoreBox();
    void makeSparks();
    void sparkBurst(float x, float y, Color colour);

    bool flyTap(const TouchEvent& e);
    void butterflyContact(const Collision& c);
    void flyFrame();
    void scroll(const NodePtr& node, float speed);
    void stepWave(Wave& wave);
    void judgeTouch(Floater& f);
    void makeWave(bool bubbles);
    int nextAnswer();
    void endGame();
    void park(Floater& f);

    BodyId bodyOf(const NodePtr& node) const;

    NodePtr butterfly_;
    float buttyOrigX_ = 205, buttyOrigY_ = 300;
    BodyId butterflyBody_, groundBody_;
    std::array<NodePtr, 3> clouds_;
    std::array<NodePtr, 2> grass_;
    std::array<Floater, 10> floaters_;  // balloons 1..6, then bubbles 1..4
    std::array<NodePtr, 4> bubbleLabels_, balloonLabels_;
    NodePtr scoreBox_, emitter_;
    Wave bubbleWave_, balloonWave_;
    WavePace pace_;
    Floater* touchedObject_ = nullptr;

    Subscription tapListener_, frameListener_, loopListener_;
    bool contactSubscribed_ = false;
};

}  // namespace numbolo
