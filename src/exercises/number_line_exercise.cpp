// SPDX-License-Identifier: GPL-3.0-or-later
// "Number Line", the exercise with the frog on the line from 0 to 10.
#include "exercises/number_line_exercise.h"

#include "core/game.h"
#include "core/guide.h"
#include "exercises/equation_pieces.h"
#include "platform/numbered.h"

namespace numbolo {

namespace {

// Runs each attempt as two taps on the points of a number line. A task number becomes an equation,
// which is shown with its result hidden while the points 0 to 10 listen for touches. As long as
// the animal is at home a tap is judged against the first number, afterwards against the result. A
// right first tap starts a hop whose callback opens the result's place; a right second tap starts
// the arc whose end completes the attempt.
NumberLineValues frogLine() {
    NumberLineValues v;
    v.lastPoint = 10;
    v.pointZeroX = 86;
    v.animalName = "frog";
    v.animalLayer = "frog";
    v.hatWithAnimal = true;
    v.fadeInMs = 800;
    v.riseMs = 300;
    v.frogOnRise = true;
    v.landingOffset = 25;
    v.traceWidth = 3;
    v.traceInLine = false;
    return v;
}

}  // namespace

NumberLineExercise::NumberLineExercise(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 950,
                                    .usesNumberBoard = false,
                                    .sounds = {{"jumpSound", "sounds/jump"},
                                               {"frogSound", "sounds/frog"}}}),
      line_(game.app, game.mydata, frogLine()) {
    line_.setSounds(&soundTable_);
    // The end of the arc completes the attempt, not the right tap, so the jump is finished before
    // the closing starts.
    line_.onArcEnd([this] { attemptCompleted(); });
}

// For t from 0 to 10 the ranges keep a and r within 0 to 10. Level 2 always subtracts; from level
// 3 on even attempts add and odd ones subtract. With t = 3 an addition draws a from 0 to 7, so 4
// gives 4 + 3 = 7; a subtraction draws it from 3 to 10, so 9 gives 9 - 3 = 6.
NumberLineExercise::Task NumberLineExercise::makeTask(int t, int level, int attempt,
                                                      const std::function<int(int, int)>& draw) {
    Task k;
    k.b = t;
    k.addition = level == 1 || (level >= 3 && attempt % 2 == 0);
    if (k.addition) {
        k.a = draw(0, 10 - t);
        // A single second draw makes zero rarer but does not rule it out: with t = 10 the range is
        // 0 to 0 and a stays 0.
        if (k.a == 0) k.a = draw(0, 10 - t);
        k.r = k.a + t;
    } else {
        k.a = draw(t, 10);
        if (k.a == t) k.a = draw(t, 10);
        k.r = k.a - t;
    }
    return k;
}

void NumberLineExercise::forgetNodes() {
    line_.forget();
    panel_.reset(), row_.reset(), answerBox_.reset();
    places_.clear();
    for (NodeRef& t : texts_) t.reset();
    pointTouches_.clear();
}

void NumberLineExercise::setupExercise(const NodePtr& root) {
    line_.layout(game_.loader, *level_, root);
    centreDisplay(*level_, md_.sHW);
    buildPanel();
}

void NumberLineExercise::buildPanel() {
    NodePtr panel = makePanelAtDisplay(*level_);
    if (!panel) return;
    NodePtr row = makeGroup(panel);

    place_ = placeWidth(md_.fontName, kTextSize, kTextSize, 10);
    NodePtr box = makeAnswerBox(row, 0, 0, place_, kTextStep);
    for (int i = 0; i < 5; ++i)
        texts_[size_t(i)] =
            makeBlackText(row, "", kTextStep * float(i), 0, md_.fontName, kTextSize);

    panel_ = panel, row_ = row, answerBox_ = box;
}

// Until the frog stands on the first number the box marks that number and the result's place
// is not laid out; then the box marks the result, and the row opens out to take its place,
// each piece sliding over in ms.
void NumberLineExercise::layoutRow(bool resultOpen, int ms) {
    std::vector<NodePtr> pieces = lockAll(texts_);
    if (!resultOpen) pieces.pop_back();
    // The old x values must be read before the layout call, which moves the pieces; the slide
    // needs both ends.
    std::vector<float> from;
    for (const NodePtr& p : pieces) from.push_back(p ? p->x : 0);
    const std::vector<float> widths =
        resultOpen ? std::vector<float>{0, 0, 0, 0, place_} : std::vector<float>{place_, 0, 0, 0};
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    places_ = numbolo::layoutRow(pieces, widths, kGap);
    if (NodePtr box = answerBox()) box->x = places_[resultOpen ? 4 : 0];
    if (ms == 0) return;
    for (size_t i = 0; i < pieces.size(); ++i) {
        NodePtr p = pieces[i];
        // The result is still hidden when its place opens, so it does not slide but stays at its
        // new x.
        if (!p || !p->isVisible) continue;
        TweenParams slide;
        slide.duration = ms;
        slide.x = p->x;
        slide.easing = Easing::QuadOut;
        p->x = from[i];
        game_.app.animateTo(p, slide);
    }
}

void NumberLineExercise::drawTaskList() {
    taskList_ = md_.getRandomList(md_.maxNumberAttempts, 10);
}

void NumberLineExercise::beginTask() {
    line_.clearTrace();
    // With the animal back home, touchPoint() takes the next tap as the start number again.
    line_.resetAnimal();
    task_ = makeTask(currentTask(), storedLevel(), md_.numberAttempts,
                     [this](int lo, int hi) { return game_.app.random.randomInt(lo, hi); });

    const std::string row[5] = {std::to_string(task_.a), task_.op(), std::to_string(task_.b), "=",
                                std::to_string(task_.r)};
    for (int i = 0; i < 5; ++i)
        if (NodePtr t = rowText(i)) setText(t, row[i]), t->isVisible = true;
    if (NodePtr result = rowText(4)) result->isVisible = false;
    layoutRow(false, 0);
    if (NodePtr panel = this->panel()) {
        panel->xScale = panel->yScale = 0.01f;
        TweenParams grow;
        grow.duration = 1000;
        grow.xScale = grow.yScale = 1;
        game_.app.animateTo(panel, grow);
        panel->isVisible = true;
    }

    openInput();
    // The last attempt's listeners go first; otherwise one tap could be handled twice.
    detachPoints();
    for (int n = 0; n <= 10; ++n)
        if (NodePtr p = line_.point(n))
            pointTouches_.push_back(
                listenTouch(p, [this, n](const TouchEvent& e) { return touchPoint(n, e); }));
}

bool NumberLineExercise::touchPoint(int n, const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    if (!md_.inputAllowed || md_.buttyOnScreen || !answerOpen_) return true;
    if (line_.atHome()) {
        if (n != task_.a) {
            wrongAnswer();
            return true;
        }
        // Input stays shut during the hop, whatever the guide does meanwhile.
        md_.inputAllowed = false;
        answerOpen_ = false;
        line_.openingHop(n, [this] {
            openInput();
            layoutRow(true, kRecentreMs);
        });
        return true;
    }
    // For 4 + 3 the first tap must be on 4 and this one on 7; a wrong tap leaves the stage as it
    // was.
    if (n != task_.r) {
        wrongAnswer();
        return true;
    }
    if (!acceptAnswer()) return true;
    if (NodePtr result = rowText(4)) result->isVisible = true;
    line_.arcJump(n, numbered(task_.op(), task_.b));
    return true;
}

void NumberLineExercise::successAnimation() {
    md_.inputAllowed = false;
    line_.closingFades(panel());
    finishAttemptAfter(md_.numberAttempts < md_.maxNumberAttempts ? kNextAttemptMs : kAwardMs);
}

void NumberLineExercise::subscribeHandlers() {
    line_.subscribe();
}

void NumberLineExercise::detachPoints() {
    pointTouches_.clear();
}

// subscribeHandlers() does not bring the point listeners back; the next beginTask() does.
void NumberLineExercise::unsubscribeHandlers() {
    line_.unsubscribe();
    detachPoints();
}

}  // namespace numbolo
