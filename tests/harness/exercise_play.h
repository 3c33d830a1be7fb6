// SPDX-License-Identifier: GPL-3.0-or-later
// A child playing one exercise in the real game, as a GoogleTest fixture: the screen opened from
// its menu card at a stored level and number range, the guide, the board and its keys, the
// progress spots and the sounds heard.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/guide.h"
#include "exercises/exercise.h"
#include "harness/harness.h"

namespace numbolo {

// A key of the number board as if it had been touched, without a tap.
inline void typeKey(Exercise& e, int n) {
    e.onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = std::to_string(n)});
}

template <class Screen, int Number>
class ExercisePlay : public ::testing::Test {
  protected:
    static std::string sceneName() { return "scene" + std::to_string(Number); }

    // Opens the exercise at a stored level and number range, as the menu would. Assert it:
    // a test goes on only with its screen on show.
    [[nodiscard]] ::testing::AssertionResult open(int storedLevel = 1, int range = 1) {
        s = h.openExercise<Screen>(Number, storedLevel, range);
        if (s == nullptr)
            return ::testing::AssertionFailure()
                   << sceneName() << " did not open as this screen; on show: \"" << h.current()
                   << '"';
        return ::testing::AssertionSuccess();
    }
    Guide& guide() { return *h.game().guide; }
    int level(int exercise) { return h.md().data->exercise(exercise).level.get(); }
    // The progress spots lit so far.
    int lit() {
        int n = 0;
        for (const NodeRef& r : guide().spots().bright)
            if (auto node = r.lock(); node && node->isVisible) ++n;
        return n;
    }
    int plays(const std::string& part) { return h.plays(part); }
    float boardY() { return h.md().keyboardGroup.lock()->y; }
    void key(int n) { typeKey(*s, n); }
    // Runs until the attempt after `before` has begun or the award is up, frame by frame.
    [[nodiscard]] bool waitPastAttempt(int before, int maxFrames) {
        return h.waitForFrames(
            [&] { return h.md().numberAttempts != before || h.md().buttyOnScreen; }, maxFrames);
    }
    // Runs until the exercise takes a key again, frame by frame.
    [[nodiscard]] bool waitForInput(int maxFrames) {
        return h.waitForFrames(
            [&] { return h.md().inputAllowed && s->answerOpen() && !guide().moving; }, maxFrames);
    }
    // The name of the sequence a node's sprite plays, or "".
    static std::string sequenceOf(const NodePtr& node) {
        if (!node->sprite || node->sprite->sequence < 0) return "";
        return node->sprite->sequences[size_t(node->sprite->sequence)].name;
    }
    // Taps a key of the board where it stands on the screen; false when it is gone.
    [[nodiscard]] bool pressKey(const NodeRef& ref) { return h.tapNode(ref.lock()); }
    [[nodiscard]] bool pressKey(int n) { return pressKey(guide().board().keys[size_t(n)]); }

    Harness h;
    Screen* s = nullptr;
};

}  // namespace numbolo
