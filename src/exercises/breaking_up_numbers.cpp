// SPDX-License-Identifier: GPL-3.0-or-later
// "Breaking up Numbers", the exercise with the wizard's magic box.
#include "exercises/breaking_up_numbers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/guide.h"
#include "exercises/equation_pieces.h"

namespace numbolo {

namespace {

enum Column { kFirst = 0, kOperator = 1, kSecond = 2, kEquals = 3, kTotal = 4 };

// Where each text of the equation row stands, in steps.
constexpr float kColumnAt[5] = {0, 1, 2, 3, 4.2f};

}  // namespace

BreakingUpNumbers::BreakingUpNumbers(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 750,
                                    .usesNumberBoard = true,
                                    .boardOverGuide = true,
                                    .sounds = {{"shakeSound", "sounds/shaking"},
                                               {"swingSound", "sounds/chimes1"}}}) {}

BreakingUpNumbers::Parts BreakingUpNumbers::breakUp(int total,
                                                    const std::function<int(int, int)>& draw) {
    if (total < 1) total = 1;
    int right = draw(1, total);
    if (right == total) right = draw(1, total);  // one more chance of a left part
    if (right < 1 || right > total) right = total;
    return Parts{right, total - right};
}

void BreakingUpNumbers::forgetNodes() {
    lid_.reset(), box_.reset(), holder_.reset(), row_.reset(), answerBox_.reset();
    for (NodeRef& t : texts_) t.reset();
    for (NodeRef& s : rightStars_) s.reset();
    for (NodeRef& s : leftStars_) s.reset();
    total_ = 1;
    parts_ = {};
}

void BreakingUpNumbers::setupExercise(const NodePtr&) {
    arrangeLid();
    if (auto box = findLayerObject(*level_, "box", "box")) box_ = box->view;
    for (int i = 1; i <= kLimit; ++i) {
        const std::string n = std::to_string(i);
        if (auto s = findLayerObject(*level_, "box", "star_r" + n); s && s->view) {
            rightStars_[size_t(i - 1)] = s->view;
            s->view->isVisible = false;
        }
        if (auto s = findLayerObject(*level_, "box", "star_l" + n); s && s->view) {
            leftStars_[size_t(i - 1)] = s->view;
            s->view->isVisible = false;
        }
    }
    buildEquation();
}

// The lid group turns about the lid's centre and slides as one piece: the group moves to the
// lid's place and its contents the other way, so nothing moves on screen.
void BreakingUpNumbers::arrangeLid() {
    LevelLayer* cover = findLayer(*level_, "cover");
    if (!cover || !cover->view) return;
    NodePtr group = cover->view;
    auto lidImage = findLayerObject(*cover, "box_cover");
    if (lidImage && lidImage->view) {
        lidHomeX_ = lidImage->view->x, lidHomeY_ = lidImage->view->y;
        lidWidth_ = lidImage->view->width * lidImage->view->xScale;
    }
    const float dx = lidHomeX_ - group->x, dy = lidHomeY_ - group->y;
    group->x = lidHomeX_, group->y = lidHomeY_;
    for (const NodePtr& child : group->children()) child->x -= dx, child->y -= dy;
    lid_ = group;
}

void BreakingUpNumbers::buildEquation() {
    NodePtr group = lid_.lock();
    if (!group) return;
    NodePtr row = makeGroup();
    place_ = placeWidth(md_.fontName, kFontSize, 1.4f * kStep, kLimit);
    NodePtr box = makeAnswerBox(row, kColumnAt[kTotal] * kStep, 0, place_, 0.8f * kFontSize);
    answerBox_ = box;
    for (int c = kFirst; c <= kTotal; ++c) {
        const char* text = c == kOperator ? "+" : c == kEquals ? "=" : "";
        texts_[size_t(c)] =
            makeBlackText(row, text, kColumnAt[c] * kStep, 0, md_.fontName, kFontSize);
    }
    row_ = row;

    NodePtr holder = makeGroup(group);
    holder->insert(row);
    float panelX = 0, panelY = 0;
    if (LevelLayer* cover = findLayer(*level_, "cover"))
        if (auto panel = findLayerObject(*cover, "rec_result"); panel && panel->view)
            panelX = panel->view->x, panelY = panel->view->y;
    holder->x = panelX, holder->y = panelY;  // the row is centred on the pale panel
    holderHomeX_ = panelX;
    holder->isVisible = false;  // until the first attempt has written it
    holder_ = holder;
}

void BreakingUpNumbers::drawTaskList() {
    taskList_ = md_.getRandomList(md_.maxNumberAttempts, kLimit);  // in both number ranges
}

std::optional<int> BreakingUpNumbers::expectedAnswer() const {
    return asksTotal() ? total_ : parts_.left;
}

void BreakingUpNumbers::beginTask() {
    for (NodeRef& s : rightStars_)
        if (NodePtr n = s.lock()) n->isVisible = false;
    for (NodeRef& s : leftStars_)
        if (NodePtr n = s.lock()) n->isVisible = false;
    md_.playSound(soundTable_["shakeSound"]);

    total_ = std::clamp(currentTask(), 1, kLimit);
    parts_ = breakUp(total_, [this](int lo, int hi) { return game_.app.random.randomInt(lo, hi); });

    if (NodePtr holder = holder_.lock()) {
        TweenParams out;
        out.duration = kSpinMs / 2;
        out.alpha = 0;
        out.onComplete = [this] { writeEquation(); };
        game_.app.animateTo(holder, out);
    }

    if (NodePtr box = box_.lock()) box->isVisible = false;
    NodePtr lid = lid_.lock();
    if (!lid) return;
    // An award closed quickly can cut the last closing short: every attempt opens from home.
    lid->x = lidHomeX_;
    TweenParams spin;
    spin.duration = kSpinMs;
    spin.relative = true;
    spin.rotation = 360;
    spin.onComplete = [this] { lidTurned(); };
    game_.app.animateTo(lid, spin);
}

// The texts of this attempt; the blank's text hides and the answerBox stands in its place.
void BreakingUpNumbers::writeEquation() {
    const int shown[5] = {parts_.left, 0, parts_.right, 0, total_};
    for (int c : {kFirst, kSecond, kTotal})
        if (NodePtr t = texts_[size_t(c)].lock()) {
            setText(t, std::to_string(shown[c]));
            t->isVisible = true;
        }
    if (NodePtr op = texts_[kOperator].lock()) setText(op, "+");
    // The box marks the blank for the whole attempt: only its place takes the box's width,
    // which holds any number the blank may be (the first part is at most 9).
    const int blank = asksTotal() ? kTotal : kFirst;
    place_ = placeWidth(md_.fontName, kFontSize, 1.4f * kStep, asksTotal() ? kLimit : kLimit - 1);
    std::vector<float> places(5, 0.f);
    places[size_t(blank)] = place_;
    const std::vector<float> centres = layoutRow(lockAll(texts_), places, kGap);
    if (NodePtr blankText = texts_[size_t(blank)].lock()) blankText->isVisible = false;
    if (NodePtr box = answerBox_.lock()) box->x = centres[size_t(blank)], box->width = place_;

    NodePtr holder = holder_.lock();
    if (!holder) return;
    holder->isVisible = true;
    TweenParams in;
    in.duration = kSpinMs / 2;
    in.alpha = 1;
    game_.app.animateTo(holder, in);
}

void BreakingUpNumbers::lidTurned() {
    md_.playSound(soundTable_["swingSound"]);
    if (NodePtr box = box_.lock()) box->isVisible = true;
    for (int i = 1; i <= parts_.right; ++i)
        if (NodePtr s = rightStars_[size_t(i - 1)].lock()) s->isVisible = true;
    for (int i = 1; i <= parts_.left; ++i)
        if (NodePtr s = leftStars_[size_t(i - 1)].lock()) s->isVisible = true;
    const float open = asksTotal() ? lidWidth_ : lidWidth_ / 2;
    slideLid(lidHomeX_ - open, kSlideMs, kOpenDelayMs, Easing::BounceOut, [this] {
        board().moveNumBoard("up", "10");
        openInput();
    });
}

void BreakingUpNumbers::slideLid(float x, int ms, int delay, Easing easing,
                                 std::function<void()> done) {
    NodePtr lid = lid_.lock();
    if (!lid) return;
    TweenParams slide;
    slide.duration = ms;
    slide.delay = delay;
    slide.x = x;
    slide.easing = easing;
    slide.onComplete = std::move(done);
    keepRowInView(x, slide);
    game_.app.animateTo(lid, slide);
}

// A lid slid wide open lies partly past the visible left edge (at 1200 x 800 only its right
// third shows): the row then moves along the lid to the part that is on screen, shrinking when
// that part is narrower than the row, so every number of the task stays in sight. It moves
// with the lid's own slide, and goes back to its place as the lid shuts.
void BreakingUpNumbers::keepRowInView(float lidX, const TweenParams& slide) {
    NodePtr lid = lid_.lock(), holder = holder_.lock(), row = row_.lock();
    if (!lid || !holder || !row) return;
    LevelLayer* cover = findLayer(*level_, "cover");
    auto lidImage = cover ? findLayerObject(*cover, "box_cover") : nullptr;
    if (!lidImage || !lidImage->view) return;
    constexpr float kInset = 36;  // the lid's red frame and a margin inside it
    const Bounds face = lidImage->view->contentBounds();
    const float shift = lidX - lid->x;  // where the slide takes the lid
    const float left = std::max(face.xMin + shift, md_.leftX) + kInset;
    const float right = face.xMax + shift - kInset;
    const float scale = std::max(holder->xScale, 0.01f);
    const float width = row->contentBounds().width() / scale;
    const float home = lidX + holderHomeX_;  // the row's centre, on screen, at its own place
    float fit = 1, centre = home;
    if (home - width / 2 < left || home + width / 2 > right) {
        fit = std::clamp((right - left) / std::max(width, 1.f), 0.5f, 1.f);
        centre = std::clamp(home, left + width * fit / 2, std::max(left, right - width * fit / 2));
    }
    TweenParams follow;
    follow.duration = slide.duration;
    follow.delay = slide.delay;
    follow.easing = slide.easing;
    follow.x = centre - lidX;
    follow.xScale = fit, follow.yScale = fit;
    game_.app.animateTo(holder, follow);
}

void BreakingUpNumbers::successAnimation() {
    md_.inputAllowed = false;
    board().moveNumBoard("down", "10");
    for (int c : {kFirst, kSecond, kTotal})
        if (NodePtr t = texts_[size_t(c)].lock()) t->isVisible = true;

    md_.playSound(soundTable_["swingSound"]);
    if (asksTotal()) {
        slideLid(lidHomeX_, kSlideMs, kCloseDelayMs, Easing::BounceOut, nullptr);
    } else {
        // First the left stars come out from under the lid, then it shuts.
        slideLid(lidHomeX_ - lidWidth_, kUncoverMs, 0, Easing::BounceOut, [this] {
            slideLid(lidHomeX_, kSlideMs, kCloseDelayMs, Easing::BounceOut, nullptr);
        });
    }
    finishAttemptAfter(md_.numberAttempts < md_.maxNumberAttempts ? kNextAttemptMs : kAwardMs);
}

}  // namespace numbolo
