// SPDX-License-Identifier: GPL-3.0-or-later
// The guide Varod on a small test screen that hosts her, the number board and the progress
// spots the way an exercise does: voices and the intro rule, the talking mouth, the guide dialog
// with its gates, the award, the board's slides, the red spots, and late callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/globalsheet.h"
#include "core/guide.h"
#include "harness/harness.h"
#include "platform/sound/virtual_audio_mixer.h"

namespace numbolo {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// A screen built like an exercise: spots, board and guide in create; intro and guide listeners
// in the "did" phase of show; listeners off, tweens stopped and the voice faded in hide.
struct GuideScreen : Scene {
    struct Options {
        float guideX = 0;
        bool speak = true;
    };
    GuideScreen(Game& g, std::unique_ptr<Guide>& guideSlot, Options o,
                std::vector<ButtonEvent>& pressLog, int& showCount)
        : game(g), guide(guideSlot), options(o), presses(pressLog), shows(showCount) {}

    void create(const SceneEvent&) override {
        NodePtr bg = makeRect(view, 600, 400, 1400, 1000);
        bg->shape.fill = Color::rgb255(150, 205, 235);
        game.mydata.buttyOnScreen = false;
        guide->displaySpots(view);
        view->insert(
            guide->displayNumboard([this](const ButtonEvent& e) { presses.push_back(e); }));
        guide->displayButterfly(view, options.guideX, 0);
        game.app.physics->start();
    }
    void show(const SceneEvent& e) override {
        if (e.phase != ScenePhase::Did || !guide) return;
        ++shows;
        game.mydata.activeScene = false;
        game.mydata.inputAllowed = true;
        // Exercises speak first; menus and mini-games subscribe first, so that a mini-game's
        // first intro finds a guide that takes its made-up touch.
        const bool exercise = sceneName.size() == 6 && sceneName.rfind("scene", 0) == 0;
        if (options.speak && exercise) guide->playIntro(sceneName);
        guide->addListenerButterfly();
        if (options.speak && !exercise) guide->playIntro(sceneName);
    }
    void hide(const SceneEvent& e) override {
        if (e.phase != ScenePhase::Will) return;
        if (guide) guide->removeListenerButterfly();
        game.app.tweens.stopAll();
        game.mydata.fadeOutSound();
    }

    Game& game;
    std::unique_ptr<Guide>& guide;
    Options options;
    std::vector<ButtonEvent>& presses;
    int& shows;
};

// The harness, the guide module and the test screen's records.
struct GuideRig {
    explicit GuideRig(HarnessOptions o) : h(o) {
        MyData& md = h.md();
        md.initializeAutoStore();
        md.setAutoStoreReference();
        md.lang = o.lang;
        h.app().audio->holdChannels(2);
        guide = std::make_unique<Guide>(h.game());
        h.app().scenes->registerScene("sceneTitle", [] { return std::make_unique<Scene>(); });
    }

    // Registers the test screen under `name` and shows it.
    void open(const std::string& name, GuideScreen::Options o = {}) {
        h.app().scenes->registerScene(name, [this, o] {
            return std::make_unique<GuideScreen>(h.game(), guide, o, presses, shows);
        });
        h.app().scenes->switchScene(name);
        h.frames(1);
    }

    MyData& md() { return h.md(); }
    NodePtr guideNode() { return guide->guide().group.lock(); }
    void tapGuide() {
        NodePtr g = guideNode();
        h.tap(g->x, g->y);
    }
    int plays(const std::string& file) { return h.plays(file); }  // a whole "sounds/….ogg"
    bool physicsRunning() { return h.app().physics->isRunning(); }
    std::string voiceOnChannel1() {
        return static_cast<VirtualAudioMixer&>(*h.app().audio).playingFile(kVoiceChannel);
    }
    double voiceLengthMs(const std::string& key) {
        auto& mixer = static_cast<VirtualAudioMixer&>(*h.app().audio);
        return mixer.lengthMs(*guide->guideSounds.at(key).handle.sound);
    }
    bool atCentre() { return guideNode()->x == md().sHW && guideNode()->y == md().sHH; }
    bool atHome() {
        return guideNode()->x == guide->guide().origX && guideNode()->y == guide->guide().origY;
    }
    int litSpots() {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += guide->spots().bright[size_t(i)].lock()->isVisible;
        return n;
    }

    Harness h;
    std::unique_ptr<Guide> guide;
    std::vector<ButtonEvent> presses;
    int shows = 0;
};

struct GuideTest : ::testing::Test, GuideRig {
    GuideTest() : GuideRig(HarnessOptions{.start = false}) {}
};

// --- The guide on screen --------------------------------------------------------------------

TEST_F(GuideTest, GuideSitsAtItsHomeWithItsTopEdgeOnTheVisibleTop) {
    open("scene1");
    NodePtr g = guideNode();
    EXPECT_FLOAT_EQ(g->x, 950);
    EXPECT_FLOAT_EQ(g->xScale, 0.5f);
    EXPECT_NEAR(g->contentBounds().yMin, md().topY, 0.01);
    EXPECT_EQ(g->parent()->children().back(), g);  // the top child of the view
    EXPECT_FALSE(guide->guide().dim.lock()->isVisible);

    // The wings flap: xScale goes to 1.5 and back each second.
    h.waitMs(500);
    EXPECT_NEAR(guide->guide().wingLeft.lock()->xScale, 1.5f, 0.02);
    h.waitMs(500);
    EXPECT_NEAR(guide->guide().wingRight.lock()->xScale, 1.0f, 0.02);

    open("scene4", {.guideX = 750});
    EXPECT_FLOAT_EQ(guideNode()->x, 750);
}

TEST_F(GuideTest, IntroSpeaksOncePerRunUnlessForcedAndGreetsUnknownScreens) {
    open("scene1");
    EXPECT_EQ(plays("sounds/varod_count.ogg"), 1);
    guide->playIntro("scene1");
    EXPECT_EQ(plays("sounds/varod_count.ogg"), 1);
    guide->playIntro("scene1", true);
    EXPECT_EQ(plays("sounds/varod_count.ogg"), 2);
    EXPECT_EQ(voiceOnChannel1(), "sounds/varod_count.ogg");

    // A screen without its own voice gets the greeting on every call, forced or not.
    guide->playIntro("configuration");
    guide->playIntro("configuration");
    guide->playIntro("configuration", true);
    EXPECT_EQ(plays("sounds/varod_hello.ogg"), 3);
    EXPECT_TRUE(guide->introPlayed.count("configuration"));

    // Voices follow the language they are loaded in; visited screens stay silent.
    md().lang = "en";
    guide->reloadVoices();
    guide->playIntro("scene1");
    EXPECT_EQ(plays("sounds/varod_count_en.ogg"), 0);
    guide->playIntro("scene2");
    EXPECT_EQ(plays("sounds/varod_ordering_en.ogg"), 1);
}

TEST_F(GuideTest, MiniGameIntroOpensTheDialogOnlyOnItsFirstUnforcedCall) {
    open("scene12");
    EXPECT_EQ(plays("sounds/varod_basket.ogg"), 1);
    EXPECT_TRUE(guide->guideBusy);
    EXPECT_TRUE(md().buttyOnScreen);
    EXPECT_FALSE(md().inputAllowed);
    h.waitMs(1500);
    ASSERT_TRUE(atCentre());
    EXPECT_FALSE(guide->guideBusy);

    tapGuide();  // close
    h.waitMs(1500);
    ASSERT_TRUE(atHome());
    guide->playIntro("scene12");
    EXPECT_EQ(plays("sounds/varod_basket.ogg"), 1);  // nothing at all
    h.frames(1);
    EXPECT_TRUE(atHome());
    guide->playIntro("scene12", true);
    EXPECT_EQ(plays("sounds/varod_basket.ogg"), 2);
    h.frames(2);
    EXPECT_TRUE(atHome());  // forced: speaks without opening

    // Unsubscribed, the made-up touch of a first visit does nothing.
    guide->removeListenerButterfly();
    guide->playIntro("scene13");
    EXPECT_EQ(plays("sounds/varod_hat_game.ogg"), 1);
    EXPECT_FALSE(guide->guideBusy);
    h.frames(2);
    EXPECT_TRUE(atHome());
}

TEST_F(GuideTest, MouthTalksWhileAVoicePlaysAndRestsAfterIt) {
    open("scene1", {.speak = false});
    NodePtr mouth = guide->guide().mouth.lock();
    guide->playIntro("scene1");
    const double length = voiceLengthMs("scene1");
    ASSERT_GT(length, 600);
    std::vector<float> heights;
    for (int step = 0; step < 4; ++step) {
        h.waitMs(150);
        heights.push_back(mouth->yScale);
    }
    // Open (a random size) and back to 1 in turn, every 150 ms.
    EXPECT_NE(heights[0], 1.0f);
    EXPECT_NEAR(heights[1], 1.0f, 0.12f);
    EXPECT_GE(mouth->xScale, 0.79f);

    // A newer voice cuts the first one off: the mouth keeps moving.
    guide->playIntro("scene2");
    const double second = voiceLengthMs("scene2");
    h.waitMs(200);
    EXPECT_EQ(voiceOnChannel1(), "sounds/varod_ordering.ogg");
    EXPECT_GT(h.app().tweens.count(), 2u);  // wings plus the mouth
    h.waitMs(second);
    h.waitMs(120);
    EXPECT_EQ(voiceOnChannel1(), "");
    EXPECT_FLOAT_EQ(mouth->xScale, 1.0f);
    EXPECT_FLOAT_EQ(mouth->yScale, 1.0f);
    h.waitMs(300);
    EXPECT_FLOAT_EQ(mouth->yScale, 1.0f);  // the loop has stopped
}

// --- The guide dialog -----------------------------------------------------------------------

TEST_F(GuideTest, DialogOpensAndClosesWithItsGatesAndPhysics) {
    open("scene1", {.speak = false});
    NodePtr dim = guide->guide().dim.lock();
    NodePtr back = guide->guide().backBubble.lock();
    NodePtr question = guide->guide().questionBubble.lock();
    ASSERT_TRUE(physicsRunning());

    tapGuide();
    // Flying in.
    EXPECT_TRUE(guide->guideBusy);
    EXPECT_FALSE(md().inputAllowed);
    EXPECT_TRUE(md().buttyOnScreen);
    EXPECT_FALSE(physicsRunning());
    EXPECT_TRUE(dim->isVisible);
    EXPECT_EQ(plays("sounds/slide_and_boing.ogg"), 1);
    h.waitMs(500);
    const float midX = guideNode()->x;
    tapGuide();  // swallowed during the flight
    guide->touchVarod();
    h.waitMs(400);
    EXPECT_FALSE(back->isVisible);
    EXPECT_NE(midX, md().sHW);
    EXPECT_EQ(plays("sounds/slide_and_boing.ogg"), 1);

    // Bubbles appearing: still busy until the back bubble has grown.
    h.waitMs(150);
    ASSERT_TRUE(atCentre());
    EXPECT_FLOAT_EQ(guideNode()->xScale, 1.0f);
    EXPECT_NEAR(dim->alpha, 0.6f, 1e-4);
    EXPECT_TRUE(back->isVisible);
    EXPECT_TRUE(question->isVisible);
    EXPECT_TRUE(guide->guideBusy);
    const float guideTop = guideNode()->contentBounds().yMin;
    EXPECT_FLOAT_EQ(back->x, md().sHW + 120);
    EXPECT_FLOAT_EQ(question->x, md().sHW - 130);
    EXPECT_NEAR(back->y, guideTop - 30, 0.5);
    h.waitMs(400);
    EXPECT_FALSE(guide->guideBusy);
    EXPECT_FLOAT_EQ(back->xScale, 1.0f);
    // The dim layer and bubbles lie above the board; the dim layer takes no touch.
    NodePtr key3 = guide->board().keys[3].lock();
    NodePtr view = dim->parent()->shared_from_this();
    auto indexOf = [&](const NodePtr& n) {
        const auto& c = view->children();
        return std::find(c.begin(), c.end(), n) - c.begin();
    };
    EXPECT_GT(indexOf(dim), indexOf(md().keyboardGroup.lock()));
    const Bounds kb = key3->contentBounds();
    guide->moveNumBoard("up", "10");
    h.waitMs(450);
    const Bounds raised = key3->contentBounds();
    h.tap((raised.xMin + raised.xMax) / 2, (raised.yMin + raised.yMax) / 2);
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back().id, "3");
    EXPECT_EQ(presses.back().phase, TouchPhase::Ended);
    EXPECT_NE(kb.yMin, raised.yMin);

    // Closing: shrink, fly home, then the gates open again.
    tapGuide();
    EXPECT_TRUE(guide->guideBusy);
    h.waitMs(400);
    EXPECT_FALSE(back->isVisible);
    EXPECT_FALSE(question->isVisible);
    EXPECT_TRUE(md().buttyOnScreen);
    EXPECT_FALSE(physicsRunning());
    h.waitMs(1020);
    EXPECT_TRUE(atHome());
    EXPECT_FLOAT_EQ(guideNode()->xScale, 0.5f);
    EXPECT_FALSE(dim->isVisible);
    EXPECT_FALSE(guide->guideBusy);
    EXPECT_TRUE(md().inputAllowed);
    EXPECT_FALSE(md().buttyOnScreen);
    EXPECT_TRUE(physicsRunning());
    EXPECT_EQ(shows, 1);  // no award, no restart
}

TEST_F(GuideTest, QuestionBubbleRepeatsTheGameMenuInstructionAfter700Ms) {
    md().whichMenu = "menu2";
    open("sceneMenu", {.speak = false});
    guide->touchVarod();
    h.waitMs(1450);
    NodePtr question = guide->guide().questionBubble.lock();
    ASSERT_TRUE(question->isVisible);
    h.tap(question->x, question->y);
    EXPECT_EQ(plays("sounds/magic_chime_01.ogg"), 1);
    h.waitMs(300);
    h.tap(question->x, question->y);  // during the pulse: nothing
    EXPECT_EQ(plays("sounds/magic_chime_01.ogg"), 1);
    EXPECT_EQ(plays("sounds/varod_menu_game.ogg"), 0);
    h.waitMs(420);
    EXPECT_EQ(plays("sounds/varod_menu_game.ogg"), 1);
    EXPECT_EQ(plays("sounds/varod_menu.ogg"), 0);
    h.waitMs(200);
    EXPECT_FLOAT_EQ(question->xScale, 1.0f);
    h.tap(question->x, question->y);  // the pulse is over: live again (the chime waits
    h.waitMs(200);                    // for the voice, the pulse does not)
    EXPECT_GT(question->xScale, 1.5f);
    EXPECT_TRUE(atCentre());  // a forced intro never opens the dialog again
}

TEST_F(GuideTest, BackBubbleLeavesForTheBackSceneWhateverTheGuideIsDoing) {
    md().backScene = "sceneTitle";
    open("scene3", {.speak = false});
    guide->touchVarod();
    h.waitMs(1100);  // the back bubble is still growing: guideBusy is true
    ASSERT_TRUE(guide->guideBusy);
    NodePtr back = guide->guide().backBubble.lock();
    h.tap(back->x, back->y);
    EXPECT_EQ(plays("sounds/magic_chime_01.ogg"), 1);
    h.waitMs(700);
    EXPECT_EQ(h.current(), "scene3");
    h.waitMs(200);
    EXPECT_EQ(h.current(), "sceneTitle");
    // The gates stay as the dialog left them; the next screen sets its own.
    EXPECT_FALSE(md().inputAllowed);
    EXPECT_TRUE(md().buttyOnScreen);
}

TEST_F(GuideTest, TouchVarodInEachState) {
    open("scene1", {.speak = false});
    guide->touchVarod();  // home: opens
    EXPECT_TRUE(guide->guideBusy);
    h.waitMs(300);
    guide->touchVarod();  // flying: nothing
    h.waitMs(1150);
    ASSERT_TRUE(atCentre());
    ASSERT_FALSE(guide->guideBusy);
    guide->touchVarod();  // open: closes
    h.waitMs(1450);
    EXPECT_TRUE(atHome());
    EXPECT_TRUE(md().inputAllowed);

    guide->removeListenerButterfly();
    guide->touchVarod();  // unsubscribed: nothing
    EXPECT_FALSE(guide->guideBusy);
    guide->addListenerButty();

    // With the score overlay open the back key closes it and leaves the guide alone.
    h.app().scenes->registerScene("scene_score", [] { return std::make_unique<Scene>(); });
    h.app().scenes->openOverlay("scene_score", true, SceneEffect::None, 0, {});
    h.frames(1);
    ASSERT_EQ(h.overlay(), "scene_score");
    guide->touchVarod();
    EXPECT_FALSE(guide->guideBusy);
    h.waitMs(900);
    EXPECT_EQ(h.overlay(), "");
}

// --- Level completion and the award ---------------------------------------------------------

struct AwardCase {
    int storedLevel;
    int newLevel;
    int earned;  // award_done icons shown; the last of them pulses
};

class AwardTest : public GuideTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardTest, LevelCompletedStoresTheLevelAndShowsTheAward) {
    const AwardCase c = GetParam();
    md().scene = 3;
    md().data->exercise(3).level = c.storedLevel;
    md().data->exercise(4).level = 0;
    open("scene3", {.speak = false});
    guide->removeListenerButterfly();  // as an exercise does at its right answer
    guide->levelCompleted();
    EXPECT_EQ(int(md().data->exercise(3).level), c.newLevel);
    EXPECT_EQ(int(md().data->exercise(4).level), 1);
    h.waitMs(1020);
    NodePtr bubble = guide->guide().awardBubble.lock();
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(guide->awardPending);
    EXPECT_FALSE(guide->guide().questionBubble.lock()->isVisible);
    EXPECT_EQ(plays("sounds/kids_cheer.ogg"), 1);
    EXPECT_FLOAT_EQ(bubble->x, md().sHW - 240);
    std::vector<std::string> icons;
    for (auto& child : bubble->children()) icons.push_back(child->name);
    std::vector<std::string> expected{"bubble_award"};
    for (int i = 1; i <= 3; ++i)
        expected.push_back((i <= c.earned ? "award_done" : "award") + std::to_string(i));
    EXPECT_EQ(icons, expected);
    NodePtr pulsing = bubble->children()[size_t(c.earned)];
    EXPECT_FLOAT_EQ(pulsing->x, -95 + 110.f * float(c.earned - 1));

    // The pulse: five runs of 800 ms after the bubble has grown.
    h.waitMs(400 + 400);
    EXPECT_NEAR(pulsing->xScale, 1.5f, 0.1);
    EXPECT_FLOAT_EQ(bubble->children()[1 + size_t(c.earned % 3)]->xScale, 1.0f);
    h.waitMs(800 * 4 + 500);
    EXPECT_FLOAT_EQ(pulsing->xScale, 1.0f);

    // Closing re-enters the scene once.
    tapGuide();
    h.waitMs(1500);
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(guide->guide().awardBubble);
    h.waitMs(1500);
    EXPECT_EQ(shows, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, AwardTest,
                         ::testing::Values(AwardCase{1, 2, 1}, AwardCase{2, 3, 2},
                                           AwardCase{3, 4, 3}, AwardCase{4, 4, 3}));

TEST_F(GuideTest, AwardCheersOnlyWithSoundOnAndUnlocksWithinTheEightExercises) {
    md().dataPlayer->soundOn = false;
    md().scene = 8;
    md().data->exercise(8).level = 1;
    open("scene8", {.speak = false});
    guide->levelCompleted();
    h.waitMs(1100);
    EXPECT_TRUE(guide->guide().awardBubble);
    EXPECT_EQ(plays("sounds/kids_cheer.ogg"), 0);
    EXPECT_EQ(int(md().data->exercise(8).level), 2);

    // Exercise 7 in numbers to 10 unlocks 8 there too.
    md().scene = 7;
    md().data->exercise(8).level = 0;
    open("scene7", {.speak = false});
    guide->levelCompleted();
    EXPECT_EQ(int(md().data->exercise(8).level), 1);
}

TEST_F(GuideTest, PendingAwardNeverOutlivesItsScreen) {
    md().scene = 2;
    open("scene2", {.speak = false});
    guide->touchVarod();
    h.waitMs(200);
    guide->levelCompleted();  // the made-up touch is lost during the flight
    EXPECT_TRUE(guide->awardPending);

    // The child leaves for a mini-game: no award bubble there, and no restart on closing.
    md().scene = 12;
    open("scene12", {.speak = false});
    EXPECT_FALSE(guide->awardPending);
    guide->touchVarod();
    h.waitMs(1500);
    EXPECT_FALSE(guide->guide().awardBubble);
    EXPECT_TRUE(guide->guide().questionBubble.lock()->isVisible);
    guide->touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(shows, 2);  // one show per screen, no re-entry
}

// --- The number board -----------------------------------------------------------------------

TEST_F(GuideTest, BoardBuildsKeysInTheLanguageAndReportsPresses) {
    md().lang = "en";
    open("scene1", {.speak = false});
    auto frameName = [](const NodePtr& button, int look) {
        return std::string(getFrameNames()[size_t(button->children()[size_t(look)]->frame - 1)]);
    };
    NodePtr group = md().keyboardGroup.lock();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->x, 600);
    EXPECT_FLOAT_EQ(group->y, md().bottomY + 115.5f);
    for (int key : {4, 7, 14, 17}) {
        EXPECT_EQ(frameName(guide->board().keys[size_t(key)].lock(), 0),
                  "n" + std::to_string(key) + "_en");
        EXPECT_EQ(frameName(guide->board().keys[size_t(key)].lock(), 1),
                  "n" + std::to_string(key) + "over_en");
    }
    EXPECT_EQ(frameName(guide->board().keys[5].lock(), 0), "n5");
    EXPECT_FLOAT_EQ(guide->board().keys[14].lock()->x, -202.5f);
    EXPECT_FLOAT_EQ(guide->board().keys[14].lock()->y, 8.5f);
    // Straps behind the board, keys above it.
    EXPECT_EQ(group->children()[0]->name, "strap_down");
    EXPECT_EQ(group->children()[1]->name, "strap_up");
    EXPECT_EQ(group->children()[2]->name, "board");

    md().lang = "de";
    NodePtr german = guide->displayNumboard(nullptr);
    EXPECT_EQ(frameName(guide->board().keys[14].lock(), 0), "n14");
}

TEST_F(GuideTest, FrameButtonShowsPressedWhileTheTouchLiesOnIt) {
    open("scene1", {.speak = false});
    guide->moveNumBoard("up", "20");
    h.waitMs(420);
    NodePtr key = guide->board().keys[9].lock();
    const Bounds b = key->contentBounds();
    const float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;

    h.press(cx, cy);
    EXPECT_TRUE(isFrameButtonPressed(key));
    h.move(cx, cy - 300);  // off the key, still captured
    EXPECT_FALSE(isFrameButtonPressed(key));
    h.move(cx + 2, cy);
    EXPECT_TRUE(isFrameButtonPressed(key));
    h.move(cx, cy - 300);
    h.release(cx, cy - 300);  // let go off the key: no press
    EXPECT_FALSE(isFrameButtonPressed(key));
    std::vector<TouchPhase> phases;
    for (auto& e : presses) phases.push_back(e.phase);
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                       TouchPhase::Moved, TouchPhase::Cancelled}));
    presses.clear();
    h.tap(cx, cy);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1].phase, TouchPhase::Ended);
    EXPECT_EQ(presses[1].number(), 9);
    EXPECT_EQ(ButtonEvent{.id = "strap_up"}.number(), std::nullopt);
    EXPECT_EQ(presses[1].target.lock(), key);
}

struct SlideCase {
    const char* start;  // "parked", "half", "full"
    std::optional<std::string> direction, range;
    const char* end;
    bool moves;
};

struct SlideScreen {
    int width, height;
    float topY;  // forced visible top edge, or 0 to keep the window's
};

class SlideTest : public ::testing::TestWithParam<SlideScreen> {};

TEST_P(SlideTest, MoveNumBoardStaysOnItsTrack) {
    const SlideScreen screen = GetParam();
    const SlideCase cases[] = {
        {"parked", "up", "10", "half", true},
        {"half", "down", "10", "parked", true},
        {"parked", "down", std::nullopt, "parked", false},
        {"parked", std::nullopt, std::nullopt, "full", true},
        {"full", std::nullopt, std::nullopt, "parked", true},
        {"half", "up", "10", "full", true},
        {"full", "up", "10", "full", false},
        {"full", "up", std::nullopt, "full", false},
        {"half", std::nullopt, "10", "parked", true},
        {"parked", std::nullopt, "10", "half", true},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.direction.value_or("-") + " " +
                     c.range.value_or("-") + " on " + std::to_string(screen.width) + "x" +
                     std::to_string(screen.height) + " top " + std::to_string(int(screen.topY)));
        GuideRig t{HarnessOptions{.width = screen.width, .height = screen.height, .start = false}};
        MyData& md = t.md();
        if (screen.topY != 0) md.topY = screen.topY, md.bottomY = md.sH - screen.topY;
        t.open("scene1", {.speak = false});
        NodePtr group = md.keyboardGroup.lock();
        auto place = [&](const std::string& p) {
            return p == "parked" ? md.bottomY + 115.5f
                   : p == "half" ? md.bottomY
                                 : md.bottomY - 115.5f;
        };
        group->y = place(c.start);
        const bool startUp = std::string(c.start) == "parked";
        t.guide->board().strapUp.lock()->isVisible = startUp;
        t.guide->board().strapDown.lock()->isVisible = !startUp;

        t.guide->moveNumBoard(c.direction, c.range);
        EXPECT_EQ(t.guide->moving, c.moves);
        if (c.moves) t.guide->moveNumBoard("down", "20");  // dropped while sliding
        t.h.waitMs(200);
        EXPECT_EQ(t.guide->moving, c.moves);
        t.h.waitMs(220);
        EXPECT_FALSE(t.guide->moving);
        EXPECT_FLOAT_EQ(group->y, place(c.end));
        if (c.moves) {
            const bool wentUp = place(c.end) < place(c.start);
            EXPECT_EQ(t.guide->board().strapUp.lock()->isVisible, !wentUp);
            EXPECT_EQ(t.guide->board().strapDown.lock()->isVisible, wentUp);
        } else {
            EXPECT_EQ(t.guide->board().strapUp.lock()->isVisible, startUp);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SlideTest,
                         ::testing::Values(SlideScreen{1200, 800, 0}, SlideScreen{1200, 900, 0},
                                           SlideScreen{1200, 800, -200}));

// --- Progress spots -------------------------------------------------------------------------

TEST_F(GuideTest, SpotsSitAlongTheVisibleTopLeftAndChimeForEachLitOne) {
    open("scene1", {.speak = false});
    for (int i = 0; i < 8; ++i) {
        NodePtr dark = guide->spots().dark[size_t(i)].lock();
        EXPECT_TRUE(dark->isVisible);
        EXPECT_FLOAT_EQ(dark->x, md().leftX + 10 + 64.f * float(i));
        EXPECT_FLOAT_EQ(dark->y, md().topY + 5);
        EXPECT_FLOAT_EQ(dark->width, 59);
    }
    EXPECT_EQ(guide->spots().dark[4].lock()->name, "spot_yellow_dark");
    EXPECT_EQ(guide->spots().bright[7].lock()->name, "spot_pink");
    EXPECT_FALSE(guide->spots().dark[8].lock()->isVisible);

    md().numberAttempts = 5;
    guide->showSpots();
    EXPECT_EQ(litSpots(), 5);
    EXPECT_EQ(plays("sounds/chimes.ogg"), 5);
    md().dataPlayer->soundOn = false;
    md().numberAttempts = 0;
    guide->showSpots();
    EXPECT_EQ(litSpots(), 0);
    EXPECT_EQ(plays("sounds/chimes.ogg"), 5);
}

TEST_F(GuideTest, RedSpotsTakeOneAttemptBack) {
    struct Case {
        int attempt, after, lit;
    };
    open("scene1", {.speak = false});
    int vibrations = 0;
    for (const Case c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{5, 4, 3}, Case{8, 7, 6}}) {
        SCOPED_TRACE(c.attempt);
        md().inputAllowed = true;
        md().numberAttempts = c.attempt - 1;
        guide->showSpots("n");  // attempt n under way: spots 1 to n - 1 lit
        md().numberAttempts = c.attempt;
        guide->awardPending = true;
        guide->showRedSpots();
        EXPECT_EQ(h.app().services.vibrations(), ++vibrations);
        EXPECT_FALSE(md().inputAllowed);
        EXPECT_FALSE(guide->awardPending);
        EXPECT_TRUE(guide->spots().red[7].lock()->isVisible);
        h.waitMs(1480);
        EXPECT_EQ(md().numberAttempts, c.attempt);
        h.waitMs(40);
        EXPECT_EQ(md().numberAttempts, c.after);
        EXPECT_EQ(litSpots(), c.lit);
        EXPECT_FALSE(guide->spots().red[0].lock()->isVisible);
        EXPECT_TRUE(md().inputAllowed);
    }
    EXPECT_EQ(plays("sounds/error.ogg"), 4);
}

// --- Late callbacks -------------------------------------------------------------------------

TEST_F(GuideTest, LateCallbacksAfterTheScreenIsReleasedChangeNothing) {
    open("scene1");  // the instruction is speaking
    guide->touchVarod();
    h.waitMs(1450);
    guide->showRedSpots();
    NodePtr question = guide->guide().questionBubble.lock();
    h.tap(question->x, question->y);  // the 700 ms timer is running
    md().numberAttempts = 6;

    // The screen goes at once (nothing of it has fired yet) and its view is discarded.
    h.app().scenes->switchScene("sceneTitle");
    h.frames(1);
    h.app().scenes->releaseScene("scene1");
    const int playsBefore = int(h.app().audio->playLog().size());
    md().inputAllowed = false;
    h.waitMs(3000);
    EXPECT_EQ(md().numberAttempts, 6);  // the red step was dropped
    EXPECT_FALSE(md().inputAllowed);
    EXPECT_EQ(int(h.app().audio->playLog().size()), playsBefore);  // no repeated instruction
    EXPECT_FALSE(guide->guide().group);

    // Nothing of the module acts on the gone nodes.
    guide->touchVarod();
    guide->moveNumBoard();
    guide->showSpots();
    guide->playIntro("scene5");
    h.waitMs(voiceLengthMs("scene5") + 200);
    EXPECT_FALSE(guide->guideBusy);
}

TEST_F(GuideTest, BoardOutlivedByItsCallbacks) {
    open("scene1");
    guide->showRedSpots();
    guide->moveNumBoard();
    guide.reset();  // the module goes first; its timers, tweens and voices must not call it
    h.waitMs(2000);
    h.app().scenes->switchScene("sceneTitle");
    h.frames(2);
}

// --- Pictures -------------------------------------------------------------------------------

TEST_F(GuideTest, RendersTheGuideTheDialogTheBoardAndTheAward) {
    // Set NUMBOLO_SHOTS to a folder to keep the pictures and look at them.
    md().scene = 1;
    md().numberAttempts = 3;
    open("scene1", {.speak = false});
    guide->showSpots("n");
    h.waitMs(300);
    EXPECT_TRUE(h.keepShot("guide_home.png"));
    guide->moveNumBoard();
    h.waitMs(420);
    EXPECT_TRUE(h.keepShot("guide_board.png"));
    guide->touchVarod();
    h.waitMs(1500);
    EXPECT_TRUE(h.keepShot("guide_dialog.png"));
    guide->touchVarod();
    h.waitMs(1500);
    guide->showRedSpots();
    h.frames(1);
    EXPECT_TRUE(h.keepShot("guide_red.png"));
    h.waitMs(1600);
    md().data->exercise(1).level = 2;
    guide->levelCompleted();
    h.waitMs(1500);
    EXPECT_TRUE(h.keepShot("guide_award.png"));
}

}  // namespace
}  // namespace numbolo
