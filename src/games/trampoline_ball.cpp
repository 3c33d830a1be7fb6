// SPDX-License-Identifier: GPL-3.0-or-later
// "Trampoline Ball", the mini-game of the ball and the two baskets.
#include "games/trampoline_ball.h"

#include <vector>

#include "core/game.h"

namespace numbolo {

namespace {
// Runs the basket game as callbacks around shared state. setupGame looks up nodes and bodies in
// the level, resetGame starts a round, and from then on touches, contacts and frames drive the
// play. A contact with the right basket only sets passPending_; the next frameStep scores it,
// swaps the balls and brings the next sum. A wrong basket, the ground or the run-out timer calls
// gameOver. setupGame must come before subscribeHandlers, which attaches to the bodies found
// there.
constexpr float kNumberSize = 52;
constexpr float kNumberBelowNet = 8;
constexpr float kPlateWidth = 80, kPlateHeight = 62, kPlateRadius = 16;
const Color kPlateColour = Color::rgb255(139, 0, 0);
constexpr float kIconScale = 0.4f, kIconOffset = 70, kScoreGap = 15, kTimerGap = 80;

NodePtr viewOf(const LevelRecord& level, const std::string& layer, const std::string& name) {
    LevelObjectPtr o = findLayerObject(level, layer, name);
    return o ? o->view : nullptr;
}
BodyId bodyOf(const LevelRecord& level, const std::string& layer, const std::string& name) {
    LevelObjectPtr o = findLayerObject(level, layer, name);
    return o ? o->body : BodyId{};
}
}  // namespace

// The drop point lies one ball radius plus 20 above the top edge of the high sensor, as y grows
// downwards. With the sensor at y 300 and 20 high, and a ball 100 high, that is 290 - 50 - 20 =
// 220. Without a sensor node, x falls back to the net.
Point TrampolineBall::basketMouth(Side side) const {
    const Basket& b = basket(side);
    PhysicsWorld& physics = *game_.app.physics;
    NodePtr high = physics.nodeOf(b.high);
    const float x = high ? high->x : (b.net ? b.net->x : 0);
    const float y = high ? high->y - high->height / 2 : 0;
    const float radius = ball(1) ? ball(1)->height / 2 : 60;
    return Point{x, y - radius - 20};
}

void TrampolineBall::setupGame(const NodePtr& root) {
    MyData& md = game_.mydata;
    balls_ = {};
    // Assigning a fresh Basket clears its text, net, bodies and number; highState is the one field
    // carried over.
    left_ = Basket{.highState = left_.highState};
    right_ = Basket{.highState = right_.highState};
    if (level_) {
        const LevelRecord& level = *level_;
        // Both balls wait just above the visible top edge at the centre; ball 2 is out of play.
        for (int i = 0; i < 2; ++i) {
            LevelObjectPtr o = findLayerObject(level, "ball", "ball" + std::to_string(i + 1));
            if (!o) continue;
            Ball& b = balls_[size_t(i)];
            b.node = o->view;
            b.body = o->body;
            b.start = Point{md.sHW, md.topY - b.node->height / 2};
            placeBall(b, i == 0);
        }

        // The baskets keep to the visible edges on wide screens.
        auto follow = [&](const std::string& layer, float dx) {
            if (LevelLayer* l = findLayer(level, layer))
                for (const LevelObjectPtr& o : l->objects) o->view->x += dx;
        };
        // Layer basket1 holds the right basket and basket2 the left one. A leftX of -60 moves the
        // first 60 to the right and the second 60 to the left. This has to precede the number
        // texts, which take their place from the shifted nets.
        follow("basket1", -md.leftX);
        follow("basket2", md.leftX);
        right_.net = viewOf(level, "basket1", "net");
        right_.high = bodyOf(level, "basket1", "right_high_sensor");
        right_.low = bodyOf(level, "basket1", "right_low_sensor");
        left_.net = viewOf(level, "basket2", "net");
        left_.high = bodyOf(level, "basket2", "left_high_sensor");
        left_.low = bodyOf(level, "basket2", "left_low_sensor");
        for (auto [b, name] :
             {std::pair{&left_, "text_result_left"}, std::pair{&right_, "text_result_right"}}) {
            ObjectDescription d;
            d.objType = "LevelText";
            d.name = name;
            d.textProps.text = "";
            d.textProps.font = md.fontName;
            d.textProps.size = kNumberSize;
            if (b->net) d.x = b->net->x, d.y = b->net->y + kNumberBelowNet;
            if (LevelObjectPtr t = game_.loader.addLevelObject(*level_, "result", d)) {
                b->text = t->view;
                b->text->text.color = Color{1, 1, 1, 1};
                addNumberPlate(*b->text);
            }
        }

        // The ground on the visible bottom edge, the walls just outside the visible sides.
        NodePtr bottom = viewOf(level, "borders", "bottom");
        NodePtr left = viewOf(level, "borders", "left");
        NodePtr right = viewOf(level, "borders", "right");
        if (bottom) bottom->y = md.bottomY + bottom->height / 2;
        if (left) {
            left->x = md.leftX - left->width / 2;
            left->y = md.bottomY - left->height / 2;
            // The right wall is placed with the left wall's half width and y, so it moves only
            // when both walls exist.
            if (right) right->x = md.rightX + left->width / 2, right->y = left->y;
        }
        bottom_ = bodyOf(level, "borders", "bottom");

        trampoline_ = viewOf(level, "trampoline", "trampoline");
        floorBar_ = viewOf(level, "trampoline", "floor");
        floorBody_ = bodyOf(level, "trampoline", "floor");
        if (trampoline_) trampolineStartX_ = trampoline_->x;
        if (floorBar_) floorStartX_ = floorBar_->x;
    }

    buildScoreCounter("ball", kIconScale, kIconOffset, kScoreGap);
    timer_ = level_ ? viewOf(*level_, "score", "timer") : nullptr;
    if (timer_) {
        if (NodePtr icon = viewOf(*level_, "score", "ball")) {
            // The gap is counted from the icon's scaled width: an icon at x 70, 100 wide at scale
            // 0.4, puts the timer at 70 + 40 + 80 = 190.
            timer_->x = icon->x + icon->width * icon->xScale + kTimerGap;
            timer_->y = icon->y;
        }
    }
    buildEquationPanel(PanelEdge::Top, 0.5f);
    float frameWidth = 0;
    if (panel_.frame) frameWidth = panel_.frame->width * panel_.frame->xScale;
    if (game_.guide) game_.guide->displayButterfly(root, md.sHW + 0.8f * frameWidth, 0);
}

// White digits alone vanish in the white nets: each number stands on a dark plate, which
// reads the same whatever the net and the tent behind it look like.
void TrampolineBall::addNumberPlate(Node& number) {
    Node* layer = number.parent();
    if (!layer) return;
    NodePtr plate = makeRect(nullptr, number.x, number.y, kPlateWidth, kPlateHeight, kPlateRadius);
    plate->name = number.name + "_plate";
    plate->shape.fill = kPlateColour;
    plate->shape.stroke = Color{1, 1, 1, 1};
    plate->shape.strokeWidth = 3;
    const auto& kids = layer->children();
    // The plate takes the number's own index and pushes the number up by one: a number at 4 goes
    // to 5, and so is drawn over the plate. The loop must stop there, because the child list has
    // just changed.
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == &number) {
            layer->insertAt(i, plate);  // just below the number
            break;
        }
}

void TrampolineBall::loadSounds() {
    MyData& md = game_.mydata;
    sounds_["jumpSound"].handle = md.newSound("sounds/jump");
    sounds_["collisionSound"].handle = md.newSound("sounds/collide");
    sounds_["netSound"].handle = md.newSound("sounds/swish_sound");
}

// Brings a ball to its start at rest and switches view and body together, so a ball out of play is
// neither seen nor simulated. The tween stops first; a fade still running would go on lowering
// alpha, and its completion would hide the ball and switch off its body.
void TrampolineBall::placeBall(Ball& ball, bool inPlay) {
    if (!ball.node) return;
    PhysicsWorld& physics = *game_.app.physics;
    game_.app.tweens.stopNode(ball.node);  // a fade still running belongs to the last basket
    ball.node->x = ball.start.x;
    ball.node->y = ball.start.y;
    ball.node->rotation = 0;
    ball.node->alpha = 1;
    ball.node->isVisible = inPlay;
    physics.setVelocity(ball.body, 0, 0);
    physics.setAngularSpeed(ball.body, 0);
    physics.setBodyActive(ball.body, inPlay);
}

void TrampolineBall::resetGame() {
    MyData& md = game_.mydata;
    activeBall_ = 1;
    passPending_ = false;
    md.numberAttempts = 1;
    setScore(0);
    placeBall(balls_[0], true);
    placeBall(balls_[1], false);
    // The drag ends before the glide home starts, otherwise finger and animation would both set
    // the trampoline's x. The floor bar has no glide and jumps to its start at once.
    drag_.release(game_.app);
    if (trampoline_)
        game_.app.animateTo(trampoline_, {.duration = kGlideMs, .x = trampolineStartX_});
    if (floorBar_) floorBar_->x = floorStartX_;
    // If input is still barred after the restart, the next frameStep pauses the timer again.
    timerPaused_ = false;
    if (timer_) {
        timer_->selectSequence("seqTimer");
        timer_->playSprite();
    }
    newTaskList();
    nextTask();
    showChoices();
}

// Reads the current task, so it has to follow nextTask. With fewer than two choices the baskets
// keep their old numbers and texts. The number stored here, not the text, is what onLowSensor
// compares.
void TrampolineBall::showChoices() {
    const std::vector<int> choices = answerChoices(2);
    if (choices.size() < 2) return;
    left_.number = choices[0];
    right_.number = choices[1];
    for (const Basket* b : {&left_, &right_})
        if (b->text) setText(b->text, std::to_string(b->number));
}

// The guards keep a repeated call from adding a second touch or frame listener. Each ball's
// handler passes on its number counted from 1, as activeBall_ does.
void TrampolineBall::subscribeHandlers() {
    App& app = game_.app;
    if (trampoline_ && !dragListener_)
        dragListener_ =
            listenTouch(trampoline_, [this](const TouchEvent& e) { return trampolineDrag(e); });
    for (int i = 0; i < 2; ++i)
        app.physics->setCollisionHandler(balls_[size_t(i)].body,
                                         [this, i](const Collision& c) { onContact(i + 1, c); });
    if (!frameListener_) frameListener_ = app.events.listenFrame([this](double) { frameStep(); });
}

void TrampolineBall::unsubscribeHandlers() {
    App& app = game_.app;
    // Must happen while the drag is still known: once the listener is gone, the finger's end no
    // longer reaches drag_ and the capture would stay.
    drag_.release(game_.app);
    dragListener_.reset();
    for (const Ball& b : balls_) app.physics->setCollisionHandler(b.body, {});
    frameListener_.reset();
}

bool TrampolineBall::trampolineDrag(const TouchEvent& e) {
    return drag_.onTouch(game_.app, game_.mydata, trampoline_, floorBar_, e);
}

// The sideways push equals the ball's distance from the middle of the bar: a ball at 340 over a
// bar at 300 gets 40 to the right, one at 280 gets 20 to the left. A ball dead centre gets only
// the downward part.
void TrampolineBall::trampolineKick(const Ball& ball) {
    if (!ball.node || !floorBar_) return;
    game_.app.physics->applyImpulse(ball.body, ball.node->x - floorBar_->x, kKickDown, ball.node->x,
                                    ball.node->y);
}

// Sensor states are recorded before the check for the active ball, and an Ended contact even after
// the game is over, so highState can come from either ball. A fall from above reports the high
// sensor, then the low one while the high one is still touched. A ball rising from below meets the
// low sensor first, and that does not count.
void TrampolineBall::onContact(int ballIndex, const Collision& c) {
    if (c.phase == CollisionPhase::Ended) {
        if (c.other == left_.high) left_.highState = SensorState::Ended;
        if (c.other == right_.high) right_.highState = SensorState::Ended;
        return;
    }
    if (gameEnded_) return;
    if (c.other == left_.high) left_.highState = SensorState::Began;
    if (c.other == right_.high) right_.highState = SensorState::Began;
    // A scored ball fading out is no longer in play: its contacts neither score nor end the game.
    if (ballIndex != activeBall_) return;
    const Ball& ball = balls_[size_t(ballIndex - 1)];
    if (c.other == bottom_) {
        drag_.release(game_.app);
        gameOver();
    } else if (c.other == floorBody_) {
        playEffect("jumpSound");
        trampolineKick(ball);
    } else if (c.other == left_.low) {
        onLowSensor(left_);
    } else if (c.other == right_.low) {
        onLowSensor(right_);
    } else if (c.other != left_.high && c.other != right_.high) {
        // The high sensors are left out because passing one is no knock.
        playEffect("collisionSound");
    }
}

void TrampolineBall::onLowSensor(const Basket& basket) {
    // Only a ball falling in from above counts: it still touches the high sensor.
    if (basket.highState != SensorState::Began) return;
    // Scoring moves balls and switches bodies, so it waits for the next frame, outside the contact
    // callback. As this is a flag, two low contacts before that frame still score once.
    if (basket.number == task_.t)
        passPending_ = true;
    else
        gameOver();
}

void TrampolineBall::frameStep() {
    MyData& md = game_.mydata;
    if (!gameEnded_) {
        // A pending basket is looked at before the timer, so one made just as the time runs out
        // still counts. The timer ends the game once frameIndex reads 5, one less than
        // kTimerRunOutFrame.
        if (passPending_) {
            passPending_ = false;
            playEffect("netSound");
            scoreBasket();
        } else if (timer_ && timer_->sprite &&
                   timer_->sprite->frameIndex >= kTimerRunOutFrame - 1) {
            timer_->pauseSprite();
            gameOver();
        }
    }
    if (!timer_) return;
    // timerPaused_ makes the timer pause or resume once per change of inputAllowed, not on every
    // frame.
    if (!md.inputAllowed && !timerPaused_) {
        timerPaused_ = true;
        timer_->pauseSprite();
    } else if (md.inputAllowed && timerPaused_) {
        timerPaused_ = false;
        timer_->playSprite();
    }
}

void TrampolineBall::scoreBasket() {
    MyData& md = game_.mydata;
    setScore(score_ + 1);
    Ball& scored = balls_[size_t(activeBall_ - 1)];
    if (scored.node) {
        NodeRef node = scored.node;
        const BodyId body = scored.body;
        // The body stays active during the fade, so the scored ball falls on through the net. The
        // weak reference lets the completion do nothing if the node has gone by then.
        game_.app.animateTo(scored.node,
                            {.duration = kFadeMs, .alpha = 0.f, .onComplete = [this, node, body] {
                                 NodePtr n = node.lock();
                                 if (!n) return;
                                 n->isVisible = false;
                                 n->alpha = 1;
                                 game_.app.physics->setBodyActive(body, false);
                             }});
    }
    // The swap happens at once, not after the fade, so contacts of the scored ball are ignored
    // from here on. A new task list, due from numberAttempts 9, must come before nextTask, and the
    // choices after it.
    activeBall_ = activeBall_ == 1 ? 2 : 1;
    placeBall(balls_[size_t(activeBall_ - 1)], true);
    if (md.numberAttempts > 8) newTaskList();
    nextTask();
    showChoices();
}

}  // namespace numbolo
