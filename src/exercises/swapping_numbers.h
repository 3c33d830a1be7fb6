// SPDX-License-Identifier: GPL-3.0-or-later
// "Swapping Numbers": a circus lion sits on a start podium that shows an addition a + b. Four
// more podiums show additions, one of them the swapped b + a. The child touches that one and the
// lion roars and jumps through the ring onto it; then a panel drops in from the top with a + b
// above b + a, both leading to "=" and the hidden sum, and the child keys the sum on the board.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"

namespace numbolo {

class SwappingNumbers : public Exercise {
  public:
    static constexpr int kPodiums = 4;  // the answer podiums; the start podium comes fifth
    static constexpr int kFadeMs = 1500;
    static constexpr int kPanelDropMs = 600;
    static constexpr int kPanelLiftDelayMs = 1000;
    static constexpr int kPanelLiftMs = 1500;
    static constexpr int kNextAttemptMs = 3000;
    static constexpr int kAwardMs = 2500;
    static constexpr float kFontSize = 52;
    static constexpr float kStep = 0.8f * kFontSize;
    static constexpr float kGap = 0.25f * kFontSize;  // between the pieces of a row

    explicit SwappingNumbers(Game& game);

    using RandomList = std::function<std::vector<int>(int count, int max)>;
    using RandomInt = std::function<int(int lo, int hi)>;

    struct Addends {
        int a = 0, b = 0;
    };
    // Splits the sum s into the start podium's a + b: a is one of two distinct draws from
    // 1..s-1, never half of s; sums of 1 and 2 give s + 0.
    static Addends splitSum(int s, const RandomList& randomList);
    // The addends shown on a podium with another sum: never two equal numbers.
    static Addends decoyAddends(int s, const RandomInt& randomInt);
    // The three other sums: entries of `draw` (4 distinct numbers) other than s, in order.
    static std::array<int, kPodiums - 1> decoySums(int s, const std::vector<int>& draw);

    // Read-outs for tests.
    int sum() const { return sum_; }
    Addends addends() const { return addends_; }
    int stage() const { return stage_; }
    int rightPodium() const { return rightPodium_; }
    int podiumValue(int k) const { return podiums_[size_t(k - 1)].value; }
    // Podiums 1..4 are the answer podiums, 5 the start podium.
    NodePtr podium(int k) const;
    NodePtr podiumText(int k) const { return podiumTexts_[size_t(k - 1)].lock(); }
    NodePtr lion() const;
    float lionHomeX() const { return lionHomeX_; }
    NodePtr panel() const { return panel_.lock(); }
    float panelShownY() const { return panelShownY_; }
    float panelHiddenY() const { return panelHiddenY_; }
    // The panel's texts: upper row a, "+", b, "=", sum; lower row b, "+", a.
    NodePtr upperText(int i) const { return upper_[size_t(i)].lock(); }
    NodePtr lowerText(int i) const { return lower_[size_t(i)].lock(); }
    NodePtr answerBox() const { return answerBox_.lock(); }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void beginTask() override;
    std::optional<int> expectedAnswer() const override { return sum_; }
    void successAnimation() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;
    void releaseOwn() override { forgetNodes(); }

  private:
    struct Podium {
        LevelObjectPtr object;
        int value = 0;  // the sum on the podium that shows b + a, else 0
        int pos = 0;    // its number, set on the right podium
        Subscription touch;
    };

    void makePodiumTexts();
    void buildPanel();
    void layoutPanel();
    void writePodium(int k, const Addends& shown);
    void fadeTo(const NodePtr& node, float alpha, int ms);
    bool touchPodium(int k, const TouchEvent& e);
    void lionLanded(const LevelObjectPtr& follower);
    void attachPodiums();
    void detachPodiums();

    std::array<Podium, kPodiums> podiums_;
    LevelObjectPtr startPodium_, lion_;
    std::array<NodeRef, kPodiums + 1> podiumTexts_;
    NodeRef panel_, answerBox_;
    std::array<NodeRef, 5> upper_;
    std::array<NodeRef, 3> lower_;
    std::array<NodeRef, 2> arrows_;  // from the upper and the lower row to "=" and the sum
    float place_ = kFontSize;        // the width of the sum's place
    float lionHomeX_ = 160, lionHomeY_ = 440;
    float panelShownY_ = 108, panelHiddenY_ = -168;
    int sum_ = 1;
    Addends addends_;
    int stage_ = 0;  // 1: a podium may be chosen; 2: the lion is on its way
    int rightPodium_ = 1;
    bool boardShown_ = false;  // the board stays hidden until the lion's first landing
    Subscription pathListener_;
};

}  // namespace numbolo
