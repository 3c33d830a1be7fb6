// SPDX-License-Identifier: GPL-3.0-or-later
// "Number Line": a frog sits in a top hat above a line from 0 to 10 and the panel shows a task
// such as 4 + 3 = ?. The child taps the start number and the frog hops out onto it, then taps
// the result and the frog jumps there in an arc that leaves a trace labelled with the jump.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"
#include "exercises/number_line.h"

namespace numbolo {

class NumberLineExercise : public Exercise {
  public:
    static constexpr int kNextAttemptMs = 3000;
    static constexpr int kAwardMs = 2500;
    static constexpr float kTextSize = 82;
    static constexpr float kTextStep = 0.8f * kTextSize;
    static constexpr float kGap = 0.3f * kTextSize;  // between the pieces of the equation
    static constexpr int kRecentreMs = 500;  // the row's slide when the result's place opens

    explicit NumberLineExercise(Game& game);

    struct Task {
        int a = 0, b = 0, r = 0;
        bool addition = true;
        std::string op() const { return addition ? "+" : "-"; }
    };
    // The task of an attempt for task number t at stored level L; draw gives a random integer
    // of lo..hi (both included).
    static Task makeTask(int t, int level, int attempt, const std::function<int(int, int)>& draw);

    // Read-outs for tests.
    const Task& task() const { return task_; }
    NumberLine& line() { return line_; }
    NodePtr panel() const { return panel_.lock(); }
    NodePtr answerBox() const { return answerBox_.lock(); }
    NodePtr rowText(int i) const { return texts_[size_t(i)].lock(); }  // 0..4

  protected:
    void forgetNodes() override;
    void setupExercise(const NodePtr& view) override;
    void drawTaskList() override;
    void beginTask() override;
    void successAnimation() override;
    void subscribeHandlers() override;
    void unsubscribeHandlers() override;
    void releaseOwn() override { forgetNodes(); }

  private:
    void buildPanel();
    void layoutRow(bool resultOpen, int ms);
    bool touchPoint(int n, const TouchEvent& e);
    void detachPoints();

    NumberLine line_;
    Task task_;
    NodeRef panel_, row_, answerBox_;
    std::array<NodeRef, 5> texts_;
    float place_ = kTextSize;    // the width of the places the box marks
    std::vector<float> places_;  // the row's column centres
    std::vector<Subscription> pointTouches_;
};

}  // namespace numbolo
