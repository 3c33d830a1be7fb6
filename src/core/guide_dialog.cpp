// SPDX-License-Identifier: GPL-3.0-or-later
// The guide on screen and her dialog: building and placing the guide, the touch switches, the
// flights to the centre and home, the bubbles and the award.
#include <string>

#include "core/game.h"
#include "core/guide.h"
#include "core/screen_table.h"

namespace numbolo {

namespace {

// Runs the guide's dialog from her position: a touch at the centre closes it, a touch elsewhere
// opens it. displayButterfly builds the nodes and fills the touch actions, and addListenerButty
// connects them. openDialog then flies her to the centre and showBubbles grows the bubbles;
// closeDialog shrinks them and flies her home. guideBusy is set as either move begins and cleared
// by a later tween's completion, so touches on her in between are ignored.
constexpr int kFlightMs = 1000;
constexpr int kBubbleMs = 400;
constexpr float kDimOpacity = 0.6f;
constexpr int kRepeatInstructionMs = 700;
// Measured from the guide's centre. Question and award both stand on the left, and one opening
// shows at most one of them.
constexpr float kBackBubbleDx = 120, kQuestionBubbleDx = -130, kAwardBubbleDx = -240;
constexpr float kBubbleRise = 30;  // bubble centres above the guide's top edge
constexpr float kHomeScale = 0.5f;

// Height of a group's children in its own units, before its scale.
float unscaledHeight(const Node& group) {
    // This is the span of all children together, not the tallest one: -40 to 40 and -30 to 30
    // shifted down by 20 give -40 to 50, so 90.
    Bounds b;
    for (const NodePtr& c : group.children()) {
        const Bounds own = c->localBounds();
        if (own.empty()) continue;
        const Transform t = c->localTransform();
        // All four corners are transformed, because a turned child can have its extremes at any of
        // them.
        for (auto [px, py] : {Point{own.xMin, own.yMin}, Point{own.xMax, own.yMin},
                              Point{own.xMin, own.yMax}, Point{own.xMax, own.yMax}}) {
            const Point q = t.apply(px, py);
            b.add(q.x, q.y);
        }
    }
    return b.height();
}

// Whether a lies above b among the children of one group.
bool drawnAbove(const Node& a, const Node& b) {
    // Later children lie above earlier ones. Without a common parent there is no order to compare,
    // and the answer is false.
    const Node* parent = a.parent();
    if (!parent || parent != b.parent()) return false;
    int ia = -1, ib = -1;
    const auto& children = parent->children();
    for (int i = 0; i < int(children.size()); ++i) {
        if (children[size_t(i)].get() == &a) ia = i;
        if (children[size_t(i)].get() == &b) ib = i;
    }
    return ia > ib;
}

}  // namespace

float Guide::guideHeight() const {
    NodePtr g = guide_.group.lock();
    // Uses the present scale: a guide 200 units high counts as 100 at home and 200 at the centre.
    return g ? unscaledHeight(*g) * g->yScale : 0.f;
}

void Guide::displayButterfly(const NodePtr& group, float x, float y) {
    guideBusy = false;
    // An award that never showed belongs to the screen that earned it.
    awardPending = false;
    // The old listeners must go before the new guide is connected: subscribe leaves a slot that
    // still has one alone, and the new nodes would get no touches.
    removeListenerButterfly();
    guide_ = GuideNodes{};
    guide_.view = group;

    // Centred on the content but sized to the visible area: with sW = 1200 and leftX = -60 the
    // width is 1320.
    NodePtr dim = makeRect(group, md_.sHW, md_.sHH, md_.sW - 2 * md_.leftX, md_.sH - 2 * md_.topY);
    dim->name = "guideDim";
    dim->shape.fill = Color{0, 0, 0, 1};
    dim->isVisible = false;
    dim->alpha = 0;
    NodePtr question = frameImage(group, "bubble_question");
    question->isVisible = false;
    NodePtr back = frameImage(group, "bubble_back");
    back->isVisible = false;

    NodePtr guide = makeGroup();
    guide->name = "guide";
    NodePtr wingLeft = frameImage(guide, "wing_left");
    // Each wing is anchored at its inner edge, so the flap's xScale stretches it outwards while it
    // stays joined to the body.
    wingLeft->x = -20, wingLeft->y = 20, wingLeft->anchorX = 1;
    NodePtr wingRight = frameImage(guide, "wing_right");
    wingRight->x = -15, wingRight->y = 0, wingRight->anchorX = 0;
    NodePtr body = frameImage(guide, "butterfly01");
    NodePtr mouth = frameImage(guide, "butterfly_mouth");
    mouth->x = -27, mouth->y = -42;
    guide->xScale = guide->yScale = kHomeScale;

    // Only both zeros together ask for the default place; a single 0 is taken as a real
    // coordinate.
    if (x == 0 && y == 0) x = 950;
    guide->x = x;
    // y sets the guide's upper edge, counted from topY, so half her scaled height is added. With y
    // = 10, a height of 400 and topY = -20 this is 10 + 100 - 20 = 90.
    guide->y = y + unscaledHeight(*guide) * kHomeScale / 2 + md_.topY;

    guide_.group = guide;
    guide_.body = body;
    guide_.wingLeft = wingLeft;
    guide_.wingRight = wingRight;
    guide_.mouth = mouth;
    guide_.dim = dim;
    guide_.backBubble = back;
    guide_.questionBubble = question;
    // The flight home ends on these values and touchVarod compares with them exactly, so both must
    // use the same numbers.
    guide_.origX = guide->x;
    guide_.origY = guide->y;
    guide_.scale = kHomeScale;

    // Filled anew for each guide, because backAction leaves its own slot and the question's empty
    // when a screen is left.
    guideSlot_.action = [this](const TouchEvent& e) { butterflyTouch(e); };
    backSlot_.action = [this](const TouchEvent& e) { backAction(e); };
    questionSlot_.action = [this](const TouchEvent& e) { questionAction(e); };

    // Inserted last, so that she lies above the dim layer and both bubbles.
    group->insert(guide);
}

void Guide::isVisibleButterfly(bool flag) {
    if (NodePtr g = guide_.group.lock()) g->isVisible = flag;
}

void Guide::subscribe(const NodeRef& ref, Slot& slot) {
    // A repeated call keeps the present listener, so one touch does not run the action twice.
    if (slot.listener) return;
    std::weak_ptr<const char> alive = life_;
    slot.listener = listenTouch(ref.lock(), [alive, &slot](const TouchEvent& e) {
        // slot is a reference to a member of this object, so the life check has to come before
        // slot is used.
        if (alive.expired()) return false;
        if (slot.action) {
            TouchAction action = slot.action;  // the action may empty its own slot
            action(e);
        }
        return true;
    });
}

void Guide::addListenerButty() {
    subscribe(guide_.backBubble, backSlot_);
    subscribe(guide_.questionBubble, questionSlot_);
    subscribe(guide_.group, guideSlot_);
}

void Guide::removeListenerButterfly() {
    backSlot_.listener.reset();
    questionSlot_.listener.reset();
    guideSlot_.listener.reset();
}

void Guide::addListenerButterfly() {
    isVisibleButterfly(true);
    addListenerButty();
    for (const NodeRef& ref : {guide_.wingLeft, guide_.wingRight}) {
        NodePtr wing = ref.lock();
        if (!wing) continue;
        // The flap has no end, so a repeated call first stops the running one and starts again
        // from the wing's rest width.
        app_.tweens.stopNode(wing);
        wing->xScale = 1;
        TweenParams flap;
        flap.duration = 1000;
        flap.xScale = 1.5f;
        flap.easing = Easing::ThereAndBack;
        flap.iterations = 0;  // without end
        app_.animateTo(wing, std::move(flap));
    }
}

void Guide::sendGuideTouch() {
    NodePtr g = guide_.group.lock();
    if (!g) return;
    // The made-up touch goes through the guide's own listener, not straight to butterflyTouch, so
    // it opens nothing while her listeners are removed.
    TouchEvent e;
    e.phase = TouchPhase::Began;
    e.x = e.xStart = g->x;
    e.y = e.yStart = g->y;
    AppEvents::sendEvent(g, e);
}

void Guide::touchVarod() {
    if (app_.scenes->sceneNameOf(SceneSlot::Overlay) == screenId(ScreenKind::Score)) {
        md_.activeScene = true;  // closing: a second back key in this frame reaches nothing
        app_.scenes->closeOverlay(SceneEffect::ZoomSwap, 800);
        return;
    }
    NodePtr g = guide_.group.lock();
    if (!g || guideBusy) return;
    // guideBusy covers the dialog's own flights; the position test also leaves alone a guide who
    // is at neither resting place.
    const bool atCentre = g->x == md_.sHW && g->y == md_.sHH;
    const bool atHome = g->x == guide_.origX && g->y == guide_.origY;
    if (atCentre || atHome) sendGuideTouch();
}

bool Guide::butterflyTouch(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began || guideBusy) return true;
    NodePtr g = guide_.group.lock();
    if (!g) return true;
    // The exact comparison relies on the flight in openDialog ending on these same two values.
    if (g->x == md_.sHW && g->y == md_.sHH)
        closeDialog(e);
    else
        openDialog(e);
    return true;
}

void Guide::releaseTouches(const TouchEvent& e) {
    app_.events.releaseCapture(e.id);
    if (e.id != 0) app_.events.releaseCapture(0);
}

void Guide::setGatesForDialog() {
    // Closed at the start of both flights, and opened again when the flight home in closeDialog
    // has landed.
    md_.inputAllowed = false;
    md_.buttyOnScreen = true;
}

void Guide::openDialog(const TouchEvent& e) {
    guideBusy = true;
    releaseTouches(e);
    if (!app_.audio->isPlaying(kVoiceChannel)) playEffect("slideSound");
    setGatesForDialog();
    // closeDialog takes an award bubble it finds as a sign of a new award and restarts the scene,
    // so an old one must not remain.
    if (NodePtr old = guide_.awardBubble.lock()) destroyTree(old);
    guide_.awardBubble.reset();
    guide_.awardPulseIcon.reset();
    pausePhysics();

    // butterflyTouch holds the guide while it calls this, so the lock gives a node; another caller
    // would have to ensure the same.
    NodePtr g = guide_.group.lock();
    TweenParams fly;
    fly.duration = kFlightMs;
    fly.x = md_.sHW, fly.y = md_.sHH;
    fly.xScale = 1.f, fly.yScale = 1.f;
    fly.easing = Easing::BounceOut;
    fly.onComplete = guarded([this] { showBubbles(); });
    app_.animateTo(g, std::move(fly));

    if (NodePtr dim = guide_.dim.lock()) {
        // A number board that the screen put above the guide stays above the dim layer, so the
        // child keeps seeing her keys; the guide and her bubbles still lie above it.
        NodePtr keys = md_.keyboardGroup.lock();
        // Read before dim is raised, since raising changes the order. The raise calls then stack
        // from bottom to top: dim, board, guide.
        const bool keysOverDim = keys && drawnAbove(*keys, *dim);
        dim->raise();
        if (keysOverDim) keys->raise();
        g->raise();
        dim->isVisible = true;
        dim->alpha = 0;
        TweenParams fade;
        fade.duration = kFlightMs;
        fade.alpha = kDimOpacity;
        app_.animateTo(dim, std::move(fade));
    }
}

void Guide::showBubbles() {
    NodePtr g = guide_.group.lock();
    if (!g) return;
    // With the guide at y = 400 and 300 high, the bubble centres lie at 400 - 150 - 30 = 220.
    const float yb = g->y - guideHeight() / 2 - kBubbleRise;
    auto grow = [this](const NodePtr& bubble, float x, float y, std::function<void()> onGrown) {
        bubble->x = x, bubble->y = y;
        bubble->raise();
        bubble->xScale = bubble->yScale = 0.1f;
        bubble->isVisible = true;
        TweenParams p;
        p.duration = kBubbleMs;
        p.xScale = 1.f, p.yScale = 1.f;
        p.easing = Easing::CubicOut;
        if (onGrown) p.onComplete = guarded(std::move(onGrown));
        app_.animateTo(bubble, std::move(p));
    };
    // The guide takes touches again only when the back bubble has reached its full size.
    if (NodePtr back = guide_.backBubble.lock())
        grow(back, g->x + kBackBubbleDx, yb, [this] { guideBusy = false; });

    // The award needs an exercise and loaded data, as buildAwardBubble reads the level from it.
    // The flag is dropped either way, so it counts for this opening only.
    const bool award = awardPending && isExercise(md_.scene) && md_.data;
    awardPending = false;
    if (!award) {
        if (NodePtr question = guide_.questionBubble.lock())
            grow(question, g->x + kQuestionBubbleDx, yb, nullptr);
        return;
    }
    playEffect("cheerSound");
    buildAwardBubble(g->x + kAwardBubbleDx, yb);
    NodePtr bubble = guide_.awardBubble.lock();
    if (!bubble) return;
    // Empty when no award is earned yet; the bubble then grows without a pulsing icon.
    NodeRef icon = guide_.awardPulseIcon;
    grow(bubble, bubble->x, bubble->y, [this, icon] {
        NodePtr n = icon.lock();
        if (!n) return;
        TweenParams p;
        p.duration = 800;
        p.xScale = 1.5f, p.yScale = 1.5f;
        p.easing = Easing::ThereAndBack;
        p.iterations = 5;
        app_.animateTo(n, std::move(p));
    });
}

void Guide::buildAwardBubble(float x, float y) {
    NodePtr view = guide_.view.lock();
    if (!view) return;
    const int level = md_.data->exercise(md_.scene).level;
    NodePtr bubble = makeGroup(view);
    bubble->name = "awardBubble";
    bubble->isVisible = false;
    bubble->x = x, bubble->y = y;
    frameImage(bubble, "bubble_award");
    NodePtr pulseIcon;
    for (int i = 1; i <= 3; ++i) {
        // Level 3 marks icons 1 and 2 as earned and leaves 3 open. Level 1 marks none, and level 4
        // or more marks all three. The last earned icon is the one that pulses.
        const bool earned = i < level;
        NodePtr icon = frameImage(bubble, (earned ? "award_done" : "award") + std::to_string(i));
        // Icons stand edge to edge: a width of 60 puts them at -95, -35 and 25.
        icon->x = -95 + float(i - 1) * icon->width;
        icon->y = -30;
        if (earned) pulseIcon = icon;
    }
    guide_.awardBubble = bubble;
    guide_.awardPulseIcon = pulseIcon;
}

// The dim layer fades while the bubbles shrink, but the flight home waits for the back bubble, so
// closing takes about 400 + 1000 ms.
void Guide::closeDialog(const TouchEvent& e) {
    guideBusy = true;
    releaseTouches(e);
    if (!app_.audio->isPlaying(kVoiceChannel)) playEffect("slideSound");
    setGatesForDialog();

    if (NodePtr dim = guide_.dim.lock()) {
        TweenParams fade;
        fade.duration = kFlightMs;
        fade.alpha = 0.f;
        NodeRef ref = dim;
        // Needs no guard, since it holds only a weak reference to the node and nothing of this
        // object.
        fade.onComplete = [ref] {
            if (NodePtr d = ref.lock()) d->isVisible = false;
        };
        app_.animateTo(dim, std::move(fade));
    }
    auto shrink = [this](const NodePtr& bubble, std::function<void()> onShrunk) {
        TweenParams p;
        p.duration = kBubbleMs;
        p.xScale = 0.1f, p.yScale = 0.1f;
        NodeRef ref = bubble;
        p.onComplete = guarded([ref, onShrunk = std::move(onShrunk)] {
            if (NodePtr b = ref.lock()) b->isVisible = false;
            if (onShrunk) onShrunk();
        });
        app_.animateTo(bubble, std::move(p));
    };
    if (NodePtr award = guide_.awardBubble.lock())
        shrink(award, nullptr);
    else if (NodePtr question = guide_.questionBubble.lock())
        shrink(question, nullptr);
    NodePtr back = guide_.backBubble.lock();
    if (!back) return;
    shrink(back, [this] {
        NodePtr g = guide_.group.lock();
        if (!g) return;
        TweenParams home;
        home.duration = kFlightMs;
        home.x = guide_.origX, home.y = guide_.origY;
        home.xScale = guide_.scale, home.yScale = guide_.scale;
        home.easing = Easing::BounceOut;
        home.onComplete = guarded([this] {
            md_.inputAllowed = true;
            md_.buttyOnScreen = false;
            startPhysics();
            // A bubble still present means that this opening showed an award; only then does the
            // scene start again.
            if (NodePtr award = guide_.awardBubble.lock()) {
                destroyTree(award);
                guide_.awardBubble.reset();
                guide_.awardPulseIcon.reset();
                app_.scenes->restartScene();
            }
            guideBusy = false;
        });
        app_.animateTo(g, std::move(home));
    });
}

void Guide::questionAction(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began || guideBusy) return;
    NodePtr bubble = guide_.questionBubble.lock();
    if (!bubble) return;
    // Empty until the pulse ends, so quick repeated taps start one repeat of the instruction; the
    // listener itself stays.
    questionSlot_.action = nullptr;
    playEffect("chimesSound");
    NodeRef guideRef = guide_.group;
    pulse(bubble, [this, guideRef] {
        // If another guide has been built meanwhile, displayButterfly has already filled the slot
        // for her.
        if (guideRef == guide_.group)
            questionSlot_.action = [this](const TouchEvent& ev) { questionAction(ev); };
    });
    app_.startTimer(kRepeatInstructionMs, guarded([this, guideRef] {
                        if (!guideRef.lock()) return;  // its screen is gone
                        // The scene is looked up when the timer fires, not at the touch. The
                        // second menu shares the menu's scene id, so its voice is chosen by
                        // whichMenu.
                        std::string name = app_.scenes->sceneNameOf(SceneSlot::Current);
                        if (name == screenId(ScreenKind::Menu) && md_.whichMenu == "menu2")
                            name = "sceneMenu1";
                        playIntro(name, true);
                    }));
}

void Guide::backAction(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return;
    NodePtr bubble = guide_.backBubble.lock();
    if (!bubble) return;
    // The screen is being left, so neither action is put back here; the next displayButterfly
    // fills both.
    backSlot_.action = nullptr;
    questionSlot_.action = nullptr;
    playEffect("chimesSound");
    pulse(bubble, [this] {
        md_.fadeOutSound();
        // The flag outlives the screen, so it is cleared before the switch.
        guideBusy = false;
        app_.scenes->switchScene(md_.backScene, SceneEffect::Dissolve, 800);
    });
}

}  // namespace numbolo
