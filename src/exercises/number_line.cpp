// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/number_line.h"

#include <algorithm>
#include <cmath>

#include "core/mydata.h"
#include "platform/app.h"
#include "platform/numbered.h"

namespace numbolo {

namespace {

// Lays out numbered points with their labels and moves an animal among them, in two ways. The
// opening hop, the slides and the fades are handed to the app's tweens and trajectories, while an
// arc jump is only recorded by arcJump and then advanced by arcStep, once per frame. Jumps
// therefore need subscribe to be active, and layout must have run first, since it finds the nodes
// and records the home positions that later moves start from. Nodes are held by references that
// are locked on use, so a method whose node is gone skips that work.
constexpr float kPi = 3.14159265358979f;

// The absolute value matters because a node turned to face left has a negative xScale.
float drawnWidth(const Node& n) {
    return n.width * std::fabs(n.xScale);
}

float drawnHeight(const Node& n) {
    return n.height * std::fabs(n.yScale);
}

NodePtr nodeOf(const LevelRecord& level, const std::string& layer, const std::string& name) {
    LevelObjectPtr o = findLayerObject(level, layer, name);
    return o ? o->view : nullptr;
}

}  // namespace

NumberLine::NumberLine(App& app, MyData& md, NumberLineValues values)
    : app_(app), md_(md), values_(std::move(values)) {}

void NumberLine::forget() {
    points_.clear(), labels_.clear(), plates_.clear(), labelHomeY_.clear();
    view_.reset(), lineGroup_.reset(), animal_.reset();
    hatBack_.reset(), hatBottom_.reset(), hatFront_.reset();
    trace_.reset(), jumpLabel_.reset();
    // An ended arc makes arcStep return at once, so a jump begun in the earlier view does not
    // carry on in the next.
    state_ = ArcState::Ended;
    angle_ = 0;
}

// The long line rises over the bench when the board is up: a light plate under each label
// keeps the number readable against the bench's stars.
void NumberLine::underlay(const NodePtr& label) {
    Node* layer = label->parent();
    if (!layer) return;
    // Keeps plates_ parallel to labels_. layout has already stored the current label, so the last
    // slot is its own, and a number without a label leaves an empty slot.
    plates_.resize(labels_.size());
    const auto& siblings = layer->children();
    // Inserting at the label's own index puts the plate directly before it among the children, and
    // so behind it. That is why the plate is made without a parent.
    const size_t at = size_t(std::find(siblings.begin(), siblings.end(), label) - siblings.begin());
    NodePtr plate = makeRect(nullptr, label->x, label->y, std::max(label->width, 24.f) + 18,
                             0.8f * label->height, 12);
    plate->shape.fill = Color::rgb255(255, 248, 230);
    plate->alpha = 0.9f;
    layer->insertAt(at, plate);
    plates_.back() = plate;
}

void NumberLine::layout(LevelLoader& loader, LevelRecord& level, const NodePtr& view) {
    forget();
    view_ = view;
    labelsBottom_ = 0;
    const bool longLine = values_.lastPoint > 10;
    if (LevelLayer* layer = findLayer(level, "number_line")) {
        lineGroup_ = layer->view;
        // Slides and lifts are computed from these home values, so they are read before anything
        // moves the layer.
        if (layer->view) lineHome_ = layer->view->x, lineHomeY_ = layer->view->y;
    }

    // The line: one image, or a left and a right part that overlap.
    NodePtr left;
    if (longLine) {
        left = nodeOf(level, "number_line", "num_line1");
        NodePtr right = nodeOf(level, "number_line", "num_line");
        if (left) left->x = 545, left->y = kLineY;
        if (right) {
            // With a left part drawn 1000 wide, the right part goes to 545 + 1000 - 46 = 1499.
            right->x = 545 + (left ? drawnWidth(*left) : 0) - kLineOverlap;
            right->y = kLineY;
        }
    } else {
        left = nodeOf(level, "number_line", "num_line");
        if (left) left->x = 590, left->y = 600;
    }
    const float lineY = left ? left->y : (longLine ? kLineY : 600);
    const float lineH = left ? drawnHeight(*left) : 50;

    for (int n = 0; n <= values_.lastPoint; ++n) {
        // Points stand 100 apart, so kScrollWidth is exactly ten of them.
        const float x = values_.pointZeroX + 100.f * float(n);
        ObjectDescription d;
        d.objType = "LevelText";
        d.name = "text_" + std::to_string(n);
        d.x = x, d.y = lineY + lineH;
        d.anchorX = 0.5, d.anchorY = 0.5;
        d.textProps.text = std::to_string(n);
        d.textProps.font = md_.fontName;
        d.textProps.size = 40;
        LevelObjectPtr label = loader.addLevelObject(level, "number_line", d);
        // A missing label still takes a slot, as a missing point does below, so that the index
        // stays equal to the number.
        labels_.push_back(label ? NodeRef(label->view) : NodeRef());
        labelHomeY_.push_back(label && label->view ? label->view->y : 0.f);
        if (label && label->view) {
            labelsBottom_ = std::max(labelsBottom_, label->view->y + drawnHeight(*label->view) / 2);
            if (longLine) underlay(label->view);
        }

        NodePtr p = nodeOf(level, "number_line", numbered("p", n));
        if (p) {
            p->x = x + (n % 5 == 0 ? 0.f : 5.f);
            // The factor 0.45 instead of 0.5 lets a centre-anchored pedestal reach into the line
            // by 5 % of its height.
            p->y = lineY - lineH / 2 - 0.45f * drawnHeight(*p);
        }
        points_.push_back(p);
    }

    const std::string hatLayer = values_.hatWithAnimal ? values_.animalLayer : "number_line";
    hatBack_ = nodeOf(level, hatLayer, "hat_up_back");
    hatBottom_ = nodeOf(level, hatLayer, "hat_bottom");
    hatFront_ = nodeOf(level, hatLayer, "hat_up_front");
    if (NodePtr a = nodeOf(level, values_.animalLayer, values_.animalName)) {
        animal_ = a;
        // The hat position that resetAnimal returns to, and the fallback of landingPoint when a
        // point has no node.
        home_ = {a->x, a->y};
        a->isVisible = false;
    }
}

NodePtr NumberLine::point(int n) const {
    return n >= 0 && n < int(points_.size()) ? points_[size_t(n)].lock() : nullptr;
}

NodePtr NumberLine::label(int n) const {
    return n >= 0 && n < int(labels_.size()) ? labels_[size_t(n)].lock() : nullptr;
}

bool NumberLine::atHome() const {
    NodePtr a = animal();
    return a && a->x == home_.x && a->y == home_.y;
}

Point NumberLine::landingPoint(int n) const {
    NodePtr p = point(n);
    if (!p) return home_;
    return {p->x, p->y - drawnHeight(*p) + values_.landingOffset};
}

void NumberLine::play(const char* key) {
    if (!sounds_) return;
    auto it = sounds_->find(key);
    if (it != sounds_->end()) md_.playSound(it->second);
}

void NumberLine::resetAnimal() {
    // Drops a jump in progress without calling the arc-end step.
    state_ = ArcState::Ended;
    NodePtr a = animal();
    if (!a) return;
    // The animal sits in front of the back rim and behind the hat's body and front rim.
    if (values_.hatWithAnimal) {
        // The back rim is lowered after the animal and so ends up behind it; the other order would
        // put the animal behind the rim.
        a->lower();
        if (NodePtr back = hatBack_.lock()) back->lower();
    } else {
        if (NodePtr front = hatFront_.lock()) front->raise();
        if (NodePtr bottom = hatBottom_.lock()) bottom->raise();
    }
    a->x = home_.x, a->y = home_.y;
    a->xScale = 1;
    // Made transparent before it becomes visible, so the fade starts from nothing.
    a->alpha = 0;
    a->isVisible = true;
    TweenParams fade;
    fade.duration = values_.fadeInMs;
    fade.alpha = 1;
    app_.animateTo(a, fade);
}

void NumberLine::openingHop(int n, std::function<void()> landed) {
    NodePtr a = animal();
    if (!a) return;
    play(values_.frogOnRise ? "frogSound" : "jumpSound");
    const Point end = landingPoint(n);
    TweenParams rise;
    rise.duration = values_.riseMs;
    rise.y = a->y - 50;
    rise.easing = Easing::SineInOut;
    // The animal is looked up again because its view may be gone by the time the rise ends. The
    // lambda is mutable so that landed can be moved on into the flight.
    rise.onComplete = [this, end, landed = std::move(landed)]() mutable {
        NodePtr risen = animal();
        if (!risen) return;
        if (values_.frogOnRise) play("jumpSound");
        // Brings the animal in front of its siblings, out from between the parts of the hat.
        risen->raise();
        app_.trajectories.ballisticMove(risen, end.x, end.y, kFlightMs, kFlightApex,
                                        std::move(landed));
        risen->playSprite();
    };
    app_.animateTo(a, rise);
}

void NumberLine::arcJump(int n, std::string label) {
    NodePtr a = animal();
    NodePtr p = point(n);
    if (!a || !p) return;
    arc_ = Arc{};
    arc_.startX = a->x, arc_.startY = a->y;
    // Signed: negative for a jump to the left. The height grows with the distance, so five points
    // (w 500) give h 230, a rise of 115 above the start. The arc comes down at the height it
    // started from, not at the point's own y.
    arc_.w = p->x - arc_.startX;
    arc_.h = 80 + 0.3f * std::fabs(arc_.w);
    arc_.s = 0, arc_.e = 180;
    pendingLabel_ = std::move(label);
    state_ = ArcState::Start;
}

NodePtr NumberLine::traceParent() const {
    return values_.traceInLine ? lineGroup_.lock() : view_.lock();
}

void NumberLine::arcStep() {
    // Between jumps the frame tick ends here.
    if (state_ == ArcState::Ended) return;
    NodePtr a = animal();
    if (!a) {
        state_ = ArcState::Ended;
        return;
    }
    if (state_ == ArcState::Start) {
        md_.inputAllowed = false;
        play("jumpSound");
        state_ = ArcState::Running;
        arc_.centreX = arc_.startX + arc_.w / 2;
        arc_.centreY = arc_.startY;
        arc_.rx = arc_.w / 2, arc_.ry = arc_.h / 2;
        // The angles arrive in degrees and are turned into radians once, in the first frame of the
        // jump.
        arc_.s = arc_.s * kPi / 180, arc_.e = arc_.e * kPi / 180;
        angle_ = arc_.s;
        // Every jump draws a trace of its own; the screens remove the earlier ones.
        trace_.reset(), jumpLabel_.reset();
        TweenParams spin;
        spin.duration = 1000;
        spin.relative = true;
        spin.rotation = arc_.w > 0 ? 360.f : -360.f;
        app_.animateTo(a, spin);
        a->playSprite();
    }
    if (angle_ >= arc_.e) {
        // The state is set before the callback, so an arcJump made inside it is not overwritten.
        // With steps of 0.05 the last drawn angle is about 3.10, since 3.15 is past pi; the animal
        // stops a little short of the full arc.
        state_ = ArcState::Ended;
        if (arcEnd_) arcEnd_();
        return;
    }
    // Angle 0 gives startX and pi gives startX + w. A jump to the left has a negative rx, so the
    // same formula serves both ways.
    const float x = arc_.centreX - arc_.rx * std::cos(angle_);
    const float y = arc_.centreY - arc_.ry * std::sin(angle_);
    a->x = x, a->y = y;
    if (values_.traceWidth > 0) {
        const Point t{x, y + 40};
        if (NodePtr tr = trace()) {
            tr->points.push_back(t);
        } else if (NodePtr parent = traceParent()) {
            // The second point, one unit higher, gives the polyline a segment from its first
            // frame.
            NodePtr line = makePolyline(parent, {t, {t.x, t.y - 1}});
            line->shape.stroke = Color{0, 0, 0, 1};
            line->shape.strokeWidth = values_.traceWidth;
            trace_ = line;
        }
        // Runs once per jump, at the first angle past the top: about 1.60, as 1.55 is still below
        // pi / 2.
        if (!jumpLabel() && angle_ >= arc_.e / 2 && !pendingLabel_.empty()) {
            if (NodePtr parent = traceParent()) {
                NodePtr text = makeText(parent, pendingLabel_, x, y + 8, md_.fontName, 42);
                text->text.color = Color{0, 0, 0, 1};
                jumpLabel_ = text;
            }
        }
    }
    angle_ += kAngleStep;
}

void NumberLine::scroll(bool upper, int delayMs, std::function<void()> done) {
    NodePtr group = lineGroup();
    // Without a line group nothing slides and done is not called.
    if (!group) return;
    TweenParams slide;
    slide.duration = 1000;
    slide.delay = delayMs;
    slide.x = upper ? lineHome_ - kScrollWidth : lineHome_;
    slide.onComplete = std::move(done);
    app_.animateTo(group, slide);
}

float NumberLine::showingOffset(int keep, int other) const {
    NodePtr group = lineGroup();
    NodePtr k = point(keep), o = point(other);
    if (!group || !k) return lineHome_;
    // The halves first: the one that the kept number asks for.
    float offset = group->x;
    if (keep > 10) offset = lineHome_ - kScrollWidth;
    if (keep < 10) offset = lineHome_;
    // Both points with their pedestals on the visible screen: offset + x within [lo, hi].
    const float margin = 55;
    const float lo = md_.leftX + margin, hi = md_.sW - md_.leftX - margin;
    const float kx = k->x, ox = o ? o->x : kx;
    // Despite their names, least is the upper limit of the offset and most the lower one. Take
    // home 0, lo 55 and hi 1145 with points at 1301 (kept) and 901: the limits are -156 and -846,
    // so the half's -1000 becomes -846.
    const float least = hi - std::max(kx, ox), most = lo - std::min(kx, ox);
    if (most <= least)
        offset = std::clamp(offset, most, least);
    else  // too far apart: keep `keep` in sight and show as much towards `other` as fits
        offset = ox < kx ? hi - kx : lo - kx;
    // Never slides beyond either half, even if a point then stays outside the margins.
    return std::clamp(offset, lineHome_ - kScrollWidth, lineHome_);
}

void NumberLine::scrollToShow(int keep, int other, int delayMs) {
    NodePtr group = lineGroup();
    if (!group) return;
    const float to = showingOffset(keep, other);
    if (to == group->x && delayMs == 0) return;
    TweenParams slide;
    slide.duration = 1000;
    slide.delay = delayMs;
    slide.x = to;
    app_.animateTo(group, slide);
}

bool NumberLine::onScreen(int n) const {
    NodePtr p = point(n);
    if (!p) return false;
    const Bounds b = p->contentBounds();
    return b.xMin >= md_.leftX - 0.5f && b.xMax <= md_.sW - md_.leftX + 0.5f;
}

float NumberLine::highestStand() const {
    const NodePtr a = animal();
    const float half = a ? drawnHeight(*a) / 2 : 0;
    std::optional<float> top;
    // Smaller y is higher, so the minimum finds the highest landing.
    for (int n = 0; n <= values_.lastPoint; ++n)
        if (point(n)) top = std::min(top.value_or(landingPoint(n).y), landingPoint(n).y);
    // An arc ends 4 % of its height short of coming down; the longest arc rises the most.
    const float longest = 100.f * float(values_.lastPoint);
    // On a line to 20 the longest arc has a half height of 340, which adds 15.3.
    return top.value_or(home_.y) - half - 0.045f * (80 + 0.3f * longest) / 2;
}

void NumberLine::keepAboveBoard() {
    NodePtr group = lineGroup();
    if (!group) return;
    float lift = 0;
    NodePtr keys = md_.keyboardGroup.lock();
    NodePtr view = view_.lock();
    // The board's y can be compared with the view's units only while it is a direct child of the
    // view.
    if (keys && keys->isVisible && view && keys->parent() == view.get()) {
        // The strap's top edge, 170.5 above the board's centre, is the board's highest reach.
        constexpr float kStrapReach = 170.5f, kClearance = 6;
        // With the labels' bottom at 660 and the board at 800, the lift is 666 - 629.5 = 36.5; a
        // board further down gives 0.
        lift = std::max(0.f, labelsBottom_ + kClearance - (keys->y - kStrapReach));
    }
    float lineLift = lift;
    if (clearBelow_) {
        constexpr float kMargin = 4;
        const float room = lineHomeY_ + highestStand() - (*clearBelow_ + kMargin);
        // If only 20 of a lift of 36.5 is free above the animal, the line rises 20 and the labels
        // add the other 16.5 themselves.
        lineLift = std::clamp(room, 0.f, lift);
    }
    group->y = lineHomeY_ - lineLift;
    // The labels with their plates go up the rest of the way, onto the line.
    for (size_t n = 0; n < labels_.size(); ++n) {
        // Set from the home y each frame, so lifts do not add up and everything returns when the
        // board goes.
        const float y = labelHomeY_[n] - (lift - lineLift);
        if (NodePtr label = labels_[n].lock()) label->y = y;
        if (n < plates_.size())
            if (NodePtr plate = plates_[n].lock()) plate->y = y;
    }
}

void NumberLine::closingFades(const NodePtr& panel) {
    TweenParams out;
    out.delay = kFadeDelayMs;
    out.duration = kFadeMs;
    out.alpha = 0;
    if (NodePtr a = animal()) app_.animateTo(a, out);
    for (NodeRef* ref : {&trace_, &jumpLabel_}) {
        NodePtr n = ref->lock();
        if (!n) continue;
        TweenParams gone = out;
        gone.onComplete = [this, ref, weak = NodeRef(n)] {
            NodePtr faded = weak.lock();
            if (!faded) return;
            // A new jump may have put its own trace here during the fade, so the reference is
            // cleared only if it still holds the faded node. The faded node is destroyed either
            // way.
            if (ref->lock() == faded) ref->reset();
            destroyTree(faded);
        };
        app_.animateTo(n, gone);
    }
    if (panel) {
        TweenParams shrink;
        shrink.delay = kFadeDelayMs;
        shrink.duration = kFadeMs;
        shrink.xScale = shrink.yScale = 0.01f;
        app_.animateTo(panel, shrink);
    }
}

void NumberLine::clearTrace() {
    for (NodeRef* ref : {&trace_, &jumpLabel_}) {
        if (NodePtr n = ref->lock()) destroyTree(n);
        ref->reset();
    }
}

void NumberLine::subscribe() {
    // Drops an earlier subscription first; with two, the arc would advance twice per frame.
    unsubscribe();
    frame_ = app_.events.listenFrame([this](double) {
        arcStep();
        keepAboveBoard();
    });
}

void NumberLine::unsubscribe() {
    frame_.reset();
    if (NodePtr a = animal()) app_.trajectories.cancel(a);
}

}  // namespace numbolo
