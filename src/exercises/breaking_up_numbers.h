// SPDX-License-Identifier: GPL-3.0-or-later
// "Breaking up Numbers": a wizard's magic box full of stars. Every attempt the box's lid spins
// once and slides open, wholly at level 1 or by half from level 2 on; the lid carries an addition
// A + B = C with one blank, and the child keys the blank on the number board. The right half of
// the box shows B stars, the left half A stars. Level 1 asks the total C with the box fully open;
// level 2 and up ask the left part A, with only the right half open. Numbers never pass 10.
#pragma once

#include <array>
#include <functional>

#include "exercises/exercise.h"
#include "platform/stage/tween.h"

namespace numbolo {

class BreakingUpNumbers : public Exercise {
  public:
    static constexpr int kLimit = 10;     // the largest total, and the stars on each side
    static constexpr int kSpinMs = 1400;  // the lid's turn; the equation fades with half of it
    static constexpr int kOpenDelayMs = 400;
    static constexpr int kSlideMs = 2000;
    static constexpr int kUncoverMs = 1000;  // levels 2 and up: the lid uncovers the left half
    static constexpr int kCloseDelayMs = 500;
    static constexpr int kNextAttemptMs = 3600;
    static constexpr int kAwardMs = 2500;
    static constexpr float kFontSize = 82;
    static constexpr float kStep = 0.6f * kFontSize;  // the equation's column step
    static constexpr float kGap = 0.3f * kFontSize;   // between the pieces of the equation

    explicit BreakingUpNumbers(Game& game);

    struct Parts {
        int right = 1;  // B: the stars in the right half
        int left = 0;   // A = total - B: the stars in the left half
    };
    // Breaks the total up: B is drawn from 1..total and, when it is the total, drawn once more
    // and kept whatever it is. `draw(lo, hi)` gives a whole number of lo..hi.
    static Parts breakUp(int total, const std::function<int(int, int)>& draw);

    // Read-outs for tests.
    int total() const { return total_; }
    Parts parts() const { return parts_; }
    bool asksTotal() const { return storedLevel() <= 1; }
    NodePtr lid() const { return lid_.lock(); }
    float lidHomeX() const { return lidHomeX_; }
    float lidWidth() const { return lidWidth_; }
    NodePtr boxImage() const { return box_.lock(); }
    NodePtr star(bool right, int i) const {
        return (right ? rightStars_ : leftStars_)[size_t(i - 1)].lock();
    }
    // The equation's texts: 0 the first part, 1 the operator, 2 the second part, 3 "=", 4 the
    // total; then its answerBox and the holder group.
    NodePtr equationText(int i) const { return texts_[size_t(i)].lock(); }
    NodePtr answerBox() const { return answerBox_.lock(); }
    NodePtr holder() const { return holder_.lock(); }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void drawTaskList() override;
    void beginTask() override;
    std::optional<int> expectedAnswer() const override;
    bool boardHalf() const override { return true; }
    void successAnimation() override;
    void releaseOwn() override { forgetNodes(); }

  private:
    void arrangeLid();
    void buildEquation();
    void writeEquation();
    void lidTurned();
    void slideLid(float x, int ms, int delay, Easing easing, std::function<void()> done);
    void keepRowInView(float lidX, const TweenParams& slide);

    NodeRef lid_, box_, holder_, row_, answerBox_;
    std::array<NodeRef, 5> texts_;
    std::array<NodeRef, kLimit> rightStars_, leftStars_;
    float place_ = 1.4f * kStep;  // the width of the places the box marks
    float lidHomeX_ = 580, lidHomeY_ = 415, lidWidth_ = 502;
    float holderHomeX_ = 0;  // the row's place on the lid when the lid is home
    int total_ = 1;
    Parts parts_;
};

}  // namespace numbolo
