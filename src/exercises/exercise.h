// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton every number exercise shares: how the screen is built, shown, hidden and
// released, how the eight attempts of a level follow one another by re-entering the scene,
// what a wrong answer costs, and how the number board's keys are gated.
//
// An exercise derives from Exercise, passes its own values and fills in its own steps; the
// order of the steps around them is fixed here, once for all of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/scene_manager.h"
#include "platform/stage/timer.h"
#include "platform/widgets/frame_button.h"

namespace numbolo {

struct Game;
class MyData;
class Guide;

// What sets an exercise apart from the others; its number and level file are its row of the
// screen table.
struct ExerciseValues {
    float guideX = 950;            // where the guide sits at the top of the screen
    bool usesNumberBoard = false;  // the exercise answers with the number board
    bool boardOverGuide = false;   // the board goes into the view after the guide, above her dim
    std::vector<std::pair<std::string, std::string>> sounds;  // soundTable: key, file
};

class Exercise : public Scene {
  public:
    Exercise(Game& game, ExerciseValues values);
    ~Exercise() override;

    void create(const SceneEvent& event) final;
    void show(const SceneEvent& event) final;
    void hide(const SceneEvent& event) final;
    void destroy(const SceneEvent& event) final;

    // The number board's key handler.
    void onNumberKey(const ButtonEvent& event);

    // Read-outs for the screen's own steps and for tests.
    const ExerciseValues& values() const { return values_; }
    int number() const;  // the menu card and the stored progress entry
    const std::vector<int>& taskList() const { return taskList_; }
    bool redrawTaskList() const { return redrawTaskList_; }
    bool answerOpen() const { return answerOpen_; }
    int storedLevel() const;  // 1 when no player is loaded
    int numRange() const;     // 1: numbers to 10; 2: numbers to 20

  protected:
    // --- The exercise's own steps ----------------------------------------------------------
    // Forgets every node kept from an earlier view; runs first in create.
    virtual void forgetNodes() {}
    // Builds the exercise's own objects into the opened level.
    virtual void setupExercise(const NodePtr& view) = 0;
    // Draws the attempt numbers; by default 8 distinct numbers of the number range.
    virtual void drawTaskList();
    // Sets up the task of attempt `numberAttempts` and opens input where it should.
    virtual void beginTask() = 0;
    // The number the board must show for the current step; nothing when keys are no answer.
    virtual std::optional<int> expectedAnswer() const { return std::nullopt; }
    // A right key at a step that is not the last one; by default every step is the last.
    virtual bool isLastStep() const { return true; }
    virtual void nextStep() {}
    // The success animation; it ends by calling finishAttempt (directly or after a delay).
    virtual void successAnimation() = 0;
    // Whether the board's strap toggles half the board ("10") or all of it.
    virtual bool boardHalf() const { return numRange() == 1; }
    virtual void subscribeHandlers() {}
    virtual void unsubscribeHandlers() {
    }                             // hide "will": the exercise's own handlers and pending steps
    virtual void releaseOwn() {}  // destroy: after the level is closed

    // --- The shared steps ------------------------------------------------------------------
    void startAttempt();
    void attemptCompleted();
    void wrongAnswer();
    // The end of an attempt: the next one by re-entry, or the award after attempt 8.
    void finishAttempt();
    // Runs finishAttempt after ms; the handle goes into timerList.
    void finishAttemptAfter(int ms);
    // Opens input for an answer: the shared gate and the exercise's own.
    void openInput();
    // Takes an answer: true when it may be taken now. It closes the exercise's own gate and
    // makes the guide untouchable at once, so nothing can come between it and the outcome.
    bool acceptAnswer();
    // The task number of the current attempt (entry numberAttempts of taskList).
    int currentTask() const;
    int rangeMax() const { return numRange() == 2 ? 20 : 10; }

    Game& game_;
    MyData& md_;
    Guide& board();
    LevelPtr level_;
    SoundTable soundTable_;
    std::vector<int> taskList_;
    bool redrawTaskList_ = false;
    std::vector<TimerId> timerList_;
    bool answerOpen_ = false;  // the exercise's own answer gate
    static constexpr int kRedStepMs = 1500;

  private:
    ExerciseValues values_;
};

}  // namespace numbolo
