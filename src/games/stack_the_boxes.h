// SPDX-License-Identifier: GPL-3.0-or-later
// "Stack the Boxes": a crate swings on a rope above an open box; the child drops it with the
// release button. Two crates of one colour that touch make the slower one vanish in sparks.
// Every sixth crate brings a sum with six answer buttons; a wrong answer ends the game, and so
// does a pile that comes to rest across the fill line near the rim.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "platform/physics/physics.h"
#include "platform/stage/timer.h"

namespace numbolo {

// The spark colour of a crate kind ("crate1" ... "crate6"); pale blue for any other.
Color sparkColour(const std::string& kind);
// The kind of the crate dealt when `dealt` crates have been handed out before it.
std::string crateKind(int dealt);

class StackTheBoxes : public MiniGame {
  public:
    static constexpr int kChoices = 6;
    static constexpr int kCratesPerQuestion = 6;
    static constexpr float kLoudKnock = 250;  // summed speeds above which a knock sounds
    static constexpr float kRestSpeed = 0.01f;

    explicit StackTheBoxes(Game& game) : MiniGame(game) {}

    void destroy(const SceneEvent& event) override;

    enum class TopPhase { None, Began, Ended };

    // What a test or a scripted player needs to see.
    int crateCount() const { return crateCount_; }
    bool crateFalling() const { return crateFalling_; }
    bool crateHanging() const { return bool(crateJoint_); }
    bool questionOpen() const { return answersOpen_; }
    TopPhase topContactPhase() const { return topPhase_; }
    int buttonValue(int slot) const { return buttons_[size_t(slot)].value; }
    NodePtr button(int slot) const;
    NodePtr releaseButton() const { return release_.lock(); }
    NodePtr crate(int number) const;  // 1-based, in the order dealt
    std::string crateKindOf(int number) const;
    size_t pendingVanishes() const { return vanishTimers_.size(); }
    NodePtr answerPanel() const { return answerPanel_; }
    NodePtr questionPanel() const { return questionPanel_; }
    float answerPanelShownX() const { return answerTargetX_; }
    float answerPanelHiddenX() const { return answerOrigX_; }

  protected:
    void setupGame(const NodePtr& view) override;
    void resetGame() override;
    void loadSounds() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;

  private:
    struct RopePart {
        NodeRef node;
        BodyId body;
        float origX = 0, origY = 0;
    };
    struct AnswerButton {
        NodeRef node;
        NodeRef label;
        int value = 0;
        Subscription touch;
    };
    struct Crate {
        LevelObjectPtr object;
        std::string kind;
    };

    void setupAnswerPanel(const NodePtr& view);
    void setupQuestionPanel(const NodePtr& view);
    void setupSparks(const NodePtr& view);
    void placeEdges();

    void nextCrateOrQuestion();
    void askQuestion();
    void openAnswers();
    void closeAnswers();
    bool answerTouch(int slot, const TouchEvent& e);
    void panelsBack();
    void straightenRope();
    void dealCrate();
    bool releaseCrate(const TouchEvent& e);
    void crateContact(const Collision& c);
    void vanishCrate(const NodeRef& crate);
    void restTest();
    const Crate* crateOf(const NodePtr& node) const;
    void stopVanishTimers();

    std::vector<RopePart> rope_;
    std::vector<Crate> crates_;
    std::array<AnswerButton, kChoices> buttons_;
    NodeRef release_;
    NodeRef crateJoint_;  // the joint node of the crate now hanging
    JointId crateJointId_;
    int crateCount_ = 0;
    bool crateFalling_ = false;
    bool answersOpen_ = false;
    TopPhase topPhase_ = TopPhase::None;
    std::vector<TimerId> vanishTimers_;

    NodePtr answerPanel_, questionPanel_, emitter_;
    float answerOrigX_ = 0, answerTargetX_ = 0;
    float questionOrigY_ = 0, questionTargetY_ = 0;

    Subscription releaseTouch_;
    Subscription frameListener_;
    Subscription contactListener_;
};

}  // namespace numbolo
