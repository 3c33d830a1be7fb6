// SPDX-License-Identifier: GPL-3.0-or-later
// The score overlay every mini-game opens at its end.
#include "games/score_overlay.h"

#include "core/game.h"
#include "core/player_pictures.h"
#include "core/pulse.h"
#include "core/screen_table.h"
#include "games/mini_game.h"

namespace numbolo {

namespace {
constexpr int kZoomMs = 800;
constexpr int kFlapMs = 1000;
constexpr float kPictureSize = 194;
}  // namespace

ScoreOutcome scoreOutcome(int score, int highscore, int holder, int activePlayer) {
    ScoreOutcome o;
    o.record = score > highscore;
    o.shownBest = o.record ? score : highscore;
    o.holder = o.record ? activePlayer : holder;
    o.showHolderPicture = !(score == 0 && highscore == 0);
    o.showPlayerPicture = activePlayer != o.holder && (score != 0 || highscore != 0);
    return o;
}

NodePtr ScoreOverlay::object(const std::string& name) const {
    if (!level_) return nullptr;
    LevelObjectPtr o = findLayerObject(*level_, "scoreboard", name);
    return o ? o->view : nullptr;
}

NodePtr ScoreOverlay::picture(const NodePtr& frame, int player, const std::string& name) {
    LevelLayer* board = level_ ? findLayer(*level_, "scoreboard") : nullptr;
    if (!frame || !board || !board->view) return nullptr;
    MyData& md = game_.mydata;
    // A missing or unreadable file shows the player's default picture.
    NodePtr pic = makePlayerPicture(game_.app, board->view, player, md.lang, frame->x, frame->y, 0,
                                    kPictureSize);
    pic->name = name;
    return pic;
}

void ScoreOverlay::create(const SceneEvent& event) {
    MyData& md = game_.mydata;
    App& app = game_.app;
    md.activeScene = true;
    score_ = event.params.value("score", 0);
    highscore_ = event.params.value("highscore", 0);
    game_.loader.levelTargetGroup = view;
    app.physics->start();
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));

    const std::string beneath = app.scenes->sceneNameOf(SceneSlot::Current);
    for (const ScreenRow& row : kScreens)
        for (std::string_view icon : row.scoreIcons)
            if (NodePtr node = icon.empty() ? nullptr : object(std::string(icon)))
                node->isVisible = row.id == beneath;

    for (const char* wing : {"wing_left", "wing_right"}) {
        NodePtr w = object(wing);
        if (!w) continue;
        w->xScale = 1;
        app.animateTo(
            w,
            {.duration = kFlapMs, .xScale = 1.5f, .iterations = 0, .easing = Easing::ThereAndBack});
    }

    ObjectDescription d;
    d.objType = "LevelText";
    d.textProps.font = md.fontName;
    d.textProps.size = 52;
    auto addText = [&](const std::string& name, float y, int value) {
        d.name = name;
        d.textProps.text = std::to_string(value);
        d.x = 708, d.y = y;
        if (!level_) return;
        if (LevelObjectPtr t = game_.loader.addLevelObject(*level_, "scoreboard", d))
            t->view->text.color = Color{0, 0, 0, 1};
    };

    HighscoreRecord* record = md.highscore ? &md.highscore->game(md.scene) : nullptr;
    const int holder = record ? int(record->player) : 1;
    outcome_ = scoreOutcome(score_, highscore_, holder, md.activePlayer);
    addText("text_score", 610, score_);
    addText("text_highscore", 422, outcome_.shownBest);

    if (outcome_.record) {
        if (NodePtr badge = object("first_place")) {
            badge->xScale = badge->yScale = 1;
            app.animateTo(badge, {.duration = kFlapMs,
                                  .xScale = 1.5f,
                                  .yScale = 1.5f,
                                  .iterations = 0,
                                  .easing = Easing::ThereAndBack});
        }
        const ScreenRow* game = screenByNumber(md.scene);
        if (game && game->oneBestScore && md.autoStore) {
            for (int r = 1; r <= kRangeCount; ++r) {
                HighscoreRecord& rec = md.autoStore->highscoreTable(r).game(md.scene);
                rec.score = score_;
                rec.player = md.activePlayer;
            }
        } else if (record) {
            record->player = md.activePlayer;
            record->score = score_;
        }
    }

    NodePtr pic = object("pic");
    NodePtr pic1 = object("pic1");
    NodePtr holderPic;
    if (pic) {
        pic->raise();
        holderPic = picture(pic, outcome_.holder, "score_holder_picture");
    }
    if (pic1) pic1->raise();
    if (!outcome_.showHolderPicture) {
        if (pic) pic->isVisible = false;
        if (holderPic) holderPic->isVisible = false;
    }
    if (pic1) {
        pic1->isVisible = outcome_.showPlayerPicture;
        if (outcome_.showPlayerPicture) picture(pic1, md.activePlayer, "score_player_picture");
    }

    if (game_.guide) game_.guide->isVisibleButterfly(false);
    goingBack_ = false;
    pulsing_ = false;
    sounds_["chimesSound"].handle = md.newSound("sounds/magic_chime_01");
    sounds_["cheerSound"].handle = md.newSound("sounds/kids_cheer", true);
    sounds_["failSound"].handle = md.newSound("sounds/fail", true);
    board_ = object("board");
    butty_ = object("butty");
    back_ = object("bubble_back");
}

void ScoreOverlay::show(const SceneEvent& event) {
    MyData& md = game_.mydata;
    if (event.phase == ScenePhase::Will) {
        md.playSound(sounds_[outcome_.record ? "cheerSound" : "failSound"], true);
        return;
    }
    const std::string previous = game_.app.scenes->sceneNameOf(SceneSlot::Previous);
    const std::string current = game_.app.scenes->sceneNameOf(SceneSlot::Current);
    if (!previous.empty() && previous != current) game_.app.scenes->releaseScene(previous);
    auto close = [this](const TouchEvent& e) { return closeTouch(e); };
    boardTouch_ = listenTouch(board_.lock(), close);
    buttyTouch_ = listenTouch(butty_.lock(), close);
    backTouch_ = listenTouch(back_.lock(), [this](const TouchEvent& e) { return backTouch(e); });
    md.activeScene = false;
}

bool ScoreOverlay::closeTouch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        goingBack_ = false;
        game_.mydata.activeScene = true;  // closing: the back key reaches nothing until it is done
        game_.app.scenes->closeOverlay(SceneEffect::ZoomSwap, kZoomMs);
    }
    return true;
}

bool ScoreOverlay::backTouch(const TouchEvent& e) {
    NodePtr bubble = back_.lock();
    if (e.phase != TouchPhase::Began || !bubble || pulsing_) return true;
    pulsing_ = true;
    game_.mydata.playSound(sounds_["chimesSound"]);
    pulseButton(game_.app, bubble, [this] {
        goingBack_ = true;
        game_.app.scenes->switchScene(game_.mydata.backScene, SceneEffect::Dissolve, 800);
    });
    return true;
}

void ScoreOverlay::hide(const SceneEvent& event) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    if (event.phase == ScenePhase::Will) {
        boardTouch_.reset(), buttyTouch_.reset(), backTouch_.reset();
        game_.app.tweens.stopAll();
        if (!goingBack_)
            if (auto* game = dynamic_cast<MiniGame*>(game_.app.scenes->scene(event.parent)))
                game->reloadScene();
        return;
    }
    if (game_.guide) game_.guide->isVisibleButterfly(true);
    md.activeScene = false;
}

void ScoreOverlay::destroy(const SceneEvent&) {
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
    game_.mydata.disposeAllSounds(sounds_);
}

}  // namespace numbolo
