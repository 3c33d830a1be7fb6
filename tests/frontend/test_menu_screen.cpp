// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise and game menus: cards by the stored levels, the strip's swipes and taps, the
// first card of a visit, and the guide during a card's pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/guide.h"
#include "frontend/menu_screen.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// Checks the exercise and game menus on two levels. The first test feeds stored levels straight to
// menuCards; the others open the menu in a harness, touch cards at fixed coordinates and read the
// chosen scene number, the strip's offset or the guide's state. Levels are written before the menu
// opens, because its cards are built from them. Short waits of a few frames place a second touch
// inside a card's pulse, and longer ones let the next scene arrive.
TEST(MenuCards, CountsAndLocksFollowTheStoredLevels) {
    struct Case {
        const char* what;
        bool gameMenu;
        int range;
        std::vector<int> levels;  // exercises 1..8
        std::vector<bool> locked;
    };
    // Each row gives the levels and the cards expected to be locked. Exercises lock one by one at
    // level 0; games go by the lowest level in the range. In range 1 exercise 8 is not counted, so
    // seven levels of 2 open three games although the eighth is 0.
    const std::vector<Case> cases = {
        {"new player, exercises", false, 1, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1}},
        {"new player, range 2", false, 2, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1, 1}},
        {"open exercises", false, 1, {4, 1, 0, 2, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 1, 1}},
        {"new player, games", true, 1, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}},
        {"range 1 ignores exercise 8", true, 1, {2, 2, 2, 2, 2, 2, 2, 0}, {0, 0, 0, 1, 1}},
        {"range 1 all at 3", true, 1, {3, 3, 3, 3, 3, 3, 4, 0}, {0, 0, 0, 0, 0}},
        {"range 2 exercise 8 at 1", true, 2, {4, 4, 4, 4, 4, 4, 4, 1}, {0, 1, 1, 1, 1}},
        {"range 2 all at 2", true, 2, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        RangeRecord data;
        for (int e = 1; e <= 8; ++e) data.exercise(e).level = c.levels[size_t(e - 1)];
        const MenuCards cards = menuCards(c.gameMenu, c.range, data);
        EXPECT_EQ(cards.count, int(c.locked.size())) << c.what;
        EXPECT_EQ(cards.locked, c.locked) << c.what;
    }
}

TEST(Menu, CardsShowTitlesPicturesAwardsAndCurtains) {
    Harness h;
    h.md().dataPlayer->num_range = 2;
    // After this, data is the record for range 2, so the two levels below reach the cards that are
    // shown.
    h.md().setAutoStoreReference(2);
    h.md().data->exercise(1).level = 4;
    h.md().data->exercise(2).level = 2;
    ASSERT_TRUE(h.openFromTitle("sceneMenu"));
    h.keepShot("menu_menu1.png");
    NodePtr view = h.view("sceneMenu");
    ASSERT_TRUE(findNode(view, "card8"));
    EXPECT_FALSE(findNode(view, "card9"));
    EXPECT_TRUE(findNode(findNode(view, "card8"), "menu5")) << "card 8 borrows picture 5";
    // badges: level 4 all won, level 2 one won, level 0 none
    const std::vector<std::pair<int, std::vector<const char*>>> badges = {
        {1, {"award_done1", "award_done2", "award_done3"}},
        {2, {"award_done1", "award2", "award3"}},
        {3, {"award1", "award2", "award3"}}};
    for (const auto& [card, frames] : badges)
        for (const char* f : frames)
            EXPECT_TRUE(findNode(findNode(view, "card" + std::to_string(card)), f))
                << card << " " << f;
    EXPECT_FALSE(findNode(findNode(view, "card2"), "curtain_left"));
    // Level 0 draws the curtain; card 2 with level 2 has none.
    EXPECT_TRUE(findNode(findNode(view, "card3"), "curtain_left"));
}

// Card 1 centre on screen with the strip at rest at 0.
constexpr float kCard1X = 310, kCard2X = 890, kCardY = 478;

TEST(Menu, SwipeOnACardScrollsAndATapOpensIt) {
    Harness h;
    h.md().lastMenuPosX = 0;
    ASSERT_TRUE(h.openFromTitle("sceneMenu"));
    auto* menu = static_cast<MenuScreen*>(h.app().scenes->scene("sceneMenu"));
    // Travels from x 410 to 260, too far for a tap, so the strip must move and no card may open.
    h.drag(kCard1X + 100, kCardY, kCard1X - 50, kCardY, 300);
    h.waitMs(1500);
    EXPECT_EQ(h.current(), "sceneMenu") << "a swipe opens nothing";
    // The strip's offset, negative after a swipe to the left. All later touches on card 1 add it:
    // at -150 the card's centre is at 160.
    const float x = menu->pane()->scrollPanePosition().x;
    EXPECT_LT(x, -20) << "the strip followed the finger";

    // a wobble of 5 units or less is still a tap
    h.press(kCard1X + x, kCardY);
    h.move(kCard1X + x + 5, kCardY);
    h.release(kCard1X + x + 5, kCardY);
    h.waitMs(2000);
    EXPECT_EQ(h.md().scene, 1);
    EXPECT_FLOAT_EQ(h.md().lastMenuPosX, x) << "the strip's place is kept for the way back";
    EXPECT_EQ(h.current(), "scene1");
}

TEST(Menu, TouchesInTheFirstScrollDoNothing) {
    Harness h;
    // Waits out the splash by time alone and switches directly, since openFromTitle returns only
    // when the menu already takes touches.
    h.waitMs(7000);
    h.md().whichMenu = "menu1";
    h.app().scenes->switchScene("sceneMenu");
    h.frames(3);
    h.tap(kCard1X, kCardY);
    h.waitMs(2000);
    EXPECT_EQ(h.current(), "sceneMenu");
}

TEST(Menu, OnlyTheFirstCardOfAVisitCounts) {
    Harness h;
    // Without this level card 2 would be locked, and its tap would be ignored for the wrong
    // reason.
    h.md().data->exercise(2).level = 1;
    ASSERT_TRUE(h.openFromTitle("sceneMenu"));
    h.tap(kCard1X, kCardY);
    h.frames(5);
    h.tap(kCard2X, kCardY);
    EXPECT_EQ(h.md().scene, 1) << "the second card must not overwrite the choice";
    h.waitMs(2000);
    EXPECT_EQ(h.current(), "scene1");
}

// A next screen whose guide is not built yet when the card pulses (it builds it at show).
struct LateGuideScreen : Scene {
    explicit LateGuideScreen(Game& g) : game(g) {}
    void show(const SceneEvent& e) override {
        // The guide is built in the Did phase and not earlier, so during the card's pulse the next
        // screen has none.
        if (e.phase != ScenePhase::Did) return;
        game.guide->displayButterfly(view, 0, 0);
        game.guide->addListenerButterfly();
        game.mydata.activeScene = false;
    }
    // Refers to the game inside the harness, which has to live longer than the screen.
    Game& game;
};

TEST(Menu, GuideTouchDuringThePulseLeavesTheNextScreensGuideAlone) {
    for (const bool realExercise : {true, false}) {
        SCOPED_TRACE(realExercise ? "exercise 1" : "a screen that builds its guide late");
        Harness h;
        if (!realExercise) {
            Game& g = h.game();
            // Must come before the menu is opened and a card is tapped, so that scene1 is built by
            // this factory.
            h.app().scenes->registerScene("scene1",
                                          [&g] { return std::make_unique<LateGuideScreen>(g); });
        }
        ASSERT_TRUE(h.openFromTitle("sceneMenu"));
        Guide& guide = *h.game().guide;
        NodePtr guideNode = guide.guide().group.lock();
        ASSERT_TRUE(guideNode);
        // Taken while the menu's guide is still in place; the second tap aims at the middle of
        // this box during the pulse.
        const Bounds b = guideNode->contentBounds();
        h.tap(kCard1X, kCardY);
        h.frames(5);
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        h.waitMs(2500);
        ASSERT_EQ(h.current(), "scene1");
        // The touch must leave neither a busy guide nor an open dialog behind, or the back key
        // below could not call the new guide.
        EXPECT_FALSE(guide.guideBusy);
        EXPECT_FALSE(h.md().buttyOnScreen) << "no dialog was opened on the way";
        // and the guide of the new screen still answers
        h.back();
        h.waitMs(1500);
        EXPECT_TRUE(h.md().buttyOnScreen);
    }
}

TEST(Menu, GameCardThreeStoresTwelve) {
    Harness h;
    // The lowest level of 2 opens the first three games, so card 3 is just unlocked.
    for (int e = 1; e <= 8; ++e) h.md().data->exercise(e).level = 2;
    ASSERT_TRUE(h.openFromTitle("sceneMenu", "menu2"));
    h.keepShot("menu_menu2.png");
    // card 3 is the second card to the right of card 2: scroll it into view first
    h.drag(kCard2X + 200, kCardY, kCard2X - 400, kCardY, 400);
    h.waitMs(1500);
    MenuScreen* menu = static_cast<MenuScreen*>(h.app().scenes->scene("sceneMenu"));
    const float x = menu->pane()->scrollPanePosition().x;
    // Two card steps of 580 to the right of card 1, corrected by the scroll: 310 + 1160 - 600 =
    // 870 for an offset of -600.
    h.tap(kCard1X + 2 * 580 + x, kCardY);
    h.frames(2);
    EXPECT_EQ(h.md().scene, 12);
}

}  // namespace
}  // namespace numbolo
