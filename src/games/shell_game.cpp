// SPDX-License-Identifier: GPL-3.0-or-later
// "Shell Game", the mini-game of the three hats.
#include "games/shell_game.h"

#include "core/game.h"

namespace numbolo {

namespace {
constexpr float kHatY = 450, kBallY = 530, kSpacing = 300;
constexpr int kShadowFadeMs = 400;
constexpr int kListSize = 8;
}  // namespace

ShellPace nextPace(ShellPace pace) {
    if (pace.swapTime > 240)
        pace.swapTime -= 40;
    else if (pace.showTime > 0)
        pace.showTime -= 500;
    if (pace.showTime > 1000) pace.showTime -= 250;
    return pace;
}

void ShellGame::setupGame(const NodePtr& root) {
    MyData& md = game_.mydata;
    hatGroup_ = makeGroup(root);  // above the whole level
    for (int i = 0; i < 3; ++i) {
        Hat& h = hats_[size_t(i)];
        h = Hat{};
        h.homeX = kSpacing * float(i + 1);
        const std::string n = std::to_string(i + 1);
        if (!level_) continue;
        if (LevelLayer* ball = findLayer(*level_, "ball" + n)) {
            h.ball = ball->view;
            ObjectDescription d;
            d.objType = "LevelText";
            d.name = "text";
            d.textProps.text = std::to_string(0);  // each task sets its number
            d.textProps.font = md.fontName;
            d.textProps.size = 56;
            if (LevelObjectPtr t = game_.loader.addLevelObject(*level_, *ball, d)) {
                h.ballText = t->view;
                h.ballText->text.color = Color{0, 0, 0, 1};
            }
            h.ball->x = h.homeX, h.ball->y = kBallY;
        }
        if (LevelLayer* hat = findLayer(*level_, "hat" + n)) {
            h.group = hat->view;
            hatGroup_->insert(h.group);
            if (LevelObjectPtr s = findLayerObject(*hat, "shadow")) h.shadow = s->view;
            h.group->x = h.homeX, h.group->y = kHatY;
        }
    }
    buildScoreCounter("ball", 0.4f, 50, 25);
    buildEquationPanel(PanelEdge::Bottom, 0.5f);
    if (game_.guide) game_.guide->displayButterfly(root, 0, 0);
}

void ShellGame::loadSounds() {
    MyData& md = game_.mydata;
    sounds_["swishSound"].handle = md.newSound("sounds/slide");
    sounds_["openSound"].handle = md.newSound("sounds/slide_bongs");
    sounds_["chimesSound"].handle = md.newSound("sounds/chimes");
}

void ShellGame::resetGame() {
    game_.mydata.numberAttempts = 1;
    setScore(0);
    closeTaps();
    for (Hat& h : hats_) {
        if (h.group) h.group->x = h.homeX, h.group->y = kHatY, h.group->rotation = 0;
        if (h.shadow) h.shadow->alpha = 1;
        if (h.ball) h.ball->x = h.homeX, h.ball->y = kBallY;
    }
    pace_ = ShellPace{};
    startTask();
}

void ShellGame::subscribeHandlers() {
    paused_ = false;
    if (!frameListener_)
        frameListener_ = game_.app.events.listenFrame([this](double) { holdTweens(); });
}

void ShellGame::unsubscribeHandlers() {
    closeTaps();
    frameListener_.reset();
}

void ShellGame::holdTweens() {
    const bool allowed = game_.mydata.inputAllowed;
    if (allowed == !paused_) return;
    paused_ = !allowed;
    Tweener& tw = game_.app.tweens;
    const double now = game_.app.now();
    for (Hat& h : hats_) {
        for (const NodePtr& n : {h.group, h.ball}) {
            if (!n) continue;
            if (paused_)
                tw.pauseNode(n, now);
            else
                tw.resumeNode(n, now);
        }
    }
}

void ShellGame::startTask() {
    swapCount_ = 0;
    bool home = true;
    for (const Hat& h : hats_)
        if (h.group && h.group->y != kHatY) home = false;
    if (home) {
        beginTask();
        return;
    }
    for (int i = 0; i < 3; ++i) {
        Hat& h = hats_[size_t(i)];
        if (!h.group) continue;
        TweenParams down{.duration = kMoveMs, .delay = pace_.showTime, .y = kHatY};
        if (i == 2) down.onComplete = [this] { beginTask(); };
        game_.app.animateTo(h.group, down);
        if (h.shadow)
            game_.app.animateTo(h.shadow,
                                {.duration = kMoveMs, .delay = pace_.showTime, .alpha = 1.f});
    }
}

void ShellGame::beginTask() {
    if (score_ % kListSize == 0) newTaskList();
    showResult(false);
    nextTask();
    const std::vector<int> choices = answerChoices(3);
    for (size_t i = 0; i < hats_.size() && i < choices.size(); ++i) {
        hats_[i].number = choices[i];
        if (hats_[i].ballText) setText(hats_[i].ballText, std::to_string(choices[i]));
    }
    pace_ = nextPace(pace_);
    runShow();
}

void ShellGame::runShow() {
    App& app = game_.app;
    for (int i = 0; i < 3; ++i) {
        Hat& h = hats_[size_t(i)];
        if (!h.group) continue;
        TweenParams up{.duration = kMoveMs, .delay = kMoveMs, .relative = true, .y = -kRise};
        if (i == 0)  // the sound waits with the hat while the hats are held
            app.animateTo(
                h.group,
                {.duration = 0, .delay = kMoveMs, .relative = true, .x = 0.f, .onComplete = [this] {
                     playEffect("openSound");
                 }});
        if (i == 2)
            up.onComplete = [this] {
                for (int k = 0; k < 3; ++k) {
                    Hat& hk = hats_[size_t(k)];
                    if (!hk.group) continue;
                    TweenParams down{.duration = kMoveMs, .delay = pace_.showTime, .y = kHatY};
                    if (k == 2) down.onComplete = [this] { swap(); };
                    game_.app.animateTo(hk.group, down);
                    if (hk.shadow)
                        game_.app.animateTo(
                            hk.shadow,
                            {.duration = kMoveMs, .delay = pace_.showTime, .alpha = 1.f});
                }
            };
        app.animateTo(h.group, up);
        if (h.shadow)
            app.animateTo(h.shadow, {.duration = kShadowFadeMs, .delay = kMoveMs, .alpha = 0.f});
    }
}

void ShellGame::swap() {
    ++swapCount_;
    const std::vector<int> pick = game_.mydata.getRandomList(2, 3);
    if (pick.size() < 2) return;
    Hat& p = hats_[size_t(pick[0] - 1)];
    Hat& q = hats_[size_t(pick[1] - 1)];
    if (!p.group || !q.group || !p.ball || !q.ball) return;
    Hat& left = p.group->x < q.group->x ? p : q;
    Hat& right = &left == &p ? q : p;
    left.group->raise();  // the one moving right passes in front
    right.group->lower();
    auto remaining = std::make_shared<int>(4);
    auto done = [this, remaining] {
        if (--*remaining > 0) return;
        if (pace_.wantsAnotherSwap(swapCount_))
            swap();
        else
            openTaps();
    };
    const float px = p.group->x, qx = q.group->x, pbx = p.ball->x, qbx = q.ball->x;
    const int ms = pace_.swapTime;
    game_.app.animateTo(p.group, {.duration = ms, .x = qx, .onComplete = done});
    game_.app.animateTo(q.group, {.duration = ms, .x = px, .onComplete = done});
    game_.app.animateTo(p.ball, {.duration = ms, .x = qbx, .onComplete = done});
    game_.app.animateTo(q.ball, {.duration = ms, .x = pbx, .onComplete = done});
    playEffect("swishSound");
}

void ShellGame::openTaps() {
    closeTaps();
    for (int i = 0; i < 3; ++i) {
        Hat& h = hats_[size_t(i)];
        h.tap = listenTouch(h.group, [this, i](const TouchEvent& e) { return onTap(i, e); });
    }
    tapsOpen_ = true;
}

void ShellGame::closeTaps() {
    for (Hat& h : hats_) h.tap.reset();
    tapsOpen_ = false;
}

int ShellGame::rightHat() const {
    for (int i = 0; i < 3; ++i)
        if (hats_[size_t(i)].number == task_.t) return i;
    return 0;
}

bool ShellGame::onTap(int i, const TouchEvent& e) {
    if (e.phase != TouchPhase::Ended) return true;
    if (!game_.mydata.inputAllowed || !tapsOpen_) return true;
    closeTaps();
    showResult(true);
    Hat& h = hats_[size_t(i)];
    if (h.number == task_.t) {
        playEffect("chimesSound");
        game_.app.animateTo(h.group, {.duration = kJumpMs,
                                      .relative = true,
                                      .y = -kRise,
                                      .rotation = 360.f,
                                      .easing = Easing::ThereAndBack,
                                      .onComplete = [this] {
                                          setScore(score_ + 1);
                                          startTask();
                                      }});
        if (h.shadow) {
            game_.app.animateTo(h.shadow, {.duration = kShadowFadeMs, .alpha = 0.f});
            game_.app.animateTo(h.shadow, {.duration = kShadowFadeMs, .delay = 1100, .alpha = 1.f});
        }
        return true;
    }
    lift(i, [this] { lift(rightHat(), {}), gameOver(); });
    return true;
}

void ShellGame::lift(int i, std::function<void()> done) {
    Hat& h = hats_[size_t(i)];
    if (!h.group) return;
    game_.app.animateTo(
        h.group,
        {.duration = kMoveMs, .relative = true, .y = -kRise, .onComplete = std::move(done)});
    if (h.shadow) game_.app.animateTo(h.shadow, {.duration = kShadowFadeMs, .alpha = 0.f});
}

}  // namespace numbolo
