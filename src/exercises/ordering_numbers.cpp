// SPDX-License-Identifier: GPL-3.0-or-later
// "Ordering Numbers", the exercise with the four seals.
#include "exercises/ordering_numbers.h"

#include <algorithm>

#include "core/game.h"
#include "core/guide.h"
#include "platform/numbered.h"

namespace numbolo {

namespace {

// Where the balls sit on the seals' noses when the level lacks its slot markers.
constexpr Point kDefaultSlots[OrderingNumbers::kBalls] = {
    {84, 338}, {446, 224}, {754, 122}, {1116, 330}};

std::string nameWith(const char* stem, int i) {
    return stem + std::to_string(i);
}

}  // namespace

OrderingNumbers::OrderingNumbers(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 950,
                                    .usesNumberBoard = false,
                                    .sounds = {{"touchSound", "sounds/sealion"}}}) {}

// Walks the target slots and looks up where each one's number sits now; a number already in place
// needs no roll. A path is named with its lower slot first, so one path serves both ways and the
// direction tells them apart. With 7, 2, 9, 4 on the slots and the order 2, 4, 7, 9, ball 2 takes
// b1_2 back, ball 4 b2_4 back, ball 1 b1_3 forward and ball 3 b3_4 forward.
std::vector<OrderingNumbers::Roll> OrderingNumbers::rollPlan(const std::array<int, kBalls>& onSlots,
                                                             const std::array<int, kBalls>& order) {
    std::vector<Roll> rolls;
    for (int i = 1; i <= kBalls; ++i) {
        // The search stops at the first match, so the numbers on the slots must differ.
        const auto it = std::find(onSlots.begin(), onSlots.end(), order[size_t(i - 1)]);
        if (it == onSlots.end()) continue;
        const int j = int(it - onSlots.begin()) + 1;
        if (j == i) continue;
        const int low = std::min(i, j), high = std::max(i, j);
        rolls.push_back(Roll{.ball = j,
                             .slot = i,
                             .path = numbered(numbered("b", low) + "_", high),
                             .direction = i < j ? -1 : 1});
    }
    return rolls;
}

// Emptying balls_ also drops their touch subscriptions. The order mode and numbers preset for the
// next drop are kept.
void OrderingNumbers::forgetNodes() {
    balls_ = {};
    heads_ = {};
    orderedCount_ = rollCount_ = rollsEnded_ = fadesEnded_ = 0;
    frameListener_.reset(), pathListener_.reset();
}

void OrderingNumbers::setupExercise(const NodePtr&) {
    // Level 1 keeps this mode, level 2 overrides it in beginTask(), and from level 3 on
    // finishOrdering() flips it after each attempt.
    orderMode_ = OrderMode::Low;
    for (int i = 1; i <= kBalls; ++i) {
        const size_t k = size_t(i - 1);
        if (auto head = findLayerObject(*level_, "seal", nameWith("seal_head", i)))
            heads_[k].node = head->view;
        slots_[k] = kDefaultSlots[k];
        if (auto marker = findLayerObject(*level_, "balls", nameWith("ball_green", i));
            marker && marker->view)
            slots_[k] = {marker->view->x, marker->view->y};
    }
    for (int i = 1; i <= kBalls; ++i) {
        ObjectDescription b;
        b.objType = "LevelImage";
        b.name = nameWith("ball", i);
        b.assetName = "ball_seal.png";
        b.x = slotX(i), b.y = slotY(i);
        b.width = b.height = kBallSize;
        b.isVisible = false;
        balls_[size_t(i - 1)].object = game_.loader.addLevelObject(*level_, "balls", b);

        ObjectDescription t;
        t.objType = "LevelText";
        t.name = nameWith("text", i);
        t.x = slotX(i), t.y = slotY(i);
        t.textProps.font = md_.fontName;
        t.textProps.size = 80;
        t.styleProps.strokeColorR = t.styleProps.strokeColorG = t.styleProps.strokeColorB = 0;
        t.styleProps.strokeColorA = 1;
        t.isVisible = false;
        balls_[size_t(i - 1)].label = game_.loader.addLevelObject(*level_, "balls", t);
    }
}

void OrderingNumbers::beginTask() {
    if (storedLevel() == 2) orderMode_ = OrderMode::High;
    rollsEnded_ = 0;
    rollCount_ = 0;
    dropBalls();
    // Sorting must follow dropBalls(), which reads ballNumbers_ as the numbers on slots 1 to 4 and
    // copies them into the balls. From here on the array holds the order to be touched instead.
    if (orderMode_ == OrderMode::Low)
        std::sort(ballNumbers_.begin(), ballNumbers_.end());
    else
        std::sort(ballNumbers_.begin(), ballNumbers_.end(), std::greater<>());
    openInput();
}

void OrderingNumbers::dropBalls() {
    if (nextNumbers_) {
        ballNumbers_ = *nextNumbers_;
        nextNumbers_.reset();
    } else {
        const std::vector<int> drawn = md_.getRandomList(kBalls, rangeMax());
        // If the draw is too short, the slots left over take their own index as number.
        for (int i = 1; i <= kBalls; ++i)
            ballNumbers_[size_t(i - 1)] = i <= int(drawn.size()) ? drawn[size_t(i - 1)] : i;
    }

    // Half a ball above the top edge, so the ball starts just out of sight.
    const float startY = md_.topY - kBallSize / 2;
    for (int i = 1; i <= kBalls; ++i) {
        Ball& b = balls_[size_t(i - 1)];
        b.number = ballNumbers_[size_t(i - 1)];
        b.touched = false;
        b.landed = false;
        b.bobReady = false;
        heads_[size_t(i - 1)].rockReady = true;
        if (!b.object || !b.object->view || !b.label || !b.label->view) continue;
        NodePtr ball = b.object->view;
        NodePtr label = b.label->view;
        ball->x = label->x = slotX(i);
        ball->y = label->y = startY;
        ball->isVisible = label->isVisible = true;
        setText(label, std::to_string(b.number));
        ball->selectSequence("SeqGreen");

        // A new group starts without the offset and the faded alpha that the last attempt left on
        // the old one.
        NodePtr group = makeGroup(view);
        group->insert(ball);
        group->insert(label);
        // The last attempt's group is empty now that its ball and label have moved.
        if (NodePtr old = b.group.lock()) old->removeFromParent();
        b.group = group;

        TweenParams drop;
        drop.duration = kDropMs;
        drop.relative = true;
        // Only the group moves; the ball inside it keeps startY. With a slot at y 338 and topY 0,
        // startY is -75.5 and the group travels 413.5. landBall() then turns this offset into the
        // ball's own position.
        drop.y = slotY(i) - startY;
        drop.onComplete = [this, i] { landBall(i); };
        game_.app.animateTo(group, drop);
    }

    // The first ball of the order is marked while it is still falling.
    const auto extreme = orderMode_ == OrderMode::Low
                             ? std::min_element(ballNumbers_.begin(), ballNumbers_.end())
                             : std::max_element(ballNumbers_.begin(), ballNumbers_.end());
    // The offset is also the ball's index, because ballNumbers_ is still in slot order here.
    Ball& first = balls_[size_t(extreme - ballNumbers_.begin())];
    first.touched = true;
    if (first.object && first.object->view) first.object->view->selectSequence("SeqDarkGreen");
    // The marked ball counts as the first of the order, so the child has three balls left to
    // touch, and orderedCount_ is the index of the next number in the sorted array.
    orderedCount_ = 1;
}

void OrderingNumbers::landBall(int i) {
    Ball& b = balls_[size_t(i - 1)];
    b.landed = true;
    // Bobbing waits for the landing, since its relative moves would otherwise mix with the drop of
    // the same group.
    b.bobReady = true;
    if (!b.object || !b.object->view) return;
    NodePtr ball = b.object->view;
    // A listener still attached from an earlier drop is kept, so a touch is not handled twice.
    if (!b.touch)
        b.touch = listenTouch(ball, [this, i](const TouchEvent& e) { return touchBall(i, e); });
    // The slot position passes from the group to the ball and label, and the group goes back to 0.
    // Nothing shifts on screen, and the rolls, which move ball and label themselves, start from
    // slot coordinates.
    ball->x = slotX(i), ball->y = slotY(i);
    if (b.label && b.label->view) b.label->view->x = slotX(i), b.label->view->y = slotY(i);
    if (NodePtr group = b.group.lock()) group->x = 0, group->y = 0;
}

bool OrderingNumbers::touchBall(int i, const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    if (orderedCount_ >= kBalls || !answerOpen_ || !md_.inputAllowed || md_.buttyOnScreen)
        return true;
    Ball& b = balls_[size_t(i - 1)];
    if (b.touched) return true;
    // With the sorted numbers 2, 4, 7, 9 and 2 already marked, orderedCount_ is 1 and only the
    // ball with 4 passes.
    if (b.number != ballNumbers_[size_t(orderedCount_)]) {
        board().showRedSpots();  // the marks stay; the child goes on from the same place
        return true;
    }
    md_.playSound(soundTable_["touchSound"]);
    ++orderedCount_;
    b.touched = true;
    if (b.object && b.object->view) b.object->view->selectSequence("SeqDarkGreen");
    if (orderedCount_ == kBalls && acceptAnswer()) attemptCompleted();
    return true;
}

void OrderingNumbers::successAnimation() {
    rollIntoOrder();
    // If the balls already sit in order, no path will end to trigger the next step, so the timer
    // starts here.
    if (rollCount_ == 0)
        timerList_.push_back(game_.app.startTimer(kPauseAfterRollMs, [this] { finishOrdering(); }));
}

void OrderingNumbers::rollIntoOrder() {
    rollCount_ = 0;
    std::array<int, kBalls> onSlots{};
    for (int i = 1; i <= kBalls; ++i) onSlots[size_t(i - 1)] = balls_[size_t(i - 1)].number;
    for (const Roll& roll : rollPlan(onSlots, ballNumbers_)) {
        Ball& b = balls_[size_t(roll.ball - 1)];
        if (!b.object || !b.label) continue;
        const PathRunSettings run{.delay = 0, .direction = roll.direction};
        game_.loader.followLevelPath(*level_, b.object, roll.path, run);
        game_.loader.followLevelPath(*level_, b.label, roll.path, run);
        if (b.object->view) b.object->view->raise();
        // The label is raised after its ball so that it stays in front of it.
        if (b.label->view) b.label->view->raise();
        // Ball and label each report the end of their path, so a roll counts twice: four rolls
        // make 8.
        rollCount_ += 2;
    }
}

void OrderingNumbers::pathFinished(const LevelObjectPtr& follower) {
    const bool mine = std::any_of(balls_.begin(), balls_.end(), [&](const Ball& b) {
        // The null check matters: a ball without an object would otherwise match a null follower.
        return follower && (b.object == follower || b.label == follower);
    });
    if (!mine || rollCount_ == 0) return;
    // Equality holds just once, at the last follower, so a single timer is started.
    if (++rollsEnded_ == rollCount_)
        timerList_.push_back(game_.app.startTimer(kPauseAfterRollMs, [this] { finishOrdering(); }));
}

void OrderingNumbers::finishOrdering() {
    // The flip takes effect in the next beginTask(), so from level 3 on the first attempt is
    // ascending and the second descending.
    if (storedLevel() >= 3)
        orderMode_ = orderMode_ == OrderMode::Low ? OrderMode::High : OrderMode::Low;
    if (md_.numberAttempts >= md_.maxNumberAttempts) {
        board().levelCompleted();
        return;
    }
    fadesEnded_ = 0;
    std::vector<NodePtr> groups;
    for (const Ball& b : balls_)
        if (NodePtr g = b.group.lock()) groups.push_back(g);
    // Without a group no fade would end, and the next attempt would never be scheduled.
    if (groups.empty()) return finishAttemptAfter(kPauseAfterFadeMs);
    const int fades = int(groups.size());
    for (const NodePtr& g : groups) {
        TweenParams fade;
        fade.duration = kFadeMs;
        fade.alpha = 0;
        fade.onComplete = [this, fades] {
            // Each fade reports here, but only the last one moves on to the next attempt.
            if (++fadesEnded_ == fades) finishAttemptAfter(kPauseAfterFadeMs);
        };
        game_.app.animateTo(g, fade);
    }
}

// Swings the head to 2 degrees and then to -2, clearing rockReady until both halves are done. The
// callbacks hold the node weakly and stop if it is gone; the raw pointer is into the fixed heads_
// array, so it holds as long as the exercise lives.
void OrderingNumbers::rockHead(Head& head) {
    NodePtr node = head.node.lock();
    if (!node) return;
    head.rockReady = false;
    const NodeRef ref = head.node;
    Head* h = &head;
    TweenParams there;
    there.duration = kRockHalfMs;
    there.rotation = 2;
    there.onComplete = [this, ref, h] {
        NodePtr n = ref.lock();
        if (!n) return;
        TweenParams back;
        back.duration = kRockHalfMs;
        back.rotation = -2;
        back.onComplete = [h] { h->rockReady = true; };
        game_.app.animateTo(n, back);
    };
    game_.app.animateTo(node, there);
}

void OrderingNumbers::bobGroup(Ball& ball) {
    NodePtr group = ball.group.lock();
    if (!group) return;
    ball.bobReady = false;
    const NodeRef ref = ball.group;
    Ball* b = &ball;
    TweenParams down;
    down.duration = kRockHalfMs;
    down.relative = true;
    down.x = -3, down.y = 2;
    down.onComplete = [this, ref, b] {
        NodePtr g = ref.lock();
        if (!g) return;
        TweenParams up;
        up.duration = kRockHalfMs;
        up.relative = true;
        // The exact reverse of the first half, so the group does not drift however often it bobs.
        up.x = 3, up.y = -2;
        up.onComplete = [b] { b->bobReady = true; };
        game_.app.animateTo(g, up);
    };
    game_.app.animateTo(group, down);
}

// Runs on every frame; the ready flags keep a new swing or bob from starting before the last one
// has ended.
void OrderingNumbers::rockAndBob() {
    for (size_t k = 0; k < size_t(kBalls); ++k) {
        if (heads_[k].rockReady) rockHead(heads_[k]);
        if (balls_[k].bobReady) bobGroup(balls_[k]);
    }
}

void OrderingNumbers::subscribeHandlers() {
    frameListener_ = game_.app.events.listenFrame([this](double) { rockAndBob(); });
    pathListener_ = game_.loader.listenPathFinished(
        [this](const LevelObjectPtr& follower) { pathFinished(follower); });
}

void OrderingNumbers::unsubscribeHandlers() {
    frameListener_.reset(), pathListener_.reset();
    for (Ball& b : balls_) {
        // A roll cut short by leaving must not go on under the next attempt.
        if (b.object) b.object->pathPaused = true;
        if (b.label) b.label->pathPaused = true;
        // landBall() attaches the listener again after the next drop.
        b.touch.reset();
    }
}

}  // namespace numbolo
