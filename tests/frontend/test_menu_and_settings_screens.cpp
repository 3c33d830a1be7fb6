// The exercise and game menus, the settings screen and the information screen in the real
// game on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/guide.h"
#include "frontend/information_screen.h"
#include "frontend/menu_screen.h"
#include "frontend/settings_screen.h"
#include "harness/harness.h"
#include "platform/message_box.h"

namespace numbolo {
namespace {

// Drives the menus, the settings and the information screen through a harness: touches go in, time
// is moved on by hand, and the results are read from the shared game data, the node tree and the
// sound log. Most tests set the stored levels first, then call openScreen, because the screens are
// built from that data. Two tests need no harness and call the rules for card locks and for a
// player's reset directly on plain records. Waits are part of the checks: a few frames catch a
// movement halfway, and longer ones let it finish.
std::string current(Harness& h) {
    return h.current();
}

// Opens a screen straight from the title, as the title's controls would, and waits until it
// takes touches.
void openScreen(Harness& h, const std::string& name, const std::string& menu = "menu1") {
    // Gives up after 20 rounds of 500 ms, ten seconds of game time, so a title that does not come
    // ends in the failed check below and not in an endless loop.
    for (int i = 0; i < 20 && current(h) != "sceneTitle"; ++i) h.waitMs(500);  // past the splash
    // Set before the switch, since the menu screen takes from it whether to show exercises or
    // games.
    h.md().whichMenu = menu;
    h.app().scenes->switchScene(name);
    h.waitMs(700);
    // A fatal check in a helper leaves only the helper; the calling test runs on after it.
    ASSERT_EQ(current(h), name);
}

// Follows the scene pointer without a check, so the named scene must already have been opened.
NodePtr viewOf(Harness& h, const std::string& name) {
    return h.app().scenes->scene(name)->view;
}

// Calls menuCards on bare records. An exercise card is locked while its own level is 0. Game cards
// depend on the lowest level among the exercises of the range: 0 or 1 opens one game, 2 opens
// three, 3 opens all five.
TEST(MenuCards, CountsAndLocksFollowTheStoredLevels) {
    struct Case {
        const char* what;
        bool gameMenu;
        int range;
        std::vector<int> levels;  // exercises 1..8
        std::vector<bool> locked;
    };
    // The length of the locked list doubles as the expected number of cards: seven exercises in
    // range 1, eight in range 2, five games in both. In "open exercises" the levels 4, 1, 0, 2
    // give open, open, locked, open.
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
        // Exercises count from 1 and the vector from 0, hence the shift by one.
        for (int e = 1; e <= 8; ++e) data.exercise(e).level = c.levels[size_t(e - 1)];
        const MenuCards cards = menuCards(c.gameMenu, c.range, data);
        EXPECT_EQ(cards.count, int(c.locked.size())) << c.what;
        EXPECT_EQ(cards.locked, c.locked) << c.what;
    }
}

TEST(Menu, CardsShowTitlesPicturesAwardsAndCurtains) {
    Harness h;
    h.md().dataPlayer->num_range = 2;
    // Points data at the player's record for range 2. It has to come before the levels are
    // written, or they would land in the record of another range.
    h.md().setAutoStoreReference(2);
    h.md().data->exercise(1).level = 4;
    h.md().data->exercise(2).level = 2;
    openScreen(h, "sceneMenu");
    h.keepShot("menu_menu1.png");
    NodePtr view = viewOf(h, "sceneMenu");
    ASSERT_TRUE(findNode(view, "card8"));
    EXPECT_FALSE(findNode(view, "card9"));
    EXPECT_TRUE(findNode(findNode(view, "card8"), "menu5")) << "card 8 borrows picture 5";
    // badges: level 4 all won, level 2 one won, level 0 none
    const std::vector<std::pair<int, std::vector<const char*>>> badges = {
        {1, {"award_done1", "award_done2", "award_done3"}},
        {2, {"award_done1", "award2", "award3"}},
        {3, {"award1", "award2", "award3"}}};
    // The same frame names occur on several cards, so each is looked up inside its own card and
    // not in the whole view.
    for (const auto& [card, frames] : badges)
        for (const char* f : frames)
            EXPECT_TRUE(findNode(findNode(view, "card" + std::to_string(card)), f))
                << card << " " << f;
    // Card 2 has level 2 and is open, card 3 still has level 0 and keeps its curtain.
    EXPECT_FALSE(findNode(findNode(view, "card2"), "curtain_left"));
    EXPECT_TRUE(findNode(findNode(view, "card3"), "curtain_left"));
}

// Card 1 centre on screen with the strip at rest at 0.
constexpr float kCard1X = 310, kCard2X = 890, kCardY = 478;

// The strip's kept position is set to 0 before opening, so that the card coordinates above hold.
// Everything after the swipe has to add the strip's offset.
TEST(Menu, SwipeOnACardScrollsAndATapOpensIt) {
    Harness h;
    h.md().lastMenuPosX = 0;
    openScreen(h, "sceneMenu");
    auto* menu = static_cast<MenuScreen*>(h.app().scenes->scene("sceneMenu"));
    // Moves 150 units to the left, far beyond the 5 that still count as a tap, though it starts
    // and ends near card 1.
    h.drag(kCard1X + 100, kCardY, kCard1X - 50, kCardY, 300);
    h.waitMs(1500);
    EXPECT_EQ(current(h), "sceneMenu") << "a swipe opens nothing";
    // Read only after the strip has had 1500 ms to come to rest. An x of -150 would put the centre
    // of card 1 at 310 - 150 = 160.
    const float x = menu->pane()->scrollPanePosition().x;
    EXPECT_LT(x, -20) << "the strip followed the finger";

    // a wobble of 5 units or less is still a tap
    h.press(kCard1X + x, kCardY);
    h.move(kCard1X + x + 5, kCardY);
    h.release(kCard1X + x + 5, kCardY);
    h.waitMs(2000);
    EXPECT_EQ(h.md().scene, 1);
    EXPECT_FLOAT_EQ(h.md().lastMenuPosX, x) << "the strip's place is kept for the way back";
    EXPECT_EQ(current(h), "scene1");
}

// Switches the scene by hand, because openScreen would wait 700 ms and miss the moment when the
// menu is still scrolling in.
TEST(Menu, TouchesInTheFirstScrollDoNothing) {
    Harness h;
    h.waitMs(7000);
    h.md().whichMenu = "menu1";
    h.app().scenes->switchScene("sceneMenu");
    h.frames(3);
    h.tap(kCard1X, kCardY);
    // Long enough for a card to have opened its scene, so staying on the menu shows that the touch
    // was dropped and not just delayed.
    h.waitMs(2000);
    EXPECT_EQ(current(h), "sceneMenu");
}

TEST(Menu, OnlyTheFirstCardOfAVisitCounts) {
    Harness h;
    // Opens card 2. Were it locked, the second tap would be refused for that reason and the test
    // would show nothing about the first choice.
    h.md().data->exercise(2).level = 1;
    openScreen(h, "sceneMenu");
    h.tap(kCard1X, kCardY);
    h.frames(5);
    h.tap(kCard2X, kCardY);
    EXPECT_EQ(h.md().scene, 1) << "the second card must not overwrite the choice";
    h.waitMs(2000);
    EXPECT_EQ(current(h), "scene1");
}

// A next screen whose guide is not built yet when the card pulses (it builds it at show).
struct LateGuideScreen : Scene {
    explicit LateGuideScreen(Game& g) : game(g) {}
    void show(const SceneEvent& e) override {
        // Acts in the Did phase alone, so until the screen is fully shown no guide of its own
        // exists, which is the state the test needs.
        if (e.phase != ScenePhase::Did) return;
        game.guide->displayButterfly(view, 0, 0);
        game.guide->addListenerButterfly();
        game.mydata.activeScene = false;
    }
    // A plain reference into the harness's game; the screen must not outlive it.
    Game& game;
};

// Taps a card and, five frames later, the place where the menu's guide stood. Runs once with the
// real exercise and once with the screen above, since the next guide may or may not exist during
// the pulse.
TEST(Menu, GuideTouchDuringThePulseLeavesTheNextScreensGuideAlone) {
    for (const bool realExercise : {true, false}) {
        SCOPED_TRACE(realExercise ? "exercise 1" : "a screen that builds its guide late");
        Harness h;
        if (!realExercise) {
            Game& g = h.game();
            h.app().scenes->registerScene("scene1",
                                          [&g] { return std::make_unique<LateGuideScreen>(g); });
        }
        openScreen(h, "sceneMenu");
        Guide& nb = *h.game().guide;
        NodePtr guide = nb.guide().group.lock();
        ASSERT_TRUE(guide);
        // Measured before the card is tapped, as a copy, so the second tap aims at the guide's old
        // place even if the node has gone by then.
        const Bounds b = guide->contentBounds();
        h.tap(kCard1X, kCardY);
        h.frames(5);
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        h.waitMs(2500);
        ASSERT_EQ(current(h), "scene1");
        // A busy mark left over from the touch would show up here, after the switch is complete.
        EXPECT_FALSE(nb.guideBusy);
        EXPECT_FALSE(h.md().buttyOnScreen) << "no dialog was opened on the way";
        // and the guide of the new screen still answers
        h.back();
        h.waitMs(1500);
        EXPECT_TRUE(h.md().buttyOnScreen);
    }
}

TEST(Menu, GameCardThreeStoresTwelve) {
    Harness h;
    // Level 2 is the lowest that opens game card 3; at level 1 the tap below would meet a locked
    // card.
    for (int e = 1; e <= 8; ++e) h.md().data->exercise(e).level = 2;
    openScreen(h, "sceneMenu", "menu2");
    h.keepShot("menu_menu2.png");
    // card 3 is the second card to the right of card 2: scroll it into view first
    h.drag(kCard2X + 200, kCardY, kCard2X - 400, kCardY, 400);
    h.waitMs(1500);
    MenuScreen* menu = static_cast<MenuScreen*>(h.app().scenes->scene("sceneMenu"));
    // Cards stand 580 apart (890 - 310), so card 3 rests at 310 + 1160 = 1470. With the strip at
    // -600 it is tapped at 870.
    const float x = menu->pane()->scrollPanePosition().x;
    h.tap(kCard1X + 2 * 580 + x, kCardY);
    // Two frames are enough because the number is stored at the tap, before the pulse ends and the
    // scene changes.
    h.frames(2);
    EXPECT_EQ(h.md().scene, 12);
}

}  // namespace
}  // namespace numbolo

namespace numbolo {
namespace {

// In both rows the circle stands at x 700 or 900, and a touch on the free place moves it there.
// German and sound on belong to 700, English and sound off to 900.
TEST(Settings, LanguageAndSoundRowsSwitchAndStore) {
    Harness h;
    openScreen(h, "configuration");
    h.keepShot("menu_config_de.png");
    NodePtr view = viewOf(h, "configuration");
    h.md().dataPlayer->soundOn = true;

    h.tap(700, 250);  // the knob itself does nothing
    h.waitMs(500);
    EXPECT_EQ(h.md().lang, "de");

    h.tap(900, 250);
    h.tap(700, 250);  // the circle is on its way: this touch is ignored
    h.waitMs(500);
    // Had the second touch counted, the language would be back at "de" by now.
    EXPECT_EQ(h.md().lang, "en");
    EXPECT_EQ(h.md().dataPlayer->language.get(), std::optional<std::string>("en"));
    EXPECT_FLOAT_EQ(findNode(view, "language_on")->x, 900);
    EXPECT_FLOAT_EQ(findNode(view, "language_off")->x, 700);
    EXPECT_EQ(findNode(view, "text_sound")->text.text, "Sound effects");
    EXPECT_TRUE(findNode(view, "title_en")->isVisible);
    EXPECT_FALSE(findNode(view, "title_de")->isVisible);
    EXPECT_EQ(h.md().fontName, "Comic Neue EN Bold");
    h.keepShot("menu_config_en.png");

    h.tap(700, 250);  // and back
    h.waitMs(500);
    EXPECT_EQ(h.md().lang, "de");
    EXPECT_EQ(findNode(view, "text_sound")->text.text, "Toneffekte");

    auto swishes = [&h] { return h.plays("sounds/slide."); };
    // Counted after the language changes, so whatever they played is left out.
    const int before = swishes();
    h.tap(900, 470);  // off: the swish still plays
    h.waitMs(500);
    EXPECT_FALSE(h.md().dataPlayer->soundOn.get());
    EXPECT_EQ(swishes(), before + 1);
    h.tap(700, 470);  // on again: silent
    h.waitMs(500);
    EXPECT_TRUE(h.md().dataPlayer->soundOn.get());
    // Still one more than before: switching off added one swish, switching on added none.
    EXPECT_EQ(swishes(), before + 1);
}

// Fills both ranges of player 3, with neighbours that must survive, and calls resetPlayerProgress
// without any screen.
TEST(Settings, ResetClearsOnlyThisPlayersProgressAndScores) {
    ProgressRoot root;
    for (int r = 1; r <= 2; ++r)
        for (int e = 1; e <= 8; ++e) root.player(3).rangeRecord(r).exercise(e).level = 3;
    root.player(3).num_range = 2;
    root.player(3).soundOn = false;
    root.player(3).language = std::optional<std::string>("en");
    struct Score {
        int range, game, holder, score;
        int wantHolder, wantScore;
    };
    // A score held by player 3 goes back to holder 1 with 0 points. The 25 of player 2 stays, and
    // so does the 9 of player 1, which shows that holder 1 by itself does not mean an empty entry.
    const std::vector<Score> scores = {
        {1, 10, 3, 40, 1, 0}, {2, 14, 3, 7, 1, 0}, {1, 11, 2, 25, 2, 25}, {2, 12, 1, 9, 1, 9}};
    for (const Score& s : scores) {
        root.highscoreTable(s.range).game(s.game).player = s.holder;
        root.highscoreTable(s.range).game(s.game).score = s.score;
    }
    root.player(2).rangeRecord(1).exercise(5).level = 2;

    resetPlayerProgress(root, 3);

    const PlayerRecord& p = root.player(3);
    EXPECT_EQ(p.num_range.get(), 1);
    EXPECT_TRUE(p.soundOn.get());
    EXPECT_EQ(p.language.get(), std::optional<std::string>("en")) << "the language stays";
    // A reset player is like a new one: exercise 1 at level 1, the other seven at 0, in both
    // ranges.
    for (int r = 1; r <= 2; ++r)
        for (int e = 1; e <= 8; ++e)
            EXPECT_EQ(p.rangeRecord(r).exercise(e).level.get(), e == 1 ? 1 : 0) << r << "/" << e;
    for (const Score& s : scores) {
        const HighscoreRecord& rec = root.highscoreTable(s.range).game(s.game);
        EXPECT_EQ(rec.player.get(), s.wantHolder) << s.range << "/" << s.game;
        EXPECT_EQ(rec.score.get(), s.wantScore) << s.range << "/" << s.game;
    }
    EXPECT_EQ(root.player(2).rangeRecord(1).exercise(5).level.get(), 2);
}

// Searches from the stage, not from one screen's view, so it finds message box buttons and guide
// bubbles alike.
void tapNode(Harness& h, const std::string& name) {
    ASSERT_TRUE(h.tapNode(findNode(h.app().stage, name))) << name;
}

// Each answer gets a fresh harness with range 2 and one level of 2. Back and no must leave both as
// they are; yes must give range 1 and level 0.
TEST(Settings, ResetAsksFirstAndOnlyYesResetsAndLeaves) {
    for (const char* answer : {"back", "no", "yes"}) {
        SCOPED_TRACE(answer);
        const bool yes = std::string(answer) == "yes";
        Harness h;
        h.md().dataPlayer->num_range = 2;
        h.md().setAutoStoreReference(2);
        h.md().data->exercise(3).level = 2;
        openScreen(h, "configuration");
        h.tap(797, 680);
        h.waitMs(1000);
        ASSERT_TRUE(messageBoxOpen(h.app()));
        if (yes) h.keepShot("menu_config_reset.png");
        if (std::string(answer) == "back")
            h.back();  // closes without a choice
        else
            tapNode(h, yes ? "messageBoxButton2" : "messageBoxButton1");
        h.waitMs(1500);
        EXPECT_FALSE(messageBoxOpen(h.app()));
        const PlayerRecord& p = *h.md().dataPlayer;
        EXPECT_EQ(p.num_range.get(), yes ? 1 : 2);
        EXPECT_EQ(p.rangeRecord(2).exercise(3).level.get(), yes ? 0 : 2);
        EXPECT_EQ(current(h), yes ? "sceneTitle" : "configuration");
        if (!yes) continue;
        h.waitMs(2000);
        NodePtr title = viewOf(h, "sceneTitle");
        EXPECT_TRUE(findNode(title, "flower10_big")->parent()->isVisible) << "numbers to 10";
        // Compares addresses: data must now point at the record for range 1, or further progress
        // would be written to range 2.
        EXPECT_EQ(h.md().data, &h.game().store.root().player(h.md().activePlayer).rangeRecord(1));
    }
}

TEST(Settings, GuideGreetsInTheNewLanguage) {
    Harness h;
    openScreen(h, "configuration");
    struct Step {
        float circleX;
        const char* hello;
    };
    // Both steps share one harness, so the order matters: English first, then back to German. The
    // dot at the end of each name keeps "varod_hello." from matching the English file, where "_en"
    // follows.
    for (const Step s : {Step{900, "sounds/varod_hello_en."}, Step{700, "sounds/varod_hello."}}) {
        SCOPED_TRACE(s.hello);
        h.tap(s.circleX, 250);
        h.waitMs(600);
        h.back();  // the guide flies to the centre with her bubbles
        h.waitMs(1500);
        ASSERT_TRUE(h.md().buttyOnScreen);
        // The log keeps growing over both steps; only entries from this index on belong to this
        // greeting.
        const size_t before = h.app().audio->playLog().size();
        tapNode(h, "bubble_question");
        h.waitMs(1500);
        bool greeted = false;
        const auto& log = h.app().audio->playLog();
        for (size_t i = before; i < log.size(); ++i)
            greeted |= log[i].file.find(s.hello) != std::string::npos;
        EXPECT_TRUE(greeted);
        h.waitMs(3000);
        h.back();  // and home again
        h.waitMs(1500);
        // The guide has to be home again before the next step, whose back key is meant to call her
        // out.
        ASSERT_FALSE(h.md().buttyOnScreen);
    }
}

// Checks the start positions stored in the movers at both window sizes, then waits and compares
// the nodes with their homes.
TEST(InformationScreen, LinesStartOutsideAndBounceHome) {
    std::vector<std::vector<float>> homes;
    for (const auto& [w, h0] : {std::pair{1200, 800}, std::pair{1600, 800}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h0));
        Harness h{HarnessOptions{.width = w, .height = h0}};
        openScreen(h, "information");
        const float leftX = h.md().leftX, rightX = h.md().rightX;
        auto* info = static_cast<InformationScreen*>(h.app().scenes->scene("information"));
        ASSERT_EQ(info->movers().size(), 6u);
        for (const auto& m : info->movers()) {
            NodePtr n = m.node.lock();
            ASSERT_TRUE(n);
            // left edge of the node's box when it stands at its start
            const float left = m.startX - n->anchorX * n->width;
            // The middle of the 1200 units decides which edge a line must wait behind.
            const bool fromLeft = m.homeX < 600;
            if (fromLeft)
                EXPECT_NEAR(left + n->width, leftX, 0.5) << n->name << " waits beyond the left";
            else
                EXPECT_NEAR(left, rightX, 0.5) << n->name << " waits beyond the right";
        }
        h.waitMs(2000);
        h.keepShot("menu_info_" + std::to_string(w) + ".png");
        homes.emplace_back();
        for (const auto& m : info->movers()) {
            EXPECT_FLOAT_EQ(m.node.lock()->x, m.homeX);
            homes.back().push_back(m.homeX);
        }
        float rightColumnEnd = 0;
        for (const char* name : {"text_test_title", "text_test", "text_test1"}) {
            NodePtr n = findNode(viewOf(h, "information"), name);
            rightColumnEnd = std::max(rightColumnEnd, n->x + n->width);
        }
        EXPECT_NEAR(rightColumnEnd, 1000, 0.5) << "the second column ends at x 1000";
    }
    // Exact comparison of two lists, the 1200 run against the 1600 run, so order and values must
    // both agree.
    EXPECT_EQ(homes[0], homes[1]) << "the same home on every screen shape";
}

// Every credit stands between the curtains, clear of the pictures and of every other text, and
// the two columns keep a gutter, in both languages.
TEST(InformationScreen, CreditsStayInsideTheCurtainsApartFromEachOther) {
    for (const char* lang : {"de", "en"}) {
        SCOPED_TRACE(lang);
        Harness h{HarnessOptions{.lang = lang}};
        openScreen(h, "information");
        h.waitMs(2000);
        const NodePtr view = viewOf(h, "information");
        const Bounds left = findNode(view, "curtain_left")->contentBounds();
        const Bounds right = findNode(view, "curtain_right")->contentBounds();
        std::vector<NodePtr> texts;
        // Takes in texts at any depth, but only those whose name begins with "text_"; other texts
        // are left out of the check.
        std::function<void(const NodePtr&)> collect = [&](const NodePtr& n) {
            if (n->kind == NodeKind::Text && n->name.rfind("text_", 0) == 0) texts.push_back(n);
            for (const NodePtr& c : n->children()) collect(c);
        };
        collect(view);
        ASSERT_GE(texts.size(), 10u);
        auto overlap = [](const Bounds& a, const Bounds& b) {
            return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        };
        // The pictures come first, then each text joins after its own check, so later texts are
        // compared with all earlier ones.
        std::vector<Bounds> taken = {findNode(view, "img1")->contentBounds(),
                                     findNode(view, "img2")->contentBounds()};
        for (const NodePtr& t : texts) {
            const Bounds b = t->contentBounds();
            EXPECT_GE(b.xMin, left.xMax) << t->name << " " << t->text.text;
            EXPECT_LE(b.xMax, right.xMin) << t->name << " " << t->text.text;
            EXPECT_LE(b.yMax, 800) << t->name;
            for (const Bounds& other : taken) EXPECT_FALSE(overlap(b, other)) << t->name;
            taken.push_back(b);
        }
        // Start values at the far ends, so the first text of each column replaces them.
        float leftEnd = 0, rightStart = 1200;
        for (const char* name : {"text_design", "text_team", "text_team1"})
            leftEnd = std::max(leftEnd, findNode(view, name)->contentBounds().xMax);
        for (const char* name : {"text_test_title", "text_test", "text_test1"})
            rightStart = std::min(rightStart, findNode(view, name)->contentBounds().xMin);
        EXPECT_GE(rightStart - leftEnd, 40) << "a clear gutter between the columns";
    }
}

}  // namespace
}  // namespace numbolo
