// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen: the language and sound rows, the reset of one player's progress and
// scores with its question, and the guide greeting in the new language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/guide.h"
#include "frontend/settings_screen.h"
#include "harness/harness.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

// Each switch is touched at its two ends, x 700 and x 900, with the language at y 250 and the
// sound at y 470. After a touch that is taken, 500 ms pass before the state is read, so that the
// circle has arrived.
TEST(Settings, LanguageAndSoundRowsSwitchAndStore) {
    Harness h;
    ASSERT_TRUE(h.openFromTitle("configuration"));
    h.keepShot("menu_config_de.png");
    NodePtr view = h.view("configuration");
    // Set on from the start, so that the touch at 900 below switches the sound off and the one at
    // 700 switches it on.
    h.md().dataPlayer->soundOn = true;

    h.tap(700, 250);  // the knob itself does nothing
    h.waitMs(500);
    EXPECT_EQ(h.md().lang, "de");

    h.tap(900, 250);
    h.tap(700, 250);  // the circle is on its way: this touch is ignored
    h.waitMs(500);
    EXPECT_EQ(h.md().lang, "en");
    EXPECT_EQ(h.md().dataPlayer->language.get(), std::optional<std::string>("en"));
    // The circles have traded places and language_on now stands where the touch was, which makes x
    // 700 the free end for the next touch.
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

    // Earlier touches may have played the swish too, so the checks below compare with the count
    // taken here and not with zero.
    auto swishes = [&h] { return h.plays("sounds/slide."); };
    const int before = swishes();
    h.tap(900, 470);  // off: the swish still plays
    h.waitMs(500);
    EXPECT_FALSE(h.md().dataPlayer->soundOn.get());
    EXPECT_EQ(swishes(), before + 1);
    h.tap(700, 470);  // on again: silent
    h.waitMs(500);
    EXPECT_TRUE(h.md().dataPlayer->soundOn.get());
    EXPECT_EQ(swishes(), before + 1);
}

// Works on a bare ProgressRoot without a Harness. What the reset must change is first set to a
// value other than the expected one, so a field it skipped would show.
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
    // Player 3 holds two records: the 40 points in range 1, game 10 must become holder 1 with
    // score 0. The records of players 2 and 1, with 25 and 9 points, must come out as they went
    // in.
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
    // Exercise 1 goes back to level 1 and the others to 0, in both ranges; the seed of 3 differs
    // from either value.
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

TEST(Settings, ResetAsksFirstAndOnlyYesResetsAndLeaves) {
    for (const char* answer : {"back", "no", "yes"}) {
        SCOPED_TRACE(answer);
        const bool yes = std::string(answer) == "yes";
        Harness h;
        h.md().dataPlayer->num_range = 2;
        // Points md.data at the record of range 2, so the level set in the next line is the one
        // read back through rangeRecord(2) after the answer.
        h.md().setAutoStoreReference(2);
        h.md().data->exercise(3).level = 2;
        ASSERT_TRUE(h.openFromTitle("configuration"));
        h.tap(797, 680);
        h.waitMs(1000);
        ASSERT_TRUE(messageBoxOpen(h.app()));
        if (yes) h.keepShot("menu_config_reset.png");
        if (std::string(answer) == "back")
            h.back();  // closes without a choice
        else
            ASSERT_TRUE(h.tapNode(yes ? "messageBoxButton2" : "messageBoxButton1"));
        h.waitMs(1500);
        EXPECT_FALSE(messageBoxOpen(h.app()));
        const PlayerRecord& p = *h.md().dataPlayer;
        EXPECT_EQ(p.num_range.get(), yes ? 1 : 2);
        EXPECT_EQ(p.rangeRecord(2).exercise(3).level.get(), yes ? 0 : 2);
        EXPECT_EQ(h.current(), yes ? "sceneTitle" : "configuration");
        // After no or back the game is still on the settings screen, so the title checks apply to
        // yes alone.
        if (!yes) continue;
        h.waitMs(2000);
        NodePtr title = h.view("sceneTitle");
        EXPECT_TRUE(findNode(title, "flower10_big")->parent()->isVisible) << "numbers to 10";
        // Compared by address: md.data must have moved from the range 2 record to the store's own
        // range 1 record.
        EXPECT_EQ(h.md().data, &h.game().store.root().player(h.md().activePlayer).rangeRecord(1));
    }
}

TEST(Settings, GuideGreetsInTheNewLanguage) {
    Harness h;
    ASSERT_TRUE(h.openFromTitle("configuration"));
    struct Step {
        float circleX;
        const char* hello;
    };
    // The final dot keeps the stems apart: a file name that goes on with _en does not contain
    // "varod_hello.". One Harness serves both steps, so the second starts from the English that
    // the first one left.
    for (const Step s : {Step{900, "sounds/varod_hello_en."}, Step{700, "sounds/varod_hello."}}) {
        SCOPED_TRACE(s.hello);
        h.tap(s.circleX, 250);
        h.waitMs(600);
        h.back();  // the guide flies to the centre with her bubbles
        h.waitMs(1500);
        ASSERT_TRUE(h.md().buttyOnScreen);
        // Entries before this index are older sounds, so a greeting from the previous step cannot
        // count for this one.
        const size_t before = h.app().audio->playLog().size();
        ASSERT_TRUE(h.tapNode("bubble_question"));
        h.waitMs(1500);
        bool greeted = false;
        const auto& log = h.app().audio->playLog();
        for (size_t i = before; i < log.size(); ++i)
            greeted |= log[i].file.find(s.hello) != std::string::npos;
        EXPECT_TRUE(greeted);
        h.waitMs(3000);
        h.back();  // and home again
        h.waitMs(1500);
        ASSERT_FALSE(h.md().buttyOnScreen);
    }
}

}  // namespace
}  // namespace numbolo
