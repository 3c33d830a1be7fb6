// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/exercise.h"

#include <algorithm>

#include "core/game.h"
#include "core/guide.h"
#include "core/screen_table.h"

namespace numbolo {

// Drives an exercise through its scene phases and its attempts. create opens the level and builds
// the screen once; show starts the next attempt each time the scene is entered, and finishAttempt
// restarts the scene until the last attempt is done. Keys reach onNumberKey, which compares them
// with the exercise's expected answer and leads to wrongAnswer, nextStep or attemptCompleted. The
// shared inputAllowed and the exercise's own answerOpen_ must both be open for a key to count.
// hide stops what is still pending before the next entry.
Exercise::Exercise(Game& game, ExerciseValues values)
    : game_(game), md_(game.mydata), values_(std::move(values)) {}

Exercise::~Exercise() = default;

Guide& Exercise::board() {
    return *game_.guide;
}

int Exercise::number() const {
    return screenNumber(sceneName);
}

int Exercise::storedLevel() const {
    if (md_.data == nullptr) return 1;
    return md_.data->exercise(number()).level.get();
}

int Exercise::numRange() const {
    if (md_.dataPlayer == nullptr) return 1;
    // Any stored value other than 2 counts as range 1.
    return md_.dataPlayer->num_range.get() == 2 ? 2 : 1;
}

int Exercise::currentTask() const {
    // Attempts count from 1 and the list from 0, so attempt 3 reads entry 2. Outside the list, as
    // before the first attempt, the task is 1.
    const int i = md_.numberAttempts - 1;
    if (i < 0 || i >= int(taskList_.size())) return 1;
    return taskList_[size_t(i)];
}

void Exercise::create(const SceneEvent&) {
    // Whatever the last visit kept points into a view that is gone.
    forgetNodes();
    level_.reset();
    timerList_.clear();
    answerOpen_ = false;

    md_.activeScene = true;
    // Set before openLevel, so that the level is opened with this scene's view as the target.
    game_.loader.levelTargetGroup = view;
    game_.app.physics->start();  // no bodies here; the guide dialog pauses and restarts it
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));

    setupExercise(view);
    // startAttempt adds one, so the first show begins attempt 1.
    md_.numberAttempts = 0;
    redrawTaskList_ = false;
    board().displaySpots(view);
    const auto addBoard = [this] {
        view->insert(board().displayNumboard([this](const ButtonEvent& e) { onNumberKey(e); }));
    };
    // The order of insertion decides what is drawn on top, hence the two places where the board
    // may be added.
    if (values_.usesNumberBoard && !values_.boardOverGuide) addBoard();
    board().displayButterfly(view, values_.guideX, 0);
    if (values_.usesNumberBoard && values_.boardOverGuide) addBoard();
    md_.buttyOnScreen = false;

    for (const auto& [key, file] : values_.sounds) soundTable_[key].handle = md_.newSound(file);
}

void Exercise::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    SceneManager& scenes = *game_.app.scenes;
    // On a re-entry the previous scene is this one, and the manager leaves it alone.
    scenes.releaseScene(scenes.sceneNameOf(SceneSlot::Previous));
    board().playIntro(scenes.sceneNameOf(SceneSlot::Current));
    // The attempt is set up before subscribeHandlers, so the exercise's listeners find its state
    // ready.
    startAttempt();
    md_.backScene = screenId(ScreenKind::Menu);
    if (values_.usesNumberBoard) board().moving = false;
    board().addListenerButterfly();
    subscribeHandlers();
    md_.activeScene = false;
}

void Exercise::startAttempt() {
    md_.inputAllowed = false;
    answerOpen_ = false;
    if (values_.usesNumberBoard) board().moving = false;
    md_.numberAttempts += 1;
    // With a maximum of 8, a ninth start wraps round to attempt 1, and the list is then drawn
    // anew.
    if (md_.numberAttempts > md_.maxNumberAttempts) {
        md_.numberAttempts = 0;
        board().showSpots("n");  // all dark
        md_.numberAttempts = 1;
    }
    // After a mistake the next attempt draws a fresh list but keeps its position: a wrong answer
    // in attempt 3 makes attempt 4 read the fourth entry of a new list.
    if (md_.numberAttempts == 1 || redrawTaskList_) {
        redrawTaskList_ = false;
        drawTaskList();
    }
    beginTask();
}

void Exercise::drawTaskList() {
    taskList_ = md_.getRandomList(md_.maxNumberAttempts, rangeMax());
}

void Exercise::openInput() {
    md_.inputAllowed = true;
    answerOpen_ = true;
}

bool Exercise::acceptAnswer() {
    // The first caller closes the gate, so a second answer to the same step gets false.
    if (!answerOpen_) return false;
    answerOpen_ = false;
    md_.inputAllowed = false;
    board().removeListenerButterfly();
    return true;
}

void Exercise::attemptCompleted() {
    board().removeListenerButterfly();
    answerOpen_ = false;
    board().showSpots();
    // Comes last because it may call finishAttempt directly, which restarts the scene.
    successAnimation();
}

void Exercise::finishAttempt() {
    if (md_.numberAttempts < md_.maxNumberAttempts)
        game_.app.scenes->restartScene();
    else
        board().levelCompleted();
}

void Exercise::finishAttemptAfter(int ms) {
    // The id is kept so that hide can stop the timer if the scene is left first.
    timerList_.push_back(game_.app.startTimer(ms, [this] { finishAttempt(); }));
}

void Exercise::wrongAnswer() {
    redrawTaskList_ = true;
    board().showRedSpots();
    // The red step closes input for its 1500 ms; closing the guide dialog meanwhile must not
    // let an answer in early, so the exercise's own gate waits for the step too.
    if (!answerOpen_) return;
    answerOpen_ = false;
    timerList_.push_back(game_.app.startTimer(kRedStepMs, [this] { answerOpen_ = true; }));
}

void Exercise::onNumberKey(const ButtonEvent& event) {
    if (event.phase != TouchPhase::Ended) return;
    // The strap keys pass the same gates, so the board cannot be slid by hand while it moves or
    // while no answer is awaited.
    if (board().moving || !md_.inputAllowed || md_.buttyOnScreen || !answerOpen_) return;
    if (event.id == "strap_up" || event.id == "strap_down") {
        if (boardHalf())
            board().moveNumBoard(std::nullopt, "10");
        else
            board().moveNumBoard();
        return;
    }
    const std::optional<int> key = event.number();
    const std::optional<int> answer = expectedAnswer();
    // A key without a number, or a step that expects none, is ignored and does not count as a
    // mistake.
    if (!key || !answer) return;
    if (*key != *answer) return wrongAnswer();
    // A right key before the last step leaves the answer gate open; only the last one closes it
    // through acceptAnswer.
    if (!isLastStep()) return nextStep();
    if (acceptAnswer()) attemptCompleted();
}

void Exercise::hide(const SceneEvent& event) {
    md_.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    // These timers call back into this exercise, so none may fire once the scene is hidden.
    for (auto it = timerList_.rbegin(); it != timerList_.rend(); ++it) game_.app.stopTimer(*it);
    timerList_.clear();
    board().removeListenerButterfly();
    unsubscribeHandlers();
    game_.app.tweens.stopAll();
    md_.fadeOutSound();
}

void Exercise::destroy(const SceneEvent&) {
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
    // Runs after closeLevel, so the exercise still holds its nodes while the level is being
    // closed.
    releaseOwn();
    md_.disposeAllSounds(soundTable_);
}

}  // namespace numbolo
