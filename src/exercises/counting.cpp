// SPDX-License-Identifier: GPL-3.0-or-later
// "Counting", the exercise with the two jugglers.
#include "exercises/counting.h"

#include "core/game.h"
#include "core/guide.h"

namespace numbolo {

namespace {

// Runs one juggling attempt from launch to exit. beginTask puts the attempt's balls on three level
// paths, chosen by ball number mod 3, and gives each a launch timer; launchBall then shows a ball,
// releases it and swings the matching arm. A frame listener runs stopTest until the watched ball
// reaches kStopX, which pauses the balls, raises the board and opens input. After the right answer
// successAnimation lets the balls fly on, and pathFinished ends the attempt once all their paths
// have ended.
struct Swing {
    const char* path;
    int direction;
    float to, back;  // the arm's rotation at the top of the swing and at rest
};

// Ball i by i mod 3: 1 the high arc from the right, 2 the flat arc, 0 the low curve.
const Swing& swingOf(int i) {
    static const Swing kSwings[3] = {
        {"straight", 1, 0, 15},
        {"up", -1, 15, 0},
        {"down", 1, 15, 30},
    };
    return kSwings[i % 3];
}

}  // namespace

Counting::Counting(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 950,
                                    .usesNumberBoard = true,
                                    .sounds = {{"touchSound", "sounds/plop"}}}) {}

// Balls 1, 4, 7 and so on take the high arc, so k-th on it is ball 3k - 2. An even count is raised
// by one to give it a middle, which picks the later of the two middle balls. For n = 10, m is 4,
// raised to 5, the middle is the third, and the result is ball 7.
int Counting::watchBall(int n) {
    int m = (n + 2) / 3;  // the balls on the high arc
    if (m % 2 == 0) ++m;
    return 3 * ((m + 1) / 2) - 2;
}

const char* Counting::pathOf(int i) {
    return swingOf(i).path;
}

void Counting::forgetNodes() {
    leftLeftArm_.reset(), leftRightArm_.reset(), rightRightArm_.reset();
    // This drops the launch timer ids without stopping the timers, and ballCount_ goes to 0 below,
    // so unsubscribeHandlers has to run before this.
    balls_ = {};
    labels_.clear();
    ballCount_ = 0;
    ballsFrozen_ = false;
}

void Counting::setupExercise(const NodePtr&) {
    auto arm = [this](const char* layer, const char* name) -> NodeRef {
        auto object = findLayerObject(*level_, layer, name);
        return object ? NodeRef(object->view) : NodeRef();
    };
    leftRightArm_ = arm("arms_front", "left_right_arm");
    leftLeftArm_ = arm("juggler", "left_left_arm");
    rightRightArm_ = arm("juggler", "right_right_arm");

    // All kBalls balls are made once per opened level and stay hidden; an attempt uses the first
    // ballCount_ of them, which covers the largest range, 20.
    for (int i = 1; i <= kBalls; ++i) {
        ObjectDescription d;
        d.objType = "LevelImage";
        d.name = "ball" + std::to_string(i);
        d.assetName = "ball_pink.png";
        d.x = 2000, d.y = 380;
        d.width = 80, d.height = 80;
        d.isVisible = false;
        balls_[size_t(i - 1)].object = game_.loader.addLevelObject(*level_, "balls", d);
    }
}

void Counting::beginTask() {
    board().moving = false;
    ballsFrozen_ = false;
    pathsEnded_ = 0;
    tickCount_ = 0;
    labels_.clear();

    ballCount_ = currentTask();
    for (int i = 1; i <= ballCount_; ++i) {
        Ball& b = balls_[size_t(i - 1)];
        b.isTouched = false;
        b.launched = b.stepped = false;
        if (!b.object || !b.object->view) continue;
        const Swing& s = swingOf(i);
        // The balls outlive an attempt, so each one is put on its path afresh here.
        game_.loader.followLevelPath(*level_, b.object, s.path, {0, s.direction});
        b.object->pathPaused = true;  // waits at the start until its launch
        // Launches are staggered: ball 1 leaves after 70 ms and ball 20 after 1400 ms.
        b.launchTimer = game_.app.startTimer(i * kLaunchStepMs, [this, i] { launchBall(i); });
        b.touch =
            listenTouch(b.object->view, [this, i](const TouchEvent& e) { return touchBall(i, e); });
        if (b.object->view->sprite) b.object->view->selectSequence("SeqPink");
    }
}

// The arm turns to s.to and, when that tween completes, back to s.back, 200 ms in all. The same
// arm serves every third ball, 3 * 70 = 210 ms apart, so one swing fits in before the next; longer
// swings or shorter launch steps would make them overlap.
void Counting::swingArm(int i) {
    const Swing& s = swingOf(i);
    const NodeRef& ref = i % 3 == 1 ? rightRightArm_ : i % 3 == 2 ? leftLeftArm_ : leftRightArm_;
    NodePtr armNode = ref.lock();
    if (!armNode) return;
    TweenParams back;
    back.duration = kSwingHalfMs;
    back.rotation = s.back;
    TweenParams up;
    up.duration = kSwingHalfMs;
    up.rotation = s.to;
    up.onComplete = [this, ref, back] {
        // The weak reference is locked again because the arm may have gone while the first tween
        // ran.
        if (NodePtr n = ref.lock()) game_.app.animateTo(n, back);
    };
    game_.app.animateTo(armNode, up);
}

void Counting::launchBall(int i) {
    Ball& b = balls_[size_t(i - 1)];
    b.launchTimer.reset();
    if (!b.object || !b.object->view) return;
    swingArm(i);
    b.object->view->isVisible = true;
    b.object->pathPaused = false;
    b.launched = true;
    // stopTest compares against this position to tell whether the ball has moved since its launch.
    b.launchX = b.object->view->x, b.launchY = b.object->view->y;
}

void Counting::stopTest() {
    // Runs every frame, but freezes the balls only once per attempt. With 10 balls it watches ball
    // 7, which is launched at 490 ms.
    if (ballsFrozen_ || ballCount_ < 1) return;
    Ball& w = balls_[size_t(watchBall(ballCount_) - 1)];
    if (!w.launched || !w.object || !w.object->view) return;
    const Node& node = *w.object->view;
    // Only its place on this attempt's path counts, not where the last attempt left it.
    if (!w.stepped) w.stepped = node.x != w.launchX || node.y != w.launchY;
    // The watched ball comes from the right, so an x above kStopX means it has not arrived yet.
    if (!w.stepped || node.x > kStopX) return;

    ballsFrozen_ = true;
    for (int i = 1; i <= ballCount_; ++i)
        if (auto& o = balls_[size_t(i - 1)].object) o->pathPaused = true;
    if (numRange() == 1)
        board().moveNumBoard("up", "10");
    else
        board().moveNumBoard("up");
    openInput();
}

bool Counting::touchBall(int i, const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    Ball& b = balls_[size_t(i - 1)];
    // Balls can be ticked only while they hang still and an answer is awaited, and each one only
    // once per attempt.
    if (!md_.inputAllowed || !answerOpen_ || md_.buttyOnScreen || !ballsFrozen_ || b.isTouched)
        return true;
    const int level = storedLevel();
    if (level > 2 || !b.object || !b.object->view) return true;
    md_.playSound(soundTable_["touchSound"]);
    b.object->view->selectSequence("SeqGreen");
    b.isTouched = true;
    // Level 2 only turns the ball green; level 1 also writes the running count on it, in the order
    // of touching and not by ball number. tickCount_ therefore stays 0 at level 2.
    if (level == 1) {
        ++tickCount_;
        NodePtr label = makeText(view, std::to_string(tickCount_), b.object->view->x,
                                 b.object->view->y, md_.fontName, 64);
        label->name = "label" + std::to_string(tickCount_);
        label->text.color = Color{0, 0, 0, 1};
        labels_.push_back(label);
    }
    return true;
}

void Counting::successAnimation() {
    md_.inputAllowed = false;
    if (numRange() == 1)
        board().moveNumBoard("down", "10");
    else
        board().moveNumBoard("down");
    for (const NodeRef& ref : labels_)
        if (NodePtr n = ref.lock()) n->removeFromParent();
    labels_.clear();
    // ballsFrozen_ stays true while the balls fly on: stopTest would otherwise stop them again,
    // and pathFinished counts only while it is set.
    for (int i = 1; i <= ballCount_; ++i)
        if (auto& o = balls_[size_t(i - 1)].object) o->pathPaused = false;
}

void Counting::pathFinished(const LevelObjectPtr& follower) {
    bool mine = false;
    // The loader reports followers in general, so one that is not a ball of this attempt must not
    // add to the count.
    for (int i = 1; i <= ballCount_; ++i) mine = mine || balls_[size_t(i - 1)].object == follower;
    if (!mine || !ballsFrozen_) return;
    if (++pathsEnded_ == ballCount_) finishAttempt();
}

void Counting::subscribeHandlers() {
    frameListener_ = game_.app.events.listenFrame([this](double) { stopTest(); });
    pathListener_ = game_.loader.listenPathFinished(
        [this](const LevelObjectPtr& follower) { pathFinished(follower); });
}

void Counting::unsubscribeHandlers() {
    frameListener_.reset(), pathListener_.reset();
    // ballCount_ still belongs to the attempt that is ending, so this reaches the balls that
    // beginTask set up. A pending launch has to be stopped, or it would show and release a ball
    // after the scene is hidden.
    for (int i = 1; i <= ballCount_; ++i) {
        Ball& b = balls_[size_t(i - 1)];
        if (b.launchTimer) game_.app.stopTimer(*b.launchTimer);
        b.launchTimer.reset();
        if (!b.object) continue;
        b.object->pathPaused = true;
        if (NodePtr& n = b.object->view) n->isVisible = false;
        b.touch.reset();
    }
}

}  // namespace numbolo
