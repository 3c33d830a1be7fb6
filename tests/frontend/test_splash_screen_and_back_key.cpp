// SPDX-License-Identifier: GPL-3.0-or-later
// The splash screen's timeline and what the back key does on each screen.
#include <gtest/gtest.h>

#include "frontend/back_key.h"
#include "frontend/splash_screen.h"
#include "harness/harness.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

// A stand-in for a screen that is not built here: counts module loads and creates.
struct Counts {
    // A load is counted in the constructor and a create in create(), so a scene that was prepared
    // without a view has loads 1 and creates 0.
    int loads = 0, creates = 0, shows = 0;
};
struct ProbeScene : Scene {
    explicit ProbeScene(Counts& c) : counts(c) { ++counts.loads; }
    void create(const SceneEvent&) override { ++counts.creates; }
    void show(const SceneEvent& e) override {
        // Counting the Did phase alone gives one show for a finished transition, whatever other
        // phases arrive.
        if (e.phase == ScenePhase::Did) ++counts.shows;
    }
    Counts& counts;
};

// Runs the real splash with probes in place of the screens it prepares. The Harness is held back
// with start = false because the probes must be registered before startUp() runs the game.
struct SplashRun {
    Harness h{HarnessOptions{.start = false}};
    Counts title, menu, scene1;
    double shownAt = 0;

    explicit SplashRun(const std::string& lang = "de")
        : h(HarnessOptions{.lang = lang, .start = false}) {
        auto reg = [this](const char* name, Counts& c) {
            // The capture binds to the counter that c refers to, a member of this struct, so the
            // loader can still run after reg has returned.
            h.app().scenes->registerScene(name, [&c] { return std::make_unique<ProbeScene>(c); });
        };
        reg("sceneTitle", title);
        reg("sceneMenu", menu);
        reg("scene1", scene1);
        h.startUp();
        h.frames(1);  // the switch to the splash happens here
        shownAt = h.app().now();
    }
    // Takes a time since the splash appeared, not a length: until(720) after until(680) waits
    // about 40 ms. Frame rounding in one wait therefore does not add up over the timeline.
    void until(double msAfterShow) { h.waitMs(shownAt + msAfterShow - h.app().now()); }
    bool songPlayed() { return h.plays("titlesong", 1) > 0; }
};

TEST(Splash, TimelinePreparesAtSevenHundredAndDissolvesAtFiveSeconds) {
    SplashRun run;
    run.h.md().dataPlayer->soundOn = false;  // the song plays anyway
    ASSERT_EQ(run.h.current(), "sceneSplash");
    EXPECT_TRUE(run.h.md().activeScene);

    // The checks stand 20 ms on either side of the 700 ms step: at 680 nothing may have happened
    // yet, at 720 the step must be done.
    run.until(680);
    EXPECT_FALSE(run.songPlayed());
    EXPECT_EQ(run.title.loads, 0);

    run.until(720);
    EXPECT_TRUE(run.songPlayed());
    EXPECT_EQ(run.title.creates, 1) << "the title is built behind the splash";
    EXPECT_EQ(run.menu.loads, 1);
    EXPECT_EQ(run.menu.creates, 0);
    EXPECT_EQ(run.scene1.loads, 1);
    EXPECT_EQ(run.scene1.creates, 0);

    run.until(4980);
    EXPECT_EQ(run.h.current(), "sceneSplash");
    run.until(5040);
    EXPECT_TRUE(run.h.app().scenes->inTransition()) << "a 1000 ms dissolve is under way";
    // The dissolve starts at 5000 ms and takes 1000 ms, so 6100 leaves 100 ms to spare.
    run.until(6100);
    EXPECT_EQ(run.h.current(), "sceneTitle");
    EXPECT_EQ(run.title.creates, 1) << "the prepared view is shown, not built again";
    EXPECT_EQ(run.title.shows, 1);
    EXPECT_TRUE(run.songPlayed());
}

// One run covers both sides of the 700 ms step: the press at 500 must leave no quit request
// behind, or the check after it would fail before the press at 800.
TEST(Splash, BackKeyIsTheSystemsBeforeSevenHundredAndQuitsAfter) {
    SplashRun run;
    run.until(500);
    run.h.back();
    EXPECT_FALSE(run.h.app().services.quitRequested());
    run.until(800);
    run.h.back();
    EXPECT_TRUE(run.h.app().services.quitRequested());
    EXPECT_FALSE(messageBoxOpen(run.h.app())) << "quits without a question";
}

TEST(Splash, ShowsTheLinesOfTheLanguageInTheGermanFont) {
    for (const char* lang : {"de", "en"}) {
        SplashRun run(lang);
        std::string title, line1, line2, font;
        // The splash view is the last child of the stage at this point, and its parts are told
        // apart by their node names.
        for (auto& n : run.h.app().stage->children().back()->children()) {
            if (n->name == "title") title = n->imagePath;
            if (n->name == "splash1") line1 = n->text.text, font = n->text.fontName;
            if (n->name == "splash2") line2 = n->text.text;
        }
        EXPECT_EQ(title, std::string("images/splash_title_") + lang + ".png");
        // Expected for both languages: the English lines are drawn with the German font as well.
        EXPECT_EQ(font, "Comic Neue DE Bold");
        if (std::string(lang) == "en") {
            EXPECT_EQ(line1, "Play and learn");
            EXPECT_EQ(line2, "Maths for preschool and first grade");
        } else {
            EXPECT_EQ(line1, "Spielend rechnen lernen");
            EXPECT_EQ(line2, "für Vorschule und 1. Klasse");
        }
        run.h.keepShot(std::string("splash_") + lang + ".png");
    }
}

// --- The back key on every kind of screen -------------------------------------------------

struct BackKeyScreen {
    // The game is not started here, so showScene() alone decides which screen is current.
    Harness h{HarnessOptions{.start = false}};
    Counts counts;
    int touchVarod = 0;
    BackKeyScreen() {
        // Both probes share one set of counters, as these tests need the scenes just to be
        // current.
        for (const char* name : {"sceneTitle", "sceneMenu"})
            h.app().scenes->registerScene(name,
                                          [this] { return std::make_unique<ProbeScene>(counts); });
        h.app().events.addAppListener(kTouchVarodEvent, [this](const AppEvent&) { ++touchVarod; });
    }
    void showScene(const std::string& name, bool activeScene) {
        h.app().scenes->switchScene(name);
        h.frames(1);
        // Set after the frame that makes the switch, so that the case's value stands whatever the
        // switch itself did to the flag.
        h.md().activeScene = activeScene;
    }
};

TEST(BackKey, ActsByScreenGateAndPhase) {
    enum Outcome { Nothing, Quit, Question, Guide };
    struct Case {
        const char* screen;
        bool activeScene;
        const char* key;
        const char* phase;
        bool consumed;
        Outcome outcome;
    };
    // Consumed and outcome are separate: with the title active, a released back key is consumed
    // and yet does nothing, while a pressed one is passed on. The splash quits although its
    // activeScene is true, whereas the title and menu act when it is false.
    const Case cases[] = {
        {"sceneSplash", true, "back", "up", true, Quit},
        {"sceneSplash", true, "back", "down", false, Nothing},
        {"sceneTitle", false, "back", "up", true, Question},
        {"sceneTitle", false, "back", "down", false, Nothing},
        {"sceneTitle", true, "back", "up", true, Nothing},
        {"sceneMenu", false, "back", "up", true, Guide},
        {"sceneMenu", true, "back", "up", true, Nothing},
        {"sceneMenu", false, "a", "up", false, Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " active=" + std::to_string(c.activeScene) + " " +
                     c.key + " " + c.phase);
        BackKeyScreen s;
        s.showScene(c.screen, c.activeScene);
        // The handler is called directly, without registration. The three checks after it run for
        // each row, so a row that expects the guide also demands no quit and no question.
        EXPECT_EQ(onBackKey(s.h.game(), KeyEvent{c.key, c.phase}), c.consumed);
        EXPECT_EQ(s.h.app().services.quitRequested(), c.outcome == Quit);
        EXPECT_EQ(messageBoxOpen(s.h.app()), c.outcome == Question);
        EXPECT_EQ(s.touchVarod, c.outcome == Guide ? 1 : 0);
    }
}

TEST(BackKey, QuitQuestionQuitsOnYesOnly) {
    struct Case {
        const char* how;
        bool quits;
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}, Case{"back", false}}) {
        SCOPED_TRACE(c.how);
        BackKeyScreen s;
        s.h.md().lang = "en";
        registerBackKey(s.h.game());
        // Registering twice must not make one press act twice: the first back has to leave the
        // question open, and in the back case the next one has to close it.
        registerBackKey(s.h.game());
        s.showScene("sceneTitle", false);
        s.h.back();
        ASSERT_TRUE(messageBoxOpen(s.h.app()));
        s.h.waitMs(300);
        // A back press on the open question counts as no: it closes the box and leaves the quit
        // request unset.
        if (std::string(c.how) == "back") {
            s.h.back();
        } else {
            const char* button =
                std::string(c.how) == "yes" ? "messageBoxButton2" : "messageBoxButton1";
            ASSERT_TRUE(s.h.tapNode(findNode(s.h.app().stage, button)));
        }
        EXPECT_FALSE(messageBoxOpen(s.h.app()));
        EXPECT_EQ(s.h.app().services.quitRequested(), c.quits);
        EXPECT_EQ(s.touchVarod, 0);
    }
}

}  // namespace
}  // namespace numbolo
