// SPDX-License-Identifier: GPL-3.0-or-later
// "Shell Game" played in the real game on the virtual clock: the pace of the swaps, a whole
// game to its end, from the title as a new player, with the guide dialog and the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/game.h"
#include "games/score_overlay.h"
#include "games/shell_game.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

TEST(ShellGamePace, TasksOneToTwentyTwo) {
    struct Row {
        int swapTime, showTime, swaps;
    };
    // Task k: swap time 1000 - 40k down to 240; show time 5000 - 250k down to 1000, then
    // 500 and 0 once the swaps are at their fastest.
    std::vector<Row> expected;
    for (int k = 1; k <= 22; ++k) {
        const int swap = std::max(240, 1000 - 40 * k);
        const int show = k <= 19 ? std::max(1000, 5000 - 250 * k) : (k == 20 ? 500 : 0);
        expected.push_back({swap, show, 0});
    }
    const int swaps[] = {4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 13, 13, 13, 13};
    ShellPace pace;
    for (int k = 1; k <= 22; ++k) {
        pace = nextPace(pace);
        SCOPED_TRACE(k);
        EXPECT_EQ(pace.swapTime, expected[size_t(k - 1)].swapTime);
        EXPECT_EQ(pace.showTime, expected[size_t(k - 1)].showTime);
        EXPECT_EQ(pace.swaps(), swaps[k - 1]);
        int made = 1;
        while (pace.wantsAnotherSwap(made)) ++made;
        EXPECT_EQ(made, swaps[k - 1]);  // task 10: exactly 3000 / 600, five swaps
    }
}

// A scripted child in the shell game.
struct ShellPlayer {
    Harness& h;
    ShellGame& game() { return *h.screen<ShellGame>(13); }
    bool waitForTaps() {
        return h.waitFor([&] { return game().tapsOpen(); }, 60000, 100);
    }
    int hatWith(bool right) {
        for (int i = 0; i < 3; ++i)
            if ((game().hatNumber(i) == game().task().t) == right) return i;
        return -1;
    }
    void tapHat(int i) { h.tap(game().hat(i)->x, game().hat(i)->y); }
    std::string overlay() { return h.overlay(); }
};

TEST(ShellGame, PlayedToTheEndRestartedAndLeft) {
    Harness h;
    ASSERT_TRUE(h.openGame(13));
    ShellPlayer p{h};
    ASSERT_EQ(h.current(), "scene13");
    // The first visit opens the guide dialog: the hats wait for it.
    EXPECT_FALSE(h.md().inputAllowed);
    const float hatY = p.game().hat(0)->y;
    h.waitMs(3000);
    EXPECT_EQ(p.game().hat(0)->y, hatY);
    ASSERT_TRUE(h.waitFor([&] { return !h.game().guide->guideBusy; }, 20000, 100));
    ASSERT_TRUE(h.md().buttyOnScreen);
    h.keepShot("shell_dialog.png");
    h.game().guide->touchVarod();
    ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }, 5000, 100));
    ASSERT_TRUE(h.md().inputAllowed);

    EXPECT_EQ(p.game().task().op, '-');
    ASSERT_TRUE(p.waitForTaps());
    EXPECT_EQ(p.game().pace().swapTime, 960);
    h.keepShot("shell_game.png");
    p.tapHat(p.hatWith(true));
    h.waitMs(1600);
    EXPECT_EQ(p.game().score(), 1);
    EXPECT_EQ(p.game().task().op, '+');  // the second task is an addition

    ASSERT_TRUE(p.waitForTaps());
    p.tapHat(p.hatWith(false));
    h.waitMs(600 + 900);
    ASSERT_EQ(p.overlay(), "scene_score");
    auto* score = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->outcome().record);
    EXPECT_EQ(score->outcome().shownBest, 1);
    EXPECT_EQ(h.md().highscore->game(13).score, 1);
    EXPECT_EQ(h.md().highscore->game(13).player, h.md().activePlayer);
    h.keepShot("shell_score.png");

    // A touch on the board closes the overlay and starts a new game at once, with no dialog.
    h.tap(619, 600);
    h.waitMs(1200);
    EXPECT_EQ(p.overlay(), "");
    EXPECT_EQ(p.game().score(), 0);
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FALSE(h.md().buttyOnScreen);
    EXPECT_EQ(p.game().pace().swapTime, 960);

    // Lose at once: an equal-or-lower score is no record.
    ASSERT_TRUE(p.waitForTaps());
    p.tapHat(p.hatWith(false));
    h.waitMs(1500);
    ASSERT_EQ(p.overlay(), "scene_score");
    score = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    EXPECT_FALSE(score->outcome().record);
    EXPECT_EQ(score->outcome().shownBest, 1);
    EXPECT_EQ(h.md().highscore->game(13).score, 1);

    h.tap(969, 98);  // the back bubble
    h.waitMs(2500);
    EXPECT_EQ(h.current(), "sceneMenu");
}

// Every exercise at level 3 in both ranges: all the game cards are open.
void unlockAllGames(MyData& md) {
    for (int r = 1; r <= kRangeCount; ++r)
        for (int e = 1; e <= kExerciseCount; ++e)
            md.dataPlayer->rangeRecord(r).exercise(e).level = 3;
}

// A child at the shell game: waits for the hats to be free, then taps one.
struct ShellChild {
    Harness& h;
    ShellGame& game() { return *h.screen<ShellGame>(13); }
    std::string overlay() { return h.overlay(); }
    std::string current() { return h.current(); }
    void play(bool right) {
        ASSERT_TRUE(h.waitFor([&] { return game().tapsOpen(); }, 90000));
        for (int i = 0; i < 3; ++i)
            if ((game().hatNumber(i) == game().task().t) == right) {
                h.tap(game().hat(i)->x, game().hat(i)->y);
                return;
            }
    }
    // Plays `rights` right hats, then a wrong one, and waits for the overlay to stand.
    void playTo(int rights) {
        for (int k = 0; k < rights; ++k) {
            ASSERT_NO_FATAL_FAILURE(play(true));
            ASSERT_TRUE(h.waitFor([&] { return game().score() == k + 1; }));
        }
        ASSERT_NO_FATAL_FAILURE(play(false));
        ASSERT_TRUE(h.waitFor([&] { return overlay() == "scene_score"; }));
        h.waitMs(1000);  // the zoom has ended
    }
    std::string overlayText(const std::string& name) {
        return textOf(h.app().scenes->scene("scene_score")->view, name);
    }
    // The title's game plate, then the fourth card of the game menu.
    void openFromTitle() {
        ASSERT_TRUE(h.waitFor(
            [&] { return current() == "sceneTitle" && findShown(h.state()["nodes"], "game_de"); }));
        h.waitMs(500);
        ASSERT_TRUE(h.tapNamed("game_de"));
        ASSERT_TRUE(h.waitFor([&] { return current() == "sceneMenu"; }));
        h.waitMs(1500);
        EXPECT_EQ(h.md().whichMenu, "menu2");
        h.drag(1100, 480, 100, 480, 600);  // the strip slides the fourth card into view
        h.waitMs(1500);
        const nlohmann::json menu = h.state();
        const nlohmann::json* card = findShown(menu["nodes"], "card4");
        ASSERT_TRUE(card);
        const float left = (*card)["bounds"][0], width = (*card)["bounds"][2];
        ASSERT_TRUE(left >= 0 && left + width <= 1200) << "the card is off the screen";
        ASSERT_TRUE(h.tapNamed("card4"));
        ASSERT_TRUE(h.waitFor([&] { return current() == "scene13"; }));
        h.waitMs(1000);
    }
    void closeGuideDialog() { ASSERT_TRUE(h.closeGuideDialog()); }
};

TEST(ShellGameAsANewUser, FromTheTitleToTheEndInBothRanges) {
    Harness h;
    MyData& md = h.md();
    unlockAllGames(md);
    ShellChild child{h};
    h.waitMs(7000);
    ASSERT_NO_FATAL_FAILURE(child.openFromTitle());
    // The first visit speaks the instruction and opens the guide dialog; no hat moves.
    EXPECT_FALSE(md.inputAllowed);
    ASSERT_NO_FATAL_FAILURE(child.closeGuideDialog());
    ASSERT_NO_FATAL_FAILURE(child.playTo(2));
    h.keepShot("shell_overlay_record.png");
    EXPECT_EQ(child.overlayText("text_score"), "2");
    EXPECT_EQ(child.overlayText("text_highscore"), "2");
    EXPECT_EQ(md.autoStore->highscoreTable(1).game(13).score.get(), 2);

    // A touch on the board: a new game at once, score 0, no instruction, no dialog.
    ASSERT_TRUE(h.tapNamed("board"));
    ASSERT_TRUE(h.waitFor([&] { return child.overlay().empty() && md.activeScene == false; }));
    EXPECT_EQ(child.game().score(), 0);
    EXPECT_FALSE(md.buttyOnScreen);
    EXPECT_EQ(child.game().task().op, '-');
    h.waitMs(700);
    h.keepShot("shell_restarted.png");
    ASSERT_NO_FATAL_FAILURE(child.playTo(1));
    EXPECT_EQ(child.overlayText("text_score"), "1");
    EXPECT_EQ(child.overlayText("text_highscore"), "2");  // no record, the best stands

    // The back bubble leads to the game menu; its back key to the title.
    ASSERT_TRUE(h.tapNamed("bubble_back"));
    ASSERT_TRUE(h.waitFor([&] { return child.current() == "sceneMenu"; }));
    EXPECT_EQ(child.overlay(), "");
    h.waitMs(1500);
    {  // the guide's dialog, then her back bubble
        Guide& guide = *h.game().guide;
        NodePtr g = guide.guide().group.lock();
        ASSERT_TRUE(g);
        h.tap(g->x, g->y);
        ASSERT_TRUE(h.waitFor([&] { return md.buttyOnScreen && !guide.guideBusy; }));
        NodePtr back = guide.guide().backBubble.lock();
        ASSERT_TRUE(h.tapNode(back));
    }
    ASSERT_TRUE(h.waitFor([&] { return child.current() == "sceneTitle"; }));
    h.waitMs(1500);

    // The other range keeps its own best score.
    ASSERT_TRUE(h.tapNamed("flower20_small_group"));
    h.waitMs(1200);
    ASSERT_EQ(md.dataPlayer->num_range.get(), 2);
    ASSERT_NO_FATAL_FAILURE(child.openFromTitle());
    EXPECT_TRUE(md.inputAllowed);  // the instruction was given in this run already
    ASSERT_NO_FATAL_FAILURE(child.playTo(1));
    h.keepShot("shell_overlay_range2.png");
    EXPECT_EQ(child.overlayText("text_highscore"), "1");
    EXPECT_EQ(md.autoStore->highscoreTable(2).game(13).score.get(), 1);
    EXPECT_EQ(md.autoStore->highscoreTable(1).game(13).score.get(), 2);
    // Stored on disk as well.
    h.waitMs(500);
    const nlohmann::json file = h.storedFile();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["highscore"][0]["scene"]["13"]["score"], 2);
    EXPECT_EQ(file["highscore"][1]["scene"]["13"]["score"], 1);
    EXPECT_EQ(file["highscore"][1]["scene"]["13"]["player"], md.activePlayer);
    ASSERT_TRUE(h.tapNamed("bubble_back"));
    ASSERT_TRUE(h.waitFor([&] { return child.current() == "sceneMenu"; }));
}

// The shell game opened from the game menu with every card open, its first dialog closed.
class ShellGameOpened : public ::testing::Test {
  protected:
    void SetUp() override {
        unlockAllGames(h.md());
        h.waitMs(7000);
        ASSERT_NO_FATAL_FAILURE(child.openFromTitle());
        ASSERT_NO_FATAL_FAILURE(child.closeGuideDialog());
    }
    Harness h;
    ShellChild child{h};
};
using ShellGameWithTheGuide = ShellGameOpened;
using ShellGameOverlay = ShellGameOpened;

// The hats and balls stand still wherever they are while the guide dialog is open, and go
// on from there when it closes.
TEST_F(ShellGameWithTheGuide, HatsHoldWhileTheDialogIsOpen) {
    auto offHome = [&] {
        for (int i = 0; i < 3; ++i) {
            const float x = child.game().hat(i)->x;
            if (std::abs(x - 300 * std::round(x / 300)) > 20) return true;
        }
        return false;
    };
    ASSERT_TRUE(h.waitFor(offHome, 30000)) << "no swap under way";
    Guide& guide = *h.game().guide;
    NodePtr g = guide.guide().group.lock();
    h.tap(g->x, g->y);  // a touch on the guide opens her dialog mid-swap
    ASSERT_FALSE(h.md().inputAllowed);
    h.frames(1);
    auto places = [&] {
        std::vector<float> v;
        for (int i = 0; i < 3; ++i) v.push_back(child.game().hat(i)->x);
        return v;
    };
    const std::vector<float> held = places();
    h.waitMs(3000);
    EXPECT_EQ(places(), held);
    EXPECT_FALSE(child.game().tapsOpen());
    ASSERT_NO_FATAL_FAILURE(child.closeGuideDialog());
    h.waitMs(200);
    EXPECT_NE(places(), held);
    EXPECT_TRUE(h.waitFor([&] { return child.game().tapsOpen(); }, 30000));
}

// Plays a wrong hat and touches the guide in the very frame the game ends: the dialog starts
// to open as the end asks for the overlay.
void endAsTheDialogOpens(Harness& h, ShellChild& child) {
    ASSERT_TRUE(h.waitFor([&] { return child.game().tapsOpen(); }, 30000));
    int wrong = 0;
    while (child.game().hatNumber(wrong) == child.game().task().t) ++wrong;
    NodePtr hat = child.game().hat(wrong);
    const float top = hat->y - ShellGame::kRise;
    h.tap(hat->x, hat->y);
    // Step up to the frame in which the wrong hat arrives on top (and the game ends).
    const float step = ShellGame::kRise * (1000.f / 60) / ShellGame::kMoveMs;
    while (hat->y > top + step * 1.01f) h.frames(1);
    Guide& guide = *h.game().guide;
    NodePtr g = guide.guide().group.lock();
    h.tap(g->x, g->y);
    ASSERT_TRUE(child.game().overlayPending()) << "the overlay did not wait for the guide";
    ASSERT_TRUE(guide.guideBusy);
    ASSERT_TRUE(h.waitFor([&] { return h.md().buttyOnScreen && !guide.guideBusy; }));
}

// The game ends in the very frame the guide dialog starts to open: the overlay waits until
// the guide is home again, so she is not frozen mid-flight with the screen dimmed.
TEST_F(ShellGameWithTheGuide, AnEndWhileTheDialogOpensWaitsForTheGuide) {
    MyData& md = h.md();
    ASSERT_NO_FATAL_FAILURE(endAsTheDialogOpens(h, child));
    h.waitMs(1000);
    EXPECT_EQ(child.overlay(), "");  // the dialog is open and the overlay waits
    Guide& guide = *h.game().guide;
    NodePtr g = guide.guide().group.lock();
    ASSERT_NO_FATAL_FAILURE(child.closeGuideDialog());
    ASSERT_TRUE(h.waitFor([&] { return child.overlay() == "scene_score"; }, 3000));
    EXPECT_FALSE(md.buttyOnScreen);
    EXPECT_EQ(g->x, guide.guide().origX);
    EXPECT_EQ(g->y, guide.guide().origY);
    h.waitMs(1000);
    ASSERT_TRUE(h.tapNamed("board"));  // and the child gets on: a new game
    ASSERT_TRUE(h.waitFor([&] { return child.overlay().empty(); }));
    EXPECT_TRUE(h.waitFor([&] { return child.game().tapsOpen(); }, 30000));
}

// Leaving the game by the guide's back bubble while the overlay waits drops the overlay.
TEST_F(ShellGameWithTheGuide, LeavingWhileTheOverlayWaitsDropsIt) {
    ASSERT_NO_FATAL_FAILURE(endAsTheDialogOpens(h, child));
    NodePtr back = h.game().guide->guide().backBubble.lock();
    ASSERT_TRUE(h.tapNode(back));
    ASSERT_TRUE(h.waitFor([&] { return child.current() == "sceneMenu"; }));
    h.waitMs(3000);
    EXPECT_EQ(child.overlay(), "");
    EXPECT_EQ(child.current(), "sceneMenu");
}

// The back key closes the overlay and the game starts again; pressed again while the overlay
// closes, it does nothing more.
TEST_F(ShellGameOverlay, BackKeyClosesTheOverlayOnce) {
    ASSERT_NO_FATAL_FAILURE(child.play(false));
    ASSERT_TRUE(h.waitFor([&] { return child.overlay() == "scene_score"; }));
    h.waitMs(1000);
    for (int press = 0; press < 2; ++press) {  // twice in one frame: the second finds it closing
        h.app().key("back", "down");
        h.app().key("back", "up");
    }
    h.frames(1);
    EXPECT_EQ(child.overlay(), "");
    h.waitMs(1500);
    EXPECT_EQ(child.current(), "scene13");
    EXPECT_EQ(child.game().score(), 0);
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FALSE(h.md().buttyOnScreen) << "the second back must not open the guide dialog";
    EXPECT_TRUE(h.waitFor([&] { return child.game().tapsOpen(); }, 30000));
}

}  // namespace
}  // namespace numbolo
