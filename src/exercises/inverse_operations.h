// SPDX-License-Identifier: GPL-3.0-or-later
// "Inverse Operations": a rabbit hops out of a top hat onto the start number of a task on a
// line from 0 to 20. The panel shows the task and under it its inverse; with the number board
// the child gives the result (the rabbit jumps there), the same number as the start of the
// inverse (the rabbit turns round) and the inverse's result (the rabbit jumps back).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"
#include "exercises/number_line.h"

namespace numbolo {

class InverseOperations : public Exercise {
  public:
    static constexpr int kNextAttemptMs = 3000;
    static constexpr int kAwardMs = 2500;
    static constexpr float kTextSize = 52;
    static constexpr float kTextStep = 0.9f * kTextSize;
    static constexpr float kGap = 0.2f * kTextSize;  // between the pieces of a line
    // The panel's texts: line 1 is 0..4 (a op b = r), line 2 is 5..9 (r inverse b = a).
    static constexpr int kResult1 = 4, kFirst2 = 5, kResult2 = 9;
    static constexpr size_t kEquals = 3;  // the "=" of a line, where the lines line up

    explicit InverseOperations(Game& game);

    struct Task {
        int a = 0, b = 0, r = 0;
        bool addition = true;
        std::string op() const { return addition ? "+" : "-"; }
        std::string inverse() const { return addition ? "-" : "+"; }
    };
    // The task for task number t at stored level L in attempt n, numbers up to max; draw gives
    // a random integer of lo..hi (both included).
    static Task makeTask(int t, int level, int attempt, int max,
                         const std::function<int(int, int)>& draw);

    // Read-outs for tests.
    const Task& task() const { return task_; }
    int step() const { return step_; }
    NumberLine& line() { return line_; }
    NodePtr panel() const { return panel_.lock(); }
    NodePtr answerBox() const { return answerBox_.lock(); }
    NodePtr text(int i) const { return texts_[size_t(i)].lock(); }

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void beginTask() override;
    std::optional<int> expectedAnswer() const override;
    bool isLastStep() const override { return false; }  // the last jump completes the attempt
    void nextStep() override;
    void successAnimation() override;
    void subscribeHandlers() override { line_.subscribe(); }
    void unsubscribeHandlers() override { line_.unsubscribe(); }
    void releaseOwn() override { forgetNodes(); }

  private:
    void buildPanel();
    void boxOnto(int i);
    // The centre of text i's place in its line, once the lines are laid out.
    std::optional<float> placeOf(int i) const;
    void revealText(int i);
    void turn(float xScale, int ms);
    void arcEnded();

    NumberLine line_;
    Task task_;
    int step_ = 1;
    NodeRef panel_, answerBox_;
    std::array<NodeRef, 10> texts_;
    std::array<NodeRef, 3> frames_;  // around line 1's result, line 2's first number and result
    float place_ = kTextSize;        // the width of the framed places
    std::vector<std::vector<float>> places_;  // the pieces' centres, line by line
};

}  // namespace numbolo
