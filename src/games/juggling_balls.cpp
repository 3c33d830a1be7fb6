// SPDX-License-Identifier: GPL-3.0-or-later
// "Juggling Balls", the mini-game of the trampoline under falling balls.
#include "games/juggling_balls.h"

#include "core/game.h"

namespace numbolo {

// Runs one round of ball bouncing: set-up binds the level's balls, borders and trampoline, and a
// reset leaves one ball in play. From then on the contacts reported by the physics drive the
// score, the extra balls and the end of the game. A contact that earns a ball only sets
// addBallPending_; the next frame switches the ball on, outside the contact callback. The balls in
// play fill balls_ from index 0, so ballsInPlay_ is also the index of the next one to join.
bool ballJoinsAt(int score, int ballsInPlay) {
    // Zero has to be ruled out: 0 % step is 0 and would count as a hit.
    if (ballsInPlay >= JugglingBalls::kMaxBalls || score <= 0) return false;
    // The step is 10, 30 or 50 for one, two or three balls in play. With two balls, a score of 20
    // gives 20 % 30 = 20, so none joins before 30.
    return score % (10 + 20 * (ballsInPlay - 1)) == 0;
}

void JugglingBalls::setupGame(const NodePtr&) {
    MyData& md = game_.mydata;
    ballsInPlay_ = 1;
    if (!level_) return;
    for (int i = 0; i < kMaxBalls; ++i) {
        Ball& b = balls_[size_t(i)];
        // A ball the level lacks keeps an empty node, which placeBall skips.
        b = Ball{};
        LevelObjectPtr o = findLayerObject(*level_, "ball", "ball" + std::to_string(i + 1));
        if (!o) continue;
        b.node = o->view;
        b.body = o->body;
        b.startX = md.sHW + 5;
        // y grows downward, so the ball waits just above the top edge.
        b.startY = md.topY - b.node->height / 2;
        placeBall(i, i < ballsInPlay_);
    }
    LevelObjectPtr bottom = findLayerObject(*level_, "borders", "bottom");
    LevelObjectPtr left = findLayerObject(*level_, "borders", "left");
    LevelObjectPtr right = findLayerObject(*level_, "borders", "right");
    if (bottom) {
        bottomBody_ = bottom->body;
        bottom->view->y = md.bottomY + bottom->view->height / 2;
    }
    if (left) {
        const NodePtr& l = left->view;
        // Each wall stands outside the screen with its inner edge on the screen's edge. The right
        // one is placed by the left one's size, so both must be equally large.
        l->x = md.leftX - l->width / 2;
        l->y = md.bottomY - l->height / 2;
        if (right) {
            right->view->x = md.rightX + l->width / 2;
            right->view->y = md.bottomY - l->height / 2;
        }
    }
    buildScoreCounter("ball", 0.4f, 50, 25);
    if (LevelObjectPtr t = findLayerObject(*level_, "trampoline", "trampoline")) {
        trampoline_ = t->view;
        trampolineStartX_ = trampoline_->x;
    }
    if (LevelObjectPtr f = findLayerObject(*level_, "trampoline", "floor")) {
        floorBar_ = f->view;
        floorBody_ = f->body;
        floorStartX_ = floorBar_->x;
    }
    if (game_.guide) game_.guide->displayButterfly(view, 0, 0);
}

void JugglingBalls::loadSounds() {
    MyData& md = game_.mydata;
    sounds_["jumpSound"].handle = md.newSound("sounds/jump");
    sounds_["collisionSound"].handle = md.newSound("sounds/collide");
}

void JugglingBalls::placeBall(int i, bool inPlay) {
    Ball& b = balls_[size_t(i)];
    if (!b.node) return;
    PhysicsWorld& physics = *game_.app.physics;
    b.node->x = b.startX;
    b.node->y = b.startY;
    b.node->isVisible = inPlay;
    // Speed and spin from the last round would otherwise carry over.
    physics.setVelocity(b.body, 0, 0);
    physics.setAngularSpeed(b.body, 0);
    physics.setBodyActive(b.body, inPlay);
}

void JugglingBalls::resetGame() {
    game_.mydata.numberAttempts = 1;
    addBallPending_ = false;
    setScore(0);
    ballsInPlay_ = 1;
    for (int i = 0; i < kMaxBalls; ++i) placeBall(i, i < ballsInPlay_);
    // The visible trampoline glides home, while the bar that takes the bounces is there at once.
    if (trampoline_)
        game_.app.animateTo(trampoline_, {.duration = kGlideBackMs, .x = trampolineStartX_});
    if (floorBar_) floorBar_->x = floorStartX_;
}

void JugglingBalls::subscribeHandlers() {
    PhysicsWorld& physics = *game_.app.physics;
    if (trampoline_ && !dragListener_)
        dragListener_ =
            listenTouch(trampoline_, [this](const TouchEvent& e) { return trampolineDrag(e); });
    // The index is captured by value, so each handler knows its own ball after the loop has ended.
    for (int i = 0; i < kMaxBalls; ++i)
        physics.setCollisionHandler(balls_[size_t(i)].body,
                                    [this, i](const Collision& c) { onBallContact(i, c); });
    if (!frameListener_)
        frameListener_ = game_.app.events.listenFrame([this](double) { onFrame(); });
}

void JugglingBalls::unsubscribeHandlers() {
    PhysicsWorld& physics = *game_.app.physics;
    dragListener_.reset();
    drag_.release(game_.app);
    for (const Ball& b : balls_) physics.setCollisionHandler(b.body, {});
    frameListener_.reset();
    // An overlay not yet opened is dropped with the game.
    game_.app.stopTimer(overlayTimer_);
    overlayTimer_ = 0;
}

bool JugglingBalls::trampolineDrag(const TouchEvent& e) {
    return drag_.onTouch(game_.app, game_.mydata, trampoline_, floorBar_, e);
}

void JugglingBalls::onBallContact(int i, const Collision& c) {
    // Only the start of a touch counts, so one landing scores once.
    if (c.phase != CollisionPhase::Began || gameEnded_) return;
    if (c.other == bottomBody_) {
        gameEnded_ = true;  // no later contact counts or ends the game again
        drag_.release(game_.app);
        overlayTimer_ = game_.app.startTimer(kOverlayDelayMs, [this] {
            // The timer has fired, so unsubscribeHandlers must not find its old id.
            overlayTimer_ = 0;
            gameOver();
        });
        return;
    }
    if (c.other == floorBody_) {
        playEffect("jumpSound");
        setScore(score_ + 1);
        // Needs the score already raised. The flag holds one ball, however many bounces come
        // before the next frame.
        if (ballJoinsAt(score_, ballsInPlay_)) addBallPending_ = true;
        // Applied before the contact is resolved: the rebound throws the ball back up faster,
        // and away from the trampoline's centre the further off centre it lands.
        const Ball& b = balls_[size_t(i)];
        // Landing 30 units right of the bar's centre gives a sideways impulse of 30, landing 30
        // left gives -30, and dead centre gives none.
        if (b.node && floorBar_)
            game_.app.physics->applyImpulse(b.body, b.node->x - floorBar_->x, kKickDown, b.node->x,
                                            b.node->y);
        return;
    }
    playEffect("collisionSound");
}

void JugglingBalls::onFrame() {
    if (!addBallPending_) return;
    addBallPending_ = false;
    if (ballsInPlay_ >= kMaxBalls) return;
    ++ballsInPlay_;
    // Going from one ball to two places index 1.
    placeBall(ballsInPlay_ - 1, true);
}

}  // namespace numbolo
