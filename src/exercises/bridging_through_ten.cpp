// SPDX-License-Identifier: GPL-3.0-or-later
// "Bridging through 10", the exercise with the frog on the line from 0 to 20.
#include "exercises/bridging_through_ten.h"

#include <cmath>

#include "core/game.h"
#include "core/guide.h"
#include "exercises/equation_pieces.h"
#include "platform/numbered.h"

namespace numbolo {

namespace {

// Runs one task in three answers: the part that reaches 10, the rest, and the result. beginTask
// draws the numbers, writes both panel lines with the asked places hidden, and opens the input
// once the frog has its start number. step_ ties the parts together: expectedAnswer reads it,
// nextStep starts the matching jump with the input closed, and arcEnded advances it when the jump
// is over and moves the answer box on. The third answer has no jump and leads to successAnimation.
// The fixed settings of the number line come first.
NumberLineValues frogLine() {
    NumberLineValues v;
    v.lastPoint = 20;
    v.pointZeroX = 96;
    v.animalName = "frog";
    v.animalLayer = "number_line";
    v.hatWithAnimal = false;
    v.fadeInMs = 600;
    v.riseMs = 400;
    v.frogOnRise = true;
    v.landingOffset = 25;
    v.traceWidth = 4;
    v.traceInLine = true;
    return v;
}

}  // namespace

BridgingThroughTen::BridgingThroughTen(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 950,
                                    .usesNumberBoard = true,
                                    .boardOverGuide = true,
                                    .sounds = {{"jumpSound", "sounds/jump"},
                                               {"frogSound", "sounds/frog"}}}),
      line_(game.app, game.mydata, frogLine()) {
    // The line keeps a pointer to the sound table and a callback on this object; as a member it is
    // destroyed before the base class that holds the table.
    line_.setSounds(&soundTable_);
    line_.onArcEnd([this] { arcEnded(); });
}

// Every task crosses 10. Addition: v = 2 gives target 12, b is drawn from 3..9, and b = 5 gives a
// = 7, first = 3, second = 2, so 7 + 3 + 2 = 12. Subtraction: v = 5 gives target 6, a is drawn
// from 11..15, and a = 13 gives b = 7, first = 3, second = 4, so 13 - 3 - 4 = 6.
BridgingThroughTen::Task BridgingThroughTen::makeTask(int v, int level, int attempt,
                                                      const std::function<int(int, int)>& draw) {
    Task k;
    // Level 1 adds and level 2 subtracts; from level 3 on even attempts add and odd ones subtract.
    k.addition = level == 1 || (level >= 3 && attempt % 2 == 0);
    if (k.addition) {
        k.target = v + 10;
        // The lower bound target - 9 keeps a at 9 or less and the upper bound keeps b at 9 or
        // less, so both are single digits.
        k.a = k.target - draw(k.target - 9, 9);
        k.b = k.target - k.a;
        k.first = 10 - k.a;
    } else {
        k.target = v + 1;
        // The upper bound target + 9 keeps b at 9 or less, and the lower bound 11 makes the task
        // start above 10.
        k.a = draw(11, k.target + 9);
        k.b = k.a - k.target;
        k.first = k.a - 10;
    }
    k.second = std::abs(k.b - k.first);
    return k;
}

void BridgingThroughTen::forgetNodes() {
    line_.forget();
    panel_.reset(), answerBox_.reset();
    for (NodeRef& t : line1_) t.reset();
    for (NodeRef& t : line2_) t.reset();
    for (NodeRef& f : frames_) f.reset();
    // buildPanel appends to this vector, so it has to be empty before the next setup.
    arrows_.clear();
    places2_.clear();
    step_ = 1;
}

void BridgingThroughTen::setupExercise(const NodePtr& root) {
    line_.layout(game_.loader, *level_, root);
    centreDisplay(*level_, md_.sHW);
    for (auto [name, angle] : {std::pair{"arrow1", 50.f}, std::pair{"arrow2", 130.f}})
        if (LevelObjectPtr arrow = findLayerObject(*level_, "calculation", name);
            arrow && arrow->view) {
            arrow->view->rotation = angle;
            // Hidden until buildPanel has moved the arrows into the panel; without a panel they
            // stay hidden.
            arrow->view->isVisible = false;
        }
    buildPanel();
}

void BridgingThroughTen::buildPanel() {
    NodePtr panel = makePanelAtDisplay(*level_);
    if (!panel) return;
    // Half the distance between the two lines: an eighth of the display's scaled height, or 42
    // when there is no display.
    float d = 42;
    if (LevelObjectPtr display = findLayerObject(*level_, "calculation", "display");
        display && display->view)
        d = display->view->height * std::fabs(display->view->yScale) / 8;

    place_ = placeWidth(md_.fontName, kTextSize, kTextSize, 18);
    NodePtr g1 = makeGroup(panel);
    frames_[0] = makeNumberFrame(g1, 4 * kTextStep, 0, place_, kTextStep);
    for (int i = 0; i < 5; ++i)
        line1_[size_t(i)] = makeBlackText(g1, "", kTextStep * float(i), 0, md_.fontName, kTextSize);
    NodePtr g2 = makeGroup(panel);
    size_t f = 1;
    for (int i : {kFirst, kSecond, kTarget2})
        frames_[f++] = makeNumberFrame(g2, kTextStep * float(i), 0, place_, kTextStep);
    NodePtr box = makeAnswerBox(g2, 0, 0, place_, kTextStep);
    for (int i = 0; i < 7; ++i)
        line2_[size_t(i)] = makeBlackText(g2, "", kTextStep * float(i), 0, md_.fontName, kTextSize);
    g1->y -= d, g2->y += d;  // each line is laid out centred on x 0 for every task
    // The frog never stands over the task's second line.
    if (NodePtr last = line2_[0].lock()) line_.keepAnimalBelow(panel->y + g2->y + last->height / 2);
    for (const char* name : {"arrow1", "arrow2"})
        if (LevelObjectPtr arrow = findLayerObject(*level_, "calculation", name);
            arrow && arrow->view) {
            g1->insert(arrow->view);
            arrows_.push_back(arrow->view);
            arrow->view->isVisible = true;
        }

    // Both references must be set before layoutLines, which ends by putting the answer box in
    // place through answerBox_.
    panel_ = panel, answerBox_ = box;
    layoutLines();
}

// Lays both lines out from their texts' widths; the frames follow their places and the arrows
// fork from b down to the two parts.
void BridgingThroughTen::layoutLines() {
    // The framed places get the fixed width place_, so a hidden number does not betray its length
    // by the size of its gap.
    const std::vector<float> line1 = layoutRow(lockAll(line1_), {0, 0, 0, 0, place_}, kGap);
    places2_ = layoutRow(lockAll(line2_), {0, 0, place_, 0, place_, 0, place_}, kGap);
    const float framed[4] = {line1[4], places2_[kFirst], places2_[kSecond], places2_[kTarget2]};
    for (size_t i = 0; i < 4; ++i)
        if (NodePtr frame = frames_[i].lock()) frame->x = framed[i];
    NodePtr b = text(1, 2);
    const float dx[2] = {20, -20};
    for (size_t i = 0; i < arrows_.size() && b; ++i)
        if (NodePtr arrow = arrows_[i].lock()) arrow->x = line1[2] + dx[i], arrow->y = b->y + 40;
    boxOnto(kFirst);
}

void BridgingThroughTen::boxOnto(int i) {
    NodePtr box = answerBox();
    NodePtr t = line2_[size_t(i)].lock();
    if (!box || !t) return;
    // Box and texts sit in the same group, so a column centre can be used as it is; the text's own
    // x serves until a layout exists.
    box->x = size_t(i) < places2_.size() ? places2_[size_t(i)] : t->x;
    box->y = t->y;
}

void BridgingThroughTen::revealText(int lineNo, int i) {
    if (NodePtr t = text(lineNo, i)) t->isVisible = true;
}

void BridgingThroughTen::drawTaskList() {
    // makeTask needs v in 1..8: 9 would give target 19 and an addition draw from 10..9, an empty
    // range.
    taskList_ = md_.getRandomList(md_.maxNumberAttempts, 8);
}

void BridgingThroughTen::beginTask() {
    step_ = 1;
    line_.clearTrace();
    line_.resetAnimal();
    task_ = makeTask(currentTask(), storedLevel(), md_.numberAttempts,
                     [this](int lo, int hi) { return game_.app.random.randomInt(lo, hi); });

    const std::string op = task_.op(), a = std::to_string(task_.a),
                      target = std::to_string(task_.target);
    const std::string row1[5] = {a, op, std::to_string(task_.b), "=", target};
    const std::string row2[7] = {
        a, op, std::to_string(task_.first), op, std::to_string(task_.second), "=", target};
    // The hidden numbers are written now as well, so that revealing one later only has to make it
    // visible.
    for (int i = 0; i < 5; ++i)
        if (NodePtr t = text(1, i)) setText(t, row1[i]), t->isVisible = i != 4;
    for (int i = 0; i < 7; ++i)
        if (NodePtr t = text(2, i))
            setText(t, row2[i]), t->isVisible = i != kFirst && i != kSecond && i != kTarget2;
    // Must follow the new texts, as the columns depend on their widths.
    layoutLines();
    if (NodePtr panel = panel_.lock()) {
        panel->xScale = panel->yScale = 0.01f;
        TweenParams grow;
        grow.duration = 1000;
        grow.xScale = grow.yScale = 1;
        game_.app.animateTo(panel, grow);
        panel->isVisible = true;
    }
    boxOnto(kFirst);

    // The input opens from the hop's callback, not here, so no answer is taken before the frog is
    // in place.
    line_.openingHop(task_.a, [this] { openInput(); });
    board().moveNumBoard("up", "10");
    // Shows the half that holds the start number: a is at most 9 in an addition and at least 11 in
    // a subtraction, never 10.
    line_.scroll(task_.a > 10, 400);
}

std::optional<int> BridgingThroughTen::expectedAnswer() const {
    if (step_ == 1) return task_.first;
    if (step_ == 2) return task_.second;
    return task_.target;
}

// step_ stays as it is here; arcEnded needs the old value to know which jump has ended.
void BridgingThroughTen::nextStep() {
    md_.inputAllowed = false;
    answerOpen_ = false;  // opens again when the jump (and the slide) are over
    if (step_ == 1) {
        line_.arcJump(10, numbered(task_.op(), task_.first));
        revealText(2, kFirst);
    } else {
        line_.arcJump(task_.target, numbered(task_.op(), task_.second));
        revealText(2, kSecond);
    }
}

void BridgingThroughTen::arcEnded() {
    if (step_ == 1) {
        // Advanced while the input is still closed, so the next key is already checked against the
        // second part.
        step_ = 2;
        timerList_.push_back(game_.app.startTimer(kPauseBeforeSlideMs, [this] {
            // The opposite test to the one in beginTask slides to the other half: 7 + 5 goes on to
            // 11..20, 13 - 6 back to 0..10.
            line_.scroll(task_.a <= 10, 0, [this] {
                boxOnto(kSecond);
                line_.clearTrace();
                openInput();
            });
        }));
    } else {
        step_ = 3;
        boxOnto(kTarget2);
        // Comes after step_ = 3, because boardHalf reads the step and the result of an addition is
        // above 10.
        board().moveNumBoard("up", "10");  // the other half: keys 11..20 show too
        openInput();
    }
}

void BridgingThroughTen::successAnimation() {
    md_.inputAllowed = false;
    if (NodePtr frog = line_.animal()) frog->playSprite();
    revealText(1, 4), revealText(2, kTarget2);
    boxOnto(kTarget2);
    board().moveNumBoard("down");
    line_.closingFades(panel_.lock());
    // The last attempt waits kAwardMs instead of the longer kNextAttemptMs.
    finishAttemptAfter(md_.numberAttempts < md_.maxNumberAttempts ? kNextAttemptMs : kAwardMs);
}

}  // namespace numbolo
