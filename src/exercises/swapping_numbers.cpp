// SPDX-License-Identifier: GPL-3.0-or-later
// "Swapping Numbers", the exercise with the lion on the podiums.
#include "exercises/swapping_numbers.h"

#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/guide.h"
#include "exercises/equation_pieces.h"

namespace numbolo {

namespace {

enum Upper { kA = 0, kPlus = 1, kB = 2, kEquals = 3, kSum = 4 };
constexpr size_t kArrowColumn = 3;  // the arrows' place in the laid-out rows

const Color kBlack{0, 0, 0, 1};

std::string additionText(int x, int y) {
    return std::to_string(x) + " + " + std::to_string(y);
}

NodePtr blackText(const NodePtr& row, const std::string& text, float x, float y,
                  const std::string& font) {
    return makeBlackText(row, text, x, y, font, SwappingNumbers::kFontSize);
}

}  // namespace

SwappingNumbers::SwappingNumbers(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 750,
                                    .usesNumberBoard = true,
                                    .sounds = {{"lionSound", "sounds/lion_roa"}}}) {}

SwappingNumbers::Addends SwappingNumbers::splitSum(int s, const RandomList& randomList) {
    if (s < 3) return Addends{s, 0};
    const std::vector<int> pick = randomList(2, s - 1);
    if (pick.size() < 2) return Addends{1, s - 1};
    const int a = 2 * pick[0] == s ? pick[1] : pick[0];
    return Addends{a, s - a};
}

SwappingNumbers::Addends SwappingNumbers::decoyAddends(int s, const RandomInt& randomInt) {
    int x = randomInt(1, s);
    if (x == s) x = randomInt(1, s);  // one more chance of two non-zero parts
    if (2 * x == s) x -= 1;           // never the same number twice
    return Addends{x, s - x};
}

std::array<int, SwappingNumbers::kPodiums - 1> SwappingNumbers::decoySums(
    int s, const std::vector<int>& draw) {
    std::array<int, kPodiums - 1> sums{};
    size_t next = 0;
    for (int& out : sums) {
        while (next < draw.size() && draw[next] == s) ++next;
        // A short draw (never from getRandomList) still gives sums other than s.
        out = next < draw.size() ? draw[next++] : s + 1 + int(&out - sums.data());
    }
    return sums;
}

NodePtr SwappingNumbers::podium(int k) const {
    const LevelObjectPtr& o = k == kPodiums + 1 ? startPodium_ : podiums_[size_t(k - 1)].object;
    return o ? o->view : nullptr;
}

NodePtr SwappingNumbers::lion() const {
    return lion_ ? lion_->view : nullptr;
}

void SwappingNumbers::forgetNodes() {
    for (Podium& p : podiums_) p = Podium{};
    startPodium_.reset(), lion_.reset();
    for (NodeRef& t : podiumTexts_) t.reset();
    panel_.reset(), answerBox_.reset();
    for (NodeRef& t : upper_) t.reset();
    for (NodeRef& t : lower_) t.reset();
    for (NodeRef& a : arrows_) a.reset();
    pathListener_.reset();
    sum_ = 1;
    addends_ = {};
    stage_ = 0;
    rightPodium_ = 1;
    boardShown_ = false;
}

void SwappingNumbers::setupExercise(const NodePtr&) {
    lion_ = findLayerObject(*level_, "lion", "lion01");
    if (NodePtr l = lion()) {
        lionHomeX_ = l->x, lionHomeY_ = l->y;
        l->isVisible = false;
    }
    startPodium_ = findLayerObject(*level_, "podestal", "podestal_start");
    for (int k = 1; k <= kPodiums; ++k)
        podiums_[size_t(k - 1)].object =
            findLayerObject(*level_, "podestal", "podestal" + std::to_string(k));
    makePodiumTexts();
    buildPanel();
}

// text_calc1..4 sit on the answer podiums, text_calc5 on the start podium.
void SwappingNumbers::makePodiumTexts() {
    for (int k = 1; k <= kPodiums + 1; ++k) {
        NodePtr base = podium(k);
        ObjectDescription d;
        d.objType = "LevelText";
        d.name = "text_calc" + std::to_string(k);
        d.x = base ? base->x : 0, d.y = base ? base->y : 0;
        d.anchorX = 0.5, d.anchorY = 0.5;
        d.textProps.font = md_.fontName;
        d.textProps.size = kFontSize;
        d.styleProps.strokeColorR = d.styleProps.strokeColorG = d.styleProps.strokeColorB = 0;
        d.styleProps.strokeColorA = 1;
        LevelObjectPtr text = game_.loader.addLevelObject(*level_, "calculation", d);
        if (!text || !text->view) continue;
        text->view->text.color = kBlack;
        text->view->isVisible = false;
        podiumTexts_[size_t(k - 1)] = text->view;
    }
}

// The panel: the display board with a + b above b + a, both rows leading by an arrow to "=" and
// the sum between them. It waits just above the top edge until the lion has landed.
void SwappingNumbers::buildPanel() {
    LevelLayer* layer = findLayer(*level_, "calculation");
    if (!layer || !layer->view) return;
    LevelObjectPtr display = findLayerObject(*layer, "display");
    LevelObjectPtr arrow1 = findLayerObject(*layer, "arrow1");
    LevelObjectPtr arrow2 = findLayerObject(*layer, "arrow2");

    NodePtr group = makeGroup();
    float displayH = 336;
    if (display && display->view) {
        NodePtr d = display->view;
        group->x = d->x;
        panelShownY_ = d->y - 10;
        displayH = d->height * d->yScale;
        d->removeFromParent();
        d->x = 0, d->y = 0;
        group->insert(d);
    } else {
        group->x = 946;
    }
    panelHiddenY_ = md_.topY - displayH / 2;
    group->y = panelHiddenY_;

    const std::string& font = md_.fontName;
    const float s = kStep;
    NodePtr upper = makeGroup(group);
    upper_[kA] = blackText(upper, "", 0, 0, font);
    upper_[kPlus] = blackText(upper, "+", s, 0, font);
    upper_[kB] = blackText(upper, "", 2 * s, 0, font);
    upper_[kEquals] = blackText(upper, "=", 4.3f * s, 35, font);
    place_ = placeWidth(font, kFontSize, kFontSize, 20);
    NodePtr box = makeAnswerBox(upper, 5.3f * s, 35, place_, s);
    answerBox_ = box;
    upper_[kSum] = blackText(upper, "", 5.3f * s, 35, font);

    NodePtr lower = makeGroup(group);
    lower_[0] = blackText(lower, "", 0, 0, font);
    lower_[1] = blackText(lower, "+", s, 0, font);
    lower_[2] = blackText(lower, "", 2 * s, 0, font);

    const auto placeArrow = [](const LevelObjectPtr& arrow, const NodePtr& row, float x, float y,
                               float rotation) {
        if (!arrow || !arrow->view) return;
        NodePtr a = arrow->view;
        a->removeFromParent();
        a->x = x, a->y = y, a->rotation = rotation;
        row->insert(a);
    };
    placeArrow(arrow1, upper, 2 * s + 50, 15, 35);
    placeArrow(arrow2, lower, 2 * s + 50, -15, -35);
    if (arrow1 && arrow1->view) arrows_[0] = arrow1->view;
    if (arrow2 && arrow2->view) arrows_[1] = arrow2->view;

    // The guide hovers at her home over the left of the display's light face, her wings
    // reaching about 80 right of her x; the rows are centred on the face's part right of her,
    // and laid out anew for every task (layoutPanel).
    constexpr float kFaceHalf = 215, kGuideReach = 90;
    const float clear = std::max(-kFaceHalf, values().guideX + kGuideReach - group->x);
    upper->x = lower->x = (clear + kFaceHalf) / 2;
    upper->y -= displayH / 10;
    lower->y += displayH / 10;
    layoutPanel();

    layer->view->insert(group);
    panel_ = group;
}

// Each row stands at even gaps, the two rows lined up at their arrows, which meet at the "=";
// "=" and the sum follow on the upper row, between the rows in height, and the box keeps the
// width of any sum.
void SwappingNumbers::layoutPanel() {
    const std::vector<NodePtr> up = lockAll(upper_), down = lockAll(lower_);
    const NodePtr arrow1 = arrows_[0].lock(), arrow2 = arrows_[1].lock();
    const std::vector<std::vector<float>> places =
        layoutEquation({{up[kA], up[kPlus], up[kB], arrow1, up[kEquals], up[kSum]},
                        {down[0], down[1], down[2], arrow2}},
                       {{0, 0, 0, 0, 0, place_}}, kGap, kArrowColumn);
    if (NodePtr box = answerBox()) box->x = places[0][5];
}

void SwappingNumbers::fadeTo(const NodePtr& node, float alpha, int ms) {
    if (!node) return;
    TweenParams fade;
    fade.duration = ms;
    fade.alpha = alpha;
    game_.app.animateTo(node, fade);
}

void SwappingNumbers::beginTask() {
    if (!boardShown_)
        if (NodePtr kb = md_.keyboardGroup.lock()) kb->isVisible = false;
    // A closing cut short by the last hide leaves the panel where it stood.
    if (NodePtr p = panel()) p->y = panelHiddenY_;

    if (NodePtr l = lion()) {
        l->x = lionHomeX_, l->y = lionHomeY_;
        l->alpha = 0;
        if (l->sprite) l->selectSequence("SeqGreen");
        l->isVisible = true;
        fadeTo(l, 1, kFadeMs);
    }

    sum_ = std::max(1, currentTask());
    addends_ = splitSum(sum_, [this](int n, int max) { return md_.getRandomList(n, max); });
    const auto write = [](const NodeRef& ref, const std::string& text) {
        if (NodePtr t = ref.lock()) setText(t, text);
    };
    write(upper_[kA], std::to_string(addends_.a));
    write(upper_[kB], std::to_string(addends_.b));
    write(upper_[kSum], std::to_string(sum_));
    if (NodePtr t = upper_[kSum].lock()) t->isVisible = false;
    write(lower_[0], std::to_string(addends_.b));
    write(lower_[2], std::to_string(addends_.a));
    layoutPanel();

    writePodium(kPodiums + 1, addends_);
    RandomSource& random = game_.app.random;
    rightPodium_ = random.randomInt(1, kPodiums);
    const std::array<int, kPodiums - 1> others = decoySums(sum_, md_.getRandomList(4, rangeMax()));
    size_t next = 0;
    for (int k = 1; k <= kPodiums; ++k) {
        Podium& p = podiums_[size_t(k - 1)];
        if (k == rightPodium_) {
            p.value = sum_, p.pos = k;
            writePodium(k, Addends{addends_.b, addends_.a});
            continue;
        }
        p.value = 0, p.pos = 0;
        writePodium(k, decoyAddends(others[next++], [&random](int lo, int hi) {
                        return random.randomInt(lo, hi);
                    }));
    }
    attachPodiums();
    stage_ = 1;
}

void SwappingNumbers::writePodium(int k, const Addends& shown) {
    NodePtr t = podiumTexts_[size_t(k - 1)].lock();
    if (!t) return;
    setText(t, additionText(shown.a, shown.b));
    t->alpha = 0;
    t->isVisible = true;
    fadeTo(t, 1, kFadeMs);
}

void SwappingNumbers::attachPodiums() {
    detachPodiums();
    for (int k = 1; k <= kPodiums; ++k) {
        Podium& p = podiums_[size_t(k - 1)];
        if (!p.object || !p.object->view) continue;
        p.touch = listenTouch(p.object->view,
                              [this, k](const TouchEvent& e) { return touchPodium(k, e); });
    }
}

void SwappingNumbers::detachPodiums() {
    for (Podium& p : podiums_) p.touch.reset();
}

// The choice of a podium is gated by the attempt's stage: it is taken also while input is
// closed and during the red spots. With the guide dialog open the touch is meant for the
// dialog, so the podiums wait like the board's keys.
bool SwappingNumbers::touchPodium(int k, const TouchEvent& e) {
    if (e.phase != TouchPhase::Began || stage_ != 1 || md_.buttyOnScreen) return true;
    const Podium& p = podiums_[size_t(k - 1)];
    if (p.value != sum_) {
        wrongAnswer();
        return true;
    }
    md_.playSound(soundTable_["lionSound"]);
    stage_ = 2;
    if (lion_) {
        game_.loader.followLevelPath(*level_, lion_, "bezier" + std::to_string(p.pos), {0, 1});
        if (lion_->view && lion_->view->sprite) lion_->view->playSprite();
    }
    return true;
}

void SwappingNumbers::lionLanded(const LevelObjectPtr& follower) {
    if (stage_ != 2 || follower != lion_) return;
    if (NodePtr p = panel()) {
        TweenParams drop;
        drop.duration = kPanelDropMs;
        drop.y = panelShownY_;
        game_.app.animateTo(p, drop);
    }
    if (numRange() == 1)
        board().moveNumBoard("up", "10");
    else
        board().moveNumBoard("up");
    openInput();
    detachPodiums();
    boardShown_ = true;
    if (NodePtr kb = md_.keyboardGroup.lock()) kb->isVisible = true;
}

void SwappingNumbers::successAnimation() {
    md_.inputAllowed = false;
    if (NodePtr t = upper_[kSum].lock()) t->isVisible = true;
    if (numRange() == 1)
        board().moveNumBoard("down", "10");
    else
        board().moveNumBoard("down");
    if (NodePtr p = panel()) {
        TweenParams lift;
        lift.delay = kPanelLiftDelayMs;
        lift.duration = kPanelLiftMs;
        lift.y = panelHiddenY_;
        game_.app.animateTo(p, lift);
    }
    fadeTo(lion(), 0, kFadeMs);
    for (const NodeRef& t : podiumTexts_) fadeTo(t.lock(), 0, kFadeMs);
    finishAttemptAfter(md_.numberAttempts < md_.maxNumberAttempts ? kNextAttemptMs : kAwardMs);
}

void SwappingNumbers::subscribeHandlers() {
    pathListener_ = game_.loader.listenPathFinished(
        [this](const LevelObjectPtr& follower) { lionLanded(follower); });
}

void SwappingNumbers::unsubscribeHandlers() {
    pathListener_.reset();
    detachPodiums();
}

}  // namespace numbolo
