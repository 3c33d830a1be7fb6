// SPDX-License-Identifier: GPL-3.0-or-later
// "Bridging through 10": a frog hops out of a top hat onto the start number of a task that
// crosses 10 (7 + 5, 13 - 6) on a line from 0 to 20. The panel shows the task and under it the
// same task split at 10; with the number board the child gives the part that reaches 10 (the
// frog jumps to 10 and the line slides to the other half), the rest (the frog jumps on to the
// result) and the result itself. Each jump leaves a labelled trace that slides with the line.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"
#include "exercises/number_line.h"

namespace numbolo {

class BridgingThroughTen : public Exercise {
  public:
    static constexpr int kNextAttemptMs = 3000;
    static constexpr int kAwardMs = 2500;
    static constexpr int kPauseBeforeSlideMs = 1000;
    static constexpr float kTextSize = 52;
    static constexpr float kTextStep = 0.9f * kTextSize;
    static constexpr float kGap = 0.2f * kTextSize;  // between the pieces of a line
    // Line 2's texts: a op first op second = T.
    static constexpr int kFirst = 2, kSecond = 4, kTarget2 = 6;

    explicit BridgingThroughTen(Game& game);

    struct Task {
        int a = 0, b = 0, target = 0, first = 0, second = 0;
        bool addition = true;
        std::string op() const { return addition ? "+" : "-"; }
    };
    // The task for v (1..8) at stored level L in attempt n; draw gives a random integer of
    // lo..hi (both included).
    static Task makeTask(int v, int level, int attempt, const std::function<int(int, int)>& draw);

    // Read-outs for tests.
    const Task& task() const { return task_; }
    int step() const { return step_; }
    NumberLine& line() { return line_; }
    NodePtr answerBox() const { return answerBox_.lock(); }
    NodePtr text(int lineNo, int i) const {
        if (lineNo == 1) return i >= 0 && i < 5 ? line1_[size_t(i)].lock() : nullptr;
        return i >= 0 && i < 7 ? line2_[size_t(i)].lock() : nullptr;
    }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void drawTaskList() override;
    void beginTask() override;
    std::optional<int> expectedAnswer() const override;
    bool isLastStep() const override { return step_ == 3; }
    void nextStep() override;
    void successAnimation() override;
    bool boardHalf() const override { return step_ != 3; }
    void subscribeHandlers() override { line_.subscribe(); }
    void unsubscribeHandlers() override { line_.unsubscribe(); }
    void releaseOwn() override { forgetNodes(); }

  private:
    void buildPanel();
    void layoutLines();
    void boxOnto(int i);
    void revealText(int lineNo, int i);
    void arcEnded();

    NumberLine line_;
    Task task_;
    int step_ = 1;
    NodeRef panel_, answerBox_;
    std::array<NodeRef, 5> line1_;
    std::array<NodeRef, 7> line2_;
    std::array<NodeRef, 4> frames_;  // around line 1's T and line 2's parts and T
    std::vector<NodeRef> arrows_;
    float place_ = kTextSize;     // the width of the framed places
    std::vector<float> places2_;  // line 2's column centres
};

}  // namespace numbolo
