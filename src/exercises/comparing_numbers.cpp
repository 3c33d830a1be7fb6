// SPDX-License-Identifier: GPL-3.0-or-later
// "Comparing Numbers", the exercise with the clown, two crates and three hats.
#include "exercises/comparing_numbers.h"

#include <charconv>

#include "core/game.h"
#include "core/guide.h"

namespace numbolo {

namespace {

// The crates and the paths they and their numbers swing in along, by layout.
struct Side {
    const char* path;
    const char* textPath;
};
// beginTask takes both paths from the same Side, so a number swings in along the path that belongs
// to its crate.
constexpr Side kLeftBig{"b_left_big", "b_t_left_big"};
constexpr Side kLeftSmall{"b_left", "b_t_left"};
constexpr Side kRightBig{"b_right_big", "b_t_right_big"};
constexpr Side kRightSmall{"b_right", "b_t_right"};

}  // namespace

// The answer is a hat, not a key, so there is no number board. beginTask shows two numbers,
// touchHat drags a hat, snapHat takes it as the answer near the drop point, and judgeHat either
// completes the attempt or sends the hat home for another try.
ComparingNumbers::ComparingNumbers(Game& game)
    : Exercise(game, ExerciseValues{.guideX = 1050,
                                    .usesNumberBoard = false,
                                    .sounds = {{"fallingSound", "sounds/falling"}}}) {}

// Names the hat whose sign makes "left sign right" true: 7 and 4 give "higher", the hat with ">".
// The names must match those set in setupExercise, since judgeHat compares them as strings.
const char* ComparingNumbers::rightHat(int left, int right) {
    if (left == right) return "equal";
    return left > right ? "higher" : "lower";
}

// Layout 1 has two big crates, 2 a big left one, 3 a big right one, and 0 leaves the choice to a
// draw in beginTask. So at level 1 the size agrees with the numbers (3 and 8 give layout 3), at
// level 2 it says nothing, and from level 3 on it may mislead.
int ComparingNumbers::layoutFor(int storedLevel, int left, int right) {
    if (storedLevel >= 3) return 0;
    if (storedLevel == 2 || left == right) return 1;
    return left > right ? 2 : 3;
}

NodePtr ComparingNumbers::hat(const std::string& name) const {
    for (const Hat& h : hats_)
        if (h.name == name) return h.group.lock();
    return nullptr;
}

// An unknown name gives 0, the same as a hat that has not been built.
float ComparingNumbers::origX(const std::string& name) const {
    for (const Hat& h : hats_)
        if (h.name == name) return h.origX;
    return 0;
}

float ComparingNumbers::origY(const std::string& name) const {
    for (const Hat& h : hats_)
        if (h.name == name) return h.origY;
    return 0;
}

// False between a snap and the end of the flight home, because snapHat takes the listeners off all
// three hats.
bool ComparingNumbers::hatsTouchable() const {
    for (const Hat& h : hats_)
        if (!h.touch) return false;
    return true;
}

LevelObjectPtr ComparingNumbers::crate(const std::string& name) const {
    for (const LevelObjectPtr& c : {crateLeftBig_, crateLeft_, crateRightBig_, crateRight_})
        if (c && c->name == name) return c;
    return nullptr;
}

void ComparingNumbers::forgetNodes() {
    // A fresh Hat also drops the name and the touch listener, so setupExercise has to name the
    // hats again.
    for (Hat& h : hats_) h = Hat{};
    crateLeftBig_.reset(), crateLeft_.reset(), crateRightBig_.reset(), crateRight_.reset();
    textLeft_.reset(), textRight_.reset();
    leftCrate_.reset(), rightCrate_.reset();
    crateLayout_ = 0;
    left_ = right_ = 0;
    // An index one past the last hat means that no hat has been judged; successAnimation tests for
    // it.
    judged_ = hats_.size();
}

// The text goes through the loader as a level object, not as a bare node: the numbers can then
// follow level paths like the crates, and buildHat can find the signs by layer and name.
LevelObjectPtr ComparingNumbers::makeText(const std::string& layer, const std::string& name,
                                          const std::string& text, float x, float y, float size,
                                          bool embossed) {
    ObjectDescription d;
    d.objType = "LevelText";
    d.name = name;
    d.x = x, d.y = y;
    d.textProps.text = text;
    d.textProps.font = md_.fontName;
    d.textProps.size = size;
    d.textProps.embossed = embossed;
    // Black letters; an embossed sign is lit white from both sides.
    d.styleProps.strokeColorR = d.styleProps.strokeColorG = d.styleProps.strokeColorB = 0;
    d.textProps.embossShadowColorR = d.textProps.embossShadowColorG =
        d.textProps.embossShadowColorB = 1;
    return game_.loader.addLevelObject(*level_, layer, d);
}

// Joins a hat and its sign in one group that is dragged as a whole. The group takes over the hat's
// place and the hat moves to the group's origin, so nothing shifts: a hat at (400, 300) becomes a
// group at (400, 300) with the hat at (0, 0). The same place is kept as the home that sendHome
// returns to.
void ComparingNumbers::buildHat(Hat& hat, const std::string& hatName, const std::string& signName,
                                float signX, float signY) {
    NodePtr group = makeGroup(view);
    hat.group = group;
    LevelObjectPtr hatObject = findLayerObject(*level_, "hat", hatName);
    LevelObjectPtr sign = findLayerObject(*level_, "hat", signName);
    if (hatObject && hatObject->view) {
        // Read before the view is moved to 0, or the home position would be lost.
        hat.origX = hatObject->view->x, hat.origY = hatObject->view->y;
        group->insert(hatObject->view);
        hatObject->view->x = hatObject->view->y = 0;
    }
    if (sign && sign->view) {
        group->insert(sign->view);
        sign->view->x = signX, sign->view->y = signY;
    }
    group->name = hat.name;
    group->x = hat.origX, group->y = hat.origY;
}

void ComparingNumbers::setupExercise(const NodePtr&) {
    auto object = [this](const char* name) { return findLayerObject(*level_, "crate", name); };
    crateLeftBig_ = object("crate_left_big");
    crateLeft_ = object("crate_left");
    crateRightBig_ = object("crate_right_big");
    crateRight_ = object("crate_right");

    // The two "10" are only starting texts; beginTask writes the real numbers.
    textRight_ = makeText("crate", "text_right", "10", 1510, 68, 120, false);
    textLeft_ = makeText("crate", "text_left", "10", -184, 102, 120, false);
    makeText("hat", "text_higher", ">", 418, 95, 150, true);
    makeText("hat", "text_equal", "=", 594, 97, 150, true);
    makeText("hat", "text_lower", "<", 837, 93, 150, true);

    // The names come before buildHat, which copies them to the groups, and the sign texts above
    // must exist by then too, as buildHat looks them up.
    hats_[0].name = "higher";
    hats_[1].name = "equal";
    hats_[2].name = "lower";
    buildHat(hats_[0], "hat1", "text_higher", 45, -10);
    buildHat(hats_[1], "hat2", "text_equal", -6, 5);
    buildHat(hats_[2], "hat3", "text_lower", -6, -6);
}

void ComparingNumbers::drawTaskList() {
    const int max = rangeMax();
    leftList_ = md_.getRandomList(md_.maxNumberAttempts, max);
    rightList_ = md_.getRandomList(md_.maxNumberAttempts, max);
    // One attempt of the round is picked to have equal numbers, so "=" is the right answer at
    // least once; other attempts can still match by chance.
    equalAttempt_ = game_.app.random.randomInt(1, md_.maxNumberAttempts);
    taskList_ = leftList_;
}

// When the group is gone, onHome is not called.
void ComparingNumbers::sendHome(Hat& hat, std::function<void()> onHome) {
    NodePtr group = hat.group.lock();
    if (!group) return;
    TweenParams home;
    home.duration = kHomeMs;
    home.x = hat.origX, home.y = hat.origY;
    home.easing = Easing::BounceOut;
    home.onComplete = std::move(onHome);
    game_.app.animateTo(group, std::move(home));
}

void ComparingNumbers::beginTask() {
    // Clears the last attempt's hat, so that no hat counts as judged yet.
    judged_ = hats_.size();
    for (Hat& h : hats_) {
        h.isFocus = false;
        if (NodePtr g = h.group.lock()) g->rotation = 0;  // a spin cut short by the last hide
        sendHome(h);
    }
    // A fade cut short by the last hide leaves its object half seen.
    for (const LevelObjectPtr& o :
         {crateLeftBig_, crateLeft_, crateRightBig_, crateRight_, textLeft_, textRight_})
        if (o && o->view) o->view->alpha = 1;
    // All four crates are hidden first, since the layout may change; swingIn then shows just the
    // two in use.
    for (const LevelObjectPtr& c : {crateLeftBig_, crateLeft_, crateRightBig_, crateRight_})
        if (c && c->view) c->view->isVisible = false;

    // Attempts count from 1 and the lists from 0. The max keeps attempt 0 from turning into a huge
    // unsigned index, and a list that is too short gives 1.
    const size_t i = size_t(std::max(md_.numberAttempts - 1, 0));
    left_ = i < leftList_.size() ? leftList_[i] : 1;
    right_ = i < rightList_.size() ? rightList_[i] : 1;
    // Must come before layoutFor, which treats equal numbers as a case of their own.
    if (equalAttempt_ == md_.numberAttempts) left_ = right_;

    crateLayout_ = layoutFor(storedLevel(), left_, right_);
    if (crateLayout_ == 0) crateLayout_ = game_.app.random.randomInt(1, 3);
    // Layout 3 has the small crate on the left and layout 2 on the right; layout 1 meets both
    // conditions and gets two big ones.
    const bool leftBig = crateLayout_ != 3, rightBig = crateLayout_ != 2;
    leftCrate_ = leftBig ? crateLeftBig_ : crateLeft_;
    rightCrate_ = rightBig ? crateRightBig_ : crateRight_;
    const Side& leftSide = leftBig ? kLeftBig : kLeftSmall;
    const Side& rightSide = rightBig ? kRightBig : kRightSmall;

    auto swingIn = [this](const LevelObjectPtr& o, const char* path) {
        if (!o || !o->view) return;
        o->pathPaused = false;
        game_.loader.followLevelPath(*level_, o, path, {0, 1});
        o->view->isVisible = true;
    };
    // The texts are more than display: judgeHat reads the numbers back from them.
    if (textLeft_ && textLeft_->view) setText(textLeft_->view, std::to_string(left_));
    if (textRight_ && textRight_->view) setText(textRight_->view, std::to_string(right_));
    swingIn(leftCrate_, leftSide.path);
    swingIn(rightCrate_, rightSide.path);
    swingIn(textLeft_, leftSide.textPath);
    swingIn(textRight_, rightSide.textPath);

    md_.playSound(soundTable_["fallingSound"]);
    openInput();  // the hats can be dragged while the crates still swing in
}

// Hats that still have a listener are skipped, so a repeated call adds no second one. The callback
// keeps a reference to its hat, which therefore has to stay in place inside hats_.
void ComparingNumbers::addHatHandlers() {
    for (Hat& h : hats_) {
        if (h.touch) continue;
        h.touch =
            listenTouch(h.group.lock(), [this, &h](const TouchEvent& e) { return touchHat(h, e); });
    }
}

void ComparingNumbers::removeHatHandlers() {
    for (Hat& h : hats_) {
        h.touch.reset();
        // A hat taken out of a drag must give the touch back, or later events of that finger would
        // still go to it.
        if (h.isFocus) game_.app.events.releaseCapture(h.touchId);
        h.isFocus = false;
    }
}

// Drags by keeping the grip point: a finger at (420, 310) on a hat at (400, 300) stores (20, 10),
// and moving it to (520, 330) puts the hat at (500, 320). Each phase reports the touch as handled,
// even when the gate is closed.
bool ComparingNumbers::touchHat(Hat& hat, const TouchEvent& e) {
    NodePtr group = hat.group.lock();
    if (!group) return true;
    const bool open = md_.inputAllowed && !md_.buttyOnScreen && answerOpen_;
    switch (e.phase) {
        case TouchPhase::Began:
            if (!open) return true;
            // The finger takes over from a flight home that is still under way.
            game_.app.tweens.stopNode(group);
            group->raise();
            game_.app.events.captureTouch(group, e.id);
            hat.isFocus = true;
            hat.touchId = e.id;
            hat.x0 = e.x - group->x, hat.y0 = e.y - group->y;
            return true;
        case TouchPhase::Moved:
            if (!open || !hat.isFocus) return true;
            group->x = e.x - hat.x0, group->y = e.y - hat.y0;
            // Tested during the move, so the hat snaps as soon as it is near enough, without the
            // finger letting go.
            if (distanceBetween(group->x, group->y, kDropX, kDropY) <= kSnapDistance) snapHat(hat);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // Let go: the hat stays where it is. The capture ends with the touch in any case,
            // so a drag cut off by a closed gate does not leave the hat holding the focus.
            if (hat.isFocus) game_.app.events.releaseCapture(hat.touchId);
            hat.isFocus = false;
            return true;
    }
    return true;
}

void ComparingNumbers::snapHat(Hat& hat) {
    // Comes first so that further moves of the same finger, or another hat, cannot give a second
    // answer during the glide.
    removeHatHandlers();
    // The answer is given: nothing, not the guide either, may come before its judgement.
    if (!acceptAnswer()) return;
    NodePtr group = hat.group.lock();
    if (!group) return;
    game_.app.tweens.stopNode(group);
    TweenParams glide;
    glide.duration = kGlideMs;
    glide.x = kSeatX, glide.y = kSeatY;
    // The judgement waits until the hat is seated; the glide's end is what calls judgeHat.
    glide.onComplete = [this, &hat] { judgeHat(hat); };
    game_.app.animateTo(group, std::move(glide));
}

// Missing text gives 0, and so does text that does not start with a number, because from_chars
// then leaves n alone.
int ComparingNumbers::numberOf(const LevelObjectPtr& text) const {
    if (!text || !text->view) return 0;
    const std::string& s = text->view->text.text;
    int n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

void ComparingNumbers::judgeHat(Hat& hat) {
    // The index comes from the hat's address, so the reference must be to an element of hats_, not
    // to a copy.
    judged_ = size_t(&hat - hats_.data());
    if (hat.name == rightHat(numberOf(textLeft_), numberOf(textRight_))) return attemptCompleted();
    // Wrong: the same crates stay, the hat goes home and the child tries again once the red
    // spots are gone.
    answerOpen_ = true;
    board().addListenerButty();
    wrongAnswer();
    // The listeners return only when the flight home is over, so until then no hat can be dragged.
    sendHome(hat, [this] { addHatHandlers(); });
}

void ComparingNumbers::fadeOut(const LevelObjectPtr& object) {
    if (!object || !object->view) return;
    // The callback holds a weak reference, so the fade does not keep a removed node alive.
    NodeRef ref = object->view;
    TweenParams fade;
    fade.duration = 1000;
    fade.delay = 1000;
    fade.alpha = 0;
    fade.onComplete = [ref] {
        // Alpha goes back to 1 once the node is hidden, so that it is fully visible when next
        // shown.
        if (NodePtr n = ref.lock()) n->isVisible = false, n->alpha = 1;
    };
    game_.app.animateTo(object->view, std::move(fade));
}

// The hat spins from 700 to 2200 ms while crates and numbers fade from 1000 to 2000 ms. The pause
// before the next attempt should outlast both: a fade still running then could hide crates that
// beginTask has just shown.
void ComparingNumbers::successAnimation() {
    if (judged_ < hats_.size())
        if (NodePtr group = hats_[judged_].group.lock()) {
            TweenParams spin;
            spin.duration = 1500;
            spin.delay = 700;
            spin.rotation = 360;
            spin.easing = Easing::ThereAndBack;
            game_.app.animateTo(group, std::move(spin));
        }
    for (const LevelObjectPtr& o : {leftCrate_, rightCrate_, textLeft_, textRight_}) fadeOut(o);
    finishAttemptAfter(kNextAttemptMs);
}

// The hats' groups must already be built, as the listeners are attached to them.
void ComparingNumbers::subscribeHandlers() {
    addHatHandlers();
}

void ComparingNumbers::unsubscribeHandlers() {
    removeHatHandlers();
}

}  // namespace numbolo
