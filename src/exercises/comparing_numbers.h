// SPDX-License-Identifier: GPL-3.0-or-later
// "Comparing Numbers": two numbered crates swing in and land at the ends of a clown's arms; the
// child drags one of three hats (">", "=" or "<") onto the clown's head to say how the left
// number compares with the right one. The stored level decides the crates' sizes: at level 1
// the greater number sits in the greater crate, at level 2 both crates are big, from level 3
// on the sizes are random and may contradict the numbers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/exercise.h"

namespace numbolo {

class ComparingNumbers : public Exercise {
  public:
    static constexpr float kDropX = 590, kDropY = 340;  // a hat this close snaps onto the head
    static constexpr float kSnapDistance = 100;
    static constexpr float kSeatX = 588, kSeatY = 285;  // where a snapped hat sits
    static constexpr int kGlideMs = 200;
    static constexpr int kHomeMs = 1000;
    static constexpr int kNextAttemptMs = 2500;

    explicit ComparingNumbers(Game& game);

    // The hat that answers left against right: "higher", "equal" or "lower".
    static const char* rightHat(int left, int right);
    // The crate sizes at stored level 1 and 2 (1: both big, 2: left big, 3: right big); from
    // level 3 on the sizes are drawn at random, and this gives 0.
    static int layoutFor(int storedLevel, int left, int right);

    // Read-outs for tests.
    const std::vector<int>& leftList() const { return leftList_; }
    const std::vector<int>& rightList() const { return rightList_; }
    int equalAttempt() const { return equalAttempt_; }
    int leftNumber() const { return left_; }
    int rightNumber() const { return right_; }
    // The hat group named "higher", "equal" or "lower".
    NodePtr hat(const std::string& name) const;
    float origX(const std::string& name) const;
    float origY(const std::string& name) const;
    bool hatsTouchable() const;
    LevelObjectPtr crate(const std::string& name) const;
    LevelObjectPtr textLeft() const { return textLeft_; }
    LevelObjectPtr textRight() const { return textRight_; }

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
    struct Hat {
        std::string name;
        NodeRef group;
        float origX = 0, origY = 0;
        bool isFocus = false;
        float x0 = 0, y0 = 0;
        int touchId = 0;
        Subscription touch;
    };

    LevelObjectPtr makeText(const std::string& layer, const std::string& name,
                            const std::string& text, float x, float y, float size, bool embossed);
    void buildHat(Hat& hat, const std::string& hatName, const std::string& signName, float signX,
                  float signY);
    void addHatHandlers();
    void removeHatHandlers();
    bool touchHat(Hat& hat, const TouchEvent& e);
    void snapHat(Hat& hat);
    void judgeHat(Hat& hat);
    void sendHome(Hat& hat, std::function<void()> onHome = {});
    void fadeOut(const LevelObjectPtr& object);
    int numberOf(const LevelObjectPtr& text) const;

    std::array<Hat, 3> hats_;
    LevelObjectPtr crateLeftBig_, crateLeft_, crateRightBig_, crateRight_;
    LevelObjectPtr textLeft_, textRight_;
    LevelObjectPtr leftCrate_, rightCrate_;  // the crates of this attempt
    std::vector<int> leftList_, rightList_;
    int equalAttempt_ = 0;
    int crateLayout_ = 0;
    int left_ = 0, right_ = 0;
    size_t judged_ = 3;  // the hat on the clown's head, when one is judged
};

}  // namespace numbolo
