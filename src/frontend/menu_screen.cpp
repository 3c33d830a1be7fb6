// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise and game menus: the strip of cards.
#include "frontend/menu_screen.h"

#include <cmath>

#include "core/game.h"
#include "core/guide.h"
#include "core/pulse.h"
#include "core/screen_table.h"
#include "core/translations.h"

namespace numbolo {

namespace {
constexpr float kGuideX = 1100;
constexpr float kStripCentreY = 188;
constexpr float kBadgeY = 168, kBadgeDx = 110;
constexpr float kCurtainDx = 147;
const char* const kChimes = "chimesSound";

// Exercises are numbered from 1. The first one below the level settles the answer, and a count of
// 0 gives true.
bool allAtLeast(const RangeRecord& data, int count, int level) {
    for (int e = 1; e <= count; ++e)
        if (data.exercise(e).level.get() < level) return false;
    return true;
}
}  // namespace

// Decides the number of cards and their locks from the player's record alone, without touching the
// screen. The last exercise belongs to number range 2; in other ranges it has no card and does not
// count towards opening the games.
MenuCards menuCards(bool gameMenu, int numRange, const RangeRecord& data) {
    const int exercises = numRange == 2 ? kExerciseCount : kExerciseCount - 1;
    MenuCards cards;
    cards.gameMenu = gameMenu;
    cards.count = gameMenu ? kGameCount : exercises;
    for (int i = 1; i <= cards.count; ++i) {
        bool locked = false;
        if (i > 1 && !gameMenu) locked = data.exercise(i).level.get() == 0;
        // Card 1 is open in both menus. Games 2 and 3 need level 2 in all the exercises of the
        // range, later games level 3: with one exercise at level 2 and the rest at 3, games 2 and
        // 3 are open and game 4 is locked.
        if (i > 1 && gameMenu) locked = !allAtLeast(data, exercises, i <= 3 ? 2 : 3);
        cards.locked.push_back(locked);
    }
    return cards;
}

// Places its parts relative to the card's centre. The curtains are added last so that they lie
// over the picture and the badges.
NodePtr MenuScreen::buildCard(const NodePtr& strip, int i, bool locked, float centreX) {
    MyData& md = game_.mydata;
    Guide& nb = *game_.guide;
    const std::string prefix = gameMenu_ ? "game_menu" : "menu";

    NodePtr card = makeGroup(strip);
    card->name = "card" + std::to_string(i);
    card->x = centreX, card->y = kStripCentreY;
    nb.frameImage(card, "menu");
    NodePtr title = makeText(card, translate("text_" + prefix + std::to_string(i), md.lang), 0,
                             -150, md.fontName, 40);
    title->name = "title";
    title->text.color = Color{0, 0, 0, 1};
    // Exercise 8 borrows the picture of exercise 5, but keeps its own title.
    const int picture = (!gameMenu_ && i == 8) ? 5 : i;
    nb.frameImage(card, prefix + std::to_string(picture))->y = 10;

    if (!gameMenu_) {
        const int level = md.data ? md.data->exercise(i).level.get() : 0;
        for (int k = 1; k <= 3; ++k) {
            // A badge is done once the level has passed its number: level 1 shows none done, level
            // 3 shows the first two, level 4 all three. Without a record the level counts as 0.
            const std::string frame = (level > k ? "award_done" : "award") + std::to_string(k);
            NodePtr badge = nb.frameImage(card, frame);
            badge->x = kBadgeDx * float(k - 2), badge->y = kBadgeY;
        }
    }
    if (locked) {
        NodePtr left = nb.frameImage(card, "curtain_left");
        left->x = -kCurtainDx;
        NodePtr right = nb.frameImage(card, "curtain_left");
        right->name = "curtain_right";
        // The same picture serves both sides, mirrored by the negative scale.
        right->x = kCurtainDx, right->xScale = -1;
    }
    return card;
}

void MenuScreen::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    Guide& nb = *game_.guide;
    md.activeScene = true;
    md.inputAllowed = true;
    md.buttyOnScreen = false;
    // Set before the cards are laid out, because menuCards and buildCard depend on it.
    gameMenu_ = md.whichMenu == "menu2";
    chosen_ = false;
    cards_.clear();

    NodePtr bg = makeRect(view, md.sHW, md.sHH, md.rightX - md.leftX, md.bottomY - md.topY);
    bg->name = "background";
    bg->shape.fill = Color{1, 0.745f, 0.447f, 1};
    NodePtr manege = nb.frameImage(view, "manege2");
    manege->x = md.sHW, manege->y = md.topY + manege->height / 2;
    NodePtr bank = nb.frameImage(view, "bank");
    bank->x = md.sHW, bank->y = md.topY + manege->height;
    NodePtr title = nb.frameImage(view, "title_" + md.lang);
    title->x = md.sHW, title->y = 100;

    static const RangeRecord kEmpty{};
    const int numRange = md.dataPlayer ? md.dataPlayer->num_range.get() : 1;
    const MenuCards layout = menuCards(gameMenu_, numRange, md.data ? *md.data : kEmpty);

    // m is half the width that two cards leave free. With sW 1200, leftX 0, cards 400 wide and a
    // gap of 20, m is 200, the first centres are 390 and 810, and the two cards span 190 to 1010.
    // The extra sW + m in scrollWidth leaves room to scroll past the last card.
    const float m = (md.sW - 2 * md.leftX - 2 * kCardW) / 2;
    const float stripW = m - 10 + float(layout.count) * (kCardW + kCardGap) - kCardGap;
    ScrollPaneOptions opts;
    opts.left = md.leftX, opts.top = kPaneTop;
    opts.width = md.sW + md.rightX, opts.height = 1.2f * kCardH;
    opts.scrollWidth = stripW + md.sW + m, opts.scrollHeight = kCardH;
    opts.horizontal = true, opts.vertical = false;
    pane_ = std::make_unique<ScrollPane>(game_.app, view, opts);
    pane_->view()->name = "cardPane";
    for (int i = 1; i <= layout.count; ++i) {
        const float centreX = m - 10 + kCardW / 2 + float(i - 1) * (kCardW + kCardGap);
        NodePtr card = buildCard(pane_->content(), i, layout.locked[size_t(i - 1)], centreX);
        // The card starts without a listener; enableCards adds it after the strip has scrolled in.
        cards_.push_back(Card{card, layout.locked[size_t(i - 1)], {}});
    }
    pane_->scrollToPosition(md.lastMenuPosX, 40);

    nb.displayButterfly(view, kGuideX, 0);
    sounds_[kChimes].handle = md.newSound("sounds/magic_chime_01");
}

void MenuScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    MyData& md = game_.mydata;
    SceneManager& scenes = *game_.app.scenes;
    const std::string previous = scenes.sceneNameOf(SceneSlot::Previous);
    if (!previous.empty() && previous != sceneName) scenes.releaseScene(previous);
    md.backScene = screenId(ScreenKind::Title);
    if (pane_) {
        // The cards become touchable in the callback, so a tap cannot choose one before the strip
        // has arrived. The target is the position cardTouch stored at the last choice.
        pane_->scrollToPosition(md.lastMenuPosX, 40, kScrollInMs, [this] {
            enableCards();
            game_.mydata.activeScene = false;
        });
    }
    game_.guide->addListenerButterfly();
    md.activeScene = false;
    game_.guide->playIntro(gameMenu_ ? "sceneMenu1" : sceneName);
}

void MenuScreen::enableCards() {
    for (size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        NodePtr node = card.node.lock();
        // A card that already listens is skipped, so a repeated call does not subscribe it twice;
        // locked cards never get a listener here.
        if (!node || card.locked || card.listener) continue;
        card.listener =
            listenTouch(node, [this, i](const TouchEvent& e) { return cardTouch(i, e); });
    }
}

void MenuScreen::disableCards() {
    for (Card& card : cards_) card.listener.reset();
}

// Returns true on every path, so a touch on a card goes no further, except that a sideways drag
// beyond kDragSlop is handed to the pane and scrolls the strip.
bool MenuScreen::cardTouch(size_t index, const TouchEvent& e) {
    MyData& md = game_.mydata;
    if (!md.inputAllowed || chosen_) return true;
    if (e.phase == TouchPhase::Moved) {
        if (std::abs(e.x - e.xStart) > kDragSlop && pane_) pane_->handOverTouch(e);
        return true;
    }
    if (e.phase != TouchPhase::Ended) return true;

    // Cards count from 0 and screens from 1, hence the + 1. A card without a screen row does
    // nothing.
    const ScreenRow* row =
        nthScreen(gameMenu_ ? ScreenKind::MiniGame : ScreenKind::Exercise, int(index) + 1);
    if (!row) return true;
    md.scene = row->number;
    if (pane_) md.lastMenuPosX = pane_->scrollPanePosition().x;
    // Tested before chosen_ is set, so a tap during a scene change does not use up the visit's one
    // choice.
    if (md.activeScene) return true;
    chosen_ = true;  // one card per visit

    NodePtr card = cards_[index].node.lock();
    if (!card) return true;
    md.playSound(sounds_[kChimes]);
    // Brings the card in front of its neighbours before it pulses.
    card->raise();
    // The pulse's callback runs after this method may have returned, so it captures its own copy
    // of the name.
    const std::string next(row->id);
    pulseButton(game_.app, card, [this, next] {
        game_.app.scenes->switchScene(next, SceneEffect::Dissolve, kPulseMs);
    });
    // The next screen's guide is built now: this guide must not start a flight over it.
    game_.guide->removeListenerButterfly();
    game_.app.scenes->prepareScene(next, true);
    return true;
}

void MenuScreen::hide(const SceneEvent& event) {
    game_.mydata.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    game_.guide->removeListenerButterfly();
    // The listeners go before the scene leaves, so a late tap cannot start a second switch.
    disableCards();
    game_.app.tweens.stopAll();
    game_.mydata.fadeOutSound();
}

void MenuScreen::destroy(const SceneEvent&) {
    game_.mydata.disposeAllSounds(sounds_);
    // Subscriptions are dropped before the card list, and the pane that holds the card nodes goes
    // last.
    disableCards();
    cards_.clear();
    pane_.reset();
}

}  // namespace numbolo
