// SPDX-License-Identifier: GPL-3.0-or-later
// "Inverse Operations", the exercise with the rabbit on the line from 0 to 20.
#include "exercises/inverse_operations.h"

#include "core/game.h"
#include "core/guide.h"
#include "exercises/equation_pieces.h"

namespace numbolo {

namespace {

// Runs an attempt as three answers around a rabbit on a number line. beginTask draws the task,
// fills both panel lines, hides the three framed numbers and sends the rabbit to the start number.
// nextStep and arcEnded then share step_: the first answer starts a jump whose end sets it to 2,
// the second sets it straight to 3, and the third starts the jump back, whose end completes the
// attempt. setupExercise has to run before beginTask, which fills and moves the nodes made there.
NumberLineValues rabbitLine() {
    NumberLineValues v;
    v.lastPoint = 20;
    v.pointZeroX = 96;
    v.animalName = "rabbit";
    v.animalLayer = "number_line";
    v.hatWithAnimal = false;
    v.fadeInMs = 600;
    v.riseMs = 400;
    v.frogOnRise = false;
    v.landingOffset = -30;
    v.traceWidth = 0;
    return v;
}

}  // namespace

InverseOperations::InverseOperations(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 950,
                                    .usesNumberBoard = true,
                                    .sounds = {{"jumpSound", "sounds/jump"}}}),
      line_(game.app, game.mydata, rabbitLine()) {
    // The line keeps a pointer to the table and looks a sound up when it plays it, so entries
    // added later are found too.
    line_.setSounds(&soundTable_);
    line_.onArcEnd([this] { arcEnded(); });
}

InverseOperations::Task InverseOperations::makeTask(int t, int level, int attempt, int max,
                                                    const std::function<int(int, int)>& draw) {
    Task k;
    k.b = t;
    // Level 1 adds, level 2 subtracts, and from level 3 on even attempts add and odd ones
    // subtract.
    k.addition = level == 1 || (level >= 3 && attempt % 2 == 0);
    if (k.addition) {
        // The upper bound keeps the result within max: t 3 and max 10 draw a from 0..7. A 0 is
        // drawn again just once, so it becomes rarer but can still come up.
        k.a = draw(0, max - t);
        if (k.a == 0) k.a = draw(0, max - t);
        k.r = k.a + t;
    } else {
        // Starting at t keeps the result from going below 0. An a equal to t gets one second draw,
        // since it makes the result 0.
        k.a = draw(t, max);
        if (k.a == t) k.a = draw(t, max);
        k.r = k.a - t;
    }
    return k;
}

void InverseOperations::forgetNodes() {
    line_.forget();
    panel_.reset(), answerBox_.reset();
    for (NodeRef& t : texts_) t.reset();
    places_.clear();
    step_ = 1;
}

void InverseOperations::setupExercise(const NodePtr& root) {
    line_.layout(game_.loader, *level_, root);
    centreDisplay(*level_, md_.sHW);
    buildPanel();
}

void InverseOperations::buildPanel() {
    NodePtr panel = makePanelAtDisplay(*level_);
    if (!panel) return;
    NodePtr lines = makeGroup(panel);

    // Five pieces to a row: text 7 is column 2 of the second row, at x 93.6 and y 62.4.
    auto at = [](int i) { return Point{kTextStep * float(i % 5), i < 5 ? 0.f : 1.2f * kTextSize}; };
    place_ = placeWidth(md_.fontName, kTextSize, kTextSize, 20);
    size_t f = 0;
    for (int i : {kResult1, kFirst2, kResult2}) {
        const Point p = at(i);
        frames_[f++] = makeNumberFrame(lines, p.x, p.y, place_, kTextStep);
    }
    NodePtr box = makeAnswerBox(lines, 0, 0, place_, kTextStep);
    for (int i = 0; i < 10; ++i) {
        const Point p = at(i);
        texts_[size_t(i)] = makeBlackText(lines, "", p.x, p.y, md_.fontName, kTextSize);
    }
    // The rows are laid out on x 0 for every task; both lines sit centred in height.
    const Bounds b = lines->contentBounds();
    // When the bounds are one row step (62.4) taller than a text, this moves the group up by half
    // of that, 31.2, so the rows lie evenly about its old y.
    lines->y += (text(0)->height - (b.yMax - b.yMin)) / 2;
    // The rabbit never stands over the task's second line.
    if (NodePtr last = text(kFirst2))
        line_.keepAnimalBelow(panel->y + lines->y + last->y + last->height / 2);

    // boxOnto finds the box through answerBox_, so the references are stored before it is called.
    panel_ = panel, answerBox_ = box;
    boxOnto(kResult1);
}

void InverseOperations::boxOnto(int i) {
    NodePtr box = answerBox();
    NodePtr t = text(i);
    if (!box || !t) return;
    // Until beginTask has laid the lines out there are no places, and the text's own x serves.
    box->x = placeOf(i).value_or(t->x);
    box->y = t->y;
}

std::optional<float> InverseOperations::placeOf(int i) const {
    const size_t line = i < 5 ? 0 : 1, piece = size_t(i % 5);
    if (line >= places_.size() || piece >= places_[line].size()) return std::nullopt;
    return places_[line][piece];
}

void InverseOperations::revealText(int i) {
    if (NodePtr t = text(i)) t->isVisible = true;
}

void InverseOperations::turn(float xScale, int ms) {
    NodePtr a = line_.animal();
    if (!a) return;
    TweenParams t;
    t.duration = ms;
    t.xScale = xScale;
    game_.app.animateTo(a, t);
}

void InverseOperations::beginTask() {
    step_ = 1;
    line_.resetAnimal();
    task_ = makeTask(currentTask(), storedLevel(), md_.numberAttempts, rangeMax(),
                     [this](int lo, int hi) { return game_.app.random.randomInt(lo, hi); });

    const std::string a = std::to_string(task_.a), b = std::to_string(task_.b),
                      r = std::to_string(task_.r);
    // For 4 + 3 the rows read "4 + 3 = 7" and "7 - 3 = 4". Hidden texts get their number here too,
    // so revealText only has to show them.
    const std::string row[10] = {a, task_.op(), b, "=", r, r, task_.inverse(), b, "=", a};
    for (int i = 0; i < 10; ++i)
        if (NodePtr t = text(i)) setText(t, row[i]), t->isVisible = true;
    for (int i : {kResult1, kFirst2, kResult2})
        if (NodePtr t = text(i)) t->isVisible = false;
    // Both lines at even gaps with their "=" in line; the framed places (the results and line
    // 2's first number) keep the box's width.
    const std::vector<NodePtr> all = lockAll(texts_);
    places_ = layoutEquation({{all.begin(), all.begin() + 5}, {all.begin() + 5, all.end()}},
                             {{0, 0, 0, 0, place_}, {place_, 0, 0, 0, place_}}, kGap, kEquals);
    size_t f = 0;
    // frames_ was filled in this same order of indices, so f pairs each frame with its text.
    for (int i : {kResult1, kFirst2, kResult2})
        if (NodePtr frame = frames_[f++].lock()) frame->x = placeOf(i).value_or(frame->x);
    if (NodePtr panel = this->panel()) {
        panel->xScale = panel->yScale = 0.01f;
        TweenParams grow;
        grow.duration = 1000;
        grow.xScale = grow.yScale = 1;
        game_.app.animateTo(panel, grow);
        panel->isVisible = true;
    }
    boxOnto(kResult1);

    line_.openingHop(task_.a, [this] { openInput(); });
    if (numRange() == 1)
        board().moveNumBoard("up", "10");
    else
        board().moveNumBoard("up");
    // The delay equals the rabbit's riseMs, so the slide starts as the rise ends and the flight
    // begins.
    line_.scrollToShow(task_.a, task_.r, 400);
}

std::optional<int> InverseOperations::expectedAnswer() const {
    // Steps 1 and 2 both expect r, because the inverse starts with the result of the task.
    return step_ == 3 ? task_.a : task_.r;
}

void InverseOperations::nextStep() {
    NodePtr rabbit = line_.animal();
    if (step_ == 1) {
        md_.inputAllowed = false;
        // step_ stays 1 during the jump; arcEnded needs that to tell this jump from the one back.
        answerOpen_ = false;  // opens again when the rabbit has landed
        const NodePtr target = line_.point(task_.r);
        turn(rabbit && target && target->x < rabbit->x ? -1.f : 1.f, 500);
        line_.arcJump(task_.r);
        line_.scrollToShow(task_.r, task_.a, 0);
        revealText(kResult1);
    } else if (step_ == 2) {
        // Turns to the opposite of the side the rabbit faces now, towards its start number.
        turn(rabbit && rabbit->xScale == -1 ? 1.f : -1.f, 400);
        revealText(kFirst2);
        boxOnto(kResult2);
        step_ = 3;
    } else if (acceptAnswer()) {
        line_.arcJump(task_.a);
        line_.scrollToShow(task_.a, task_.r, 0);
        revealText(kResult2);
    }
}

void InverseOperations::arcEnded() {
    if (step_ == 1) {
        boxOnto(kFirst2);
        step_ = 2;
        openInput();
    } else {
        attemptCompleted();
    }
}

void InverseOperations::successAnimation() {
    md_.inputAllowed = false;
    revealText(kResult1), revealText(kResult2);
    if (numRange() == 1)
        board().moveNumBoard("down", "10");
    else
        board().moveNumBoard("down");
    line_.closingFades(panel());
    // The shorter wait after the last attempt, 2500 ms, is just the 1000 ms delay plus the 1500 ms
    // fade of closingFades.
    finishAttemptAfter(md_.numberAttempts < md_.maxNumberAttempts ? kNextAttemptMs : kAwardMs);
}

}  // namespace numbolo
