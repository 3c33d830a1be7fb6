// SPDX-License-Identifier: GPL-3.0-or-later
// The scene manager's switches, restarts and overlays, touch dispatch and the display list.
#include <gtest/gtest.h>

#include "harness/harness.h"

using namespace numbolo;

namespace {
// Drives the scene manager, touch dispatch and display list through a harness that does not start
// the game. Scenes append each lifecycle call to one shared log as text, and the tests compare
// that log with the expected order, so an extra, absent or misplaced call shows up. Switches and
// overlays are asked for first and then carried on by running frames or waiting, which is why
// nearly every request is followed by h.frames or h.waitMs. The touch tests count or list the
// listeners that were reached instead.
struct Log {
    std::vector<std::string> lines;
};

class LoggingScene : public Scene {
  public:
    // The hook runs only in the "did" phase of show, once the scene has fully arrived. It gets the
    // scene itself, so it can add nodes to the scene's view.
    LoggingScene(Log& log, std::function<void(LoggingScene&, const SceneEvent&)> onShowDid = {})
        : log_(log), onShowDid_(std::move(onShowDid)) {}
    void create(const SceneEvent&) override { log_.lines.push_back(sceneName + ".create"); }
    void show(const SceneEvent& e) override {
        log_.lines.push_back(sceneName + ".show." + (e.phase == ScenePhase::Will ? "will" : "did"));
        // Most scenes have no hook, and calling an empty std::function would throw.
        if (e.phase == ScenePhase::Did && onShowDid_) onShowDid_(*this, e);
    }
    void hide(const SceneEvent& e) override {
        // The parent is added only when the event names one, so an overlay's line reads
        // "score.hide.will(game)" and a plain scene's "a.hide.will".
        log_.lines.push_back(sceneName + ".hide." + (e.phase == ScenePhase::Will ? "will" : "did") +
                             (e.parent.empty() ? "" : "(" + e.parent + ")"));
    }
    void destroy(const SceneEvent&) override { log_.lines.push_back(sceneName + ".destroy"); }

  private:
    Log& log_;
    std::function<void(LoggingScene&, const SceneEvent&)> onShowDid_;
};

struct SceneManagerTest : ::testing::Test {
    Harness h{HarnessOptions{.start = false}};
    Log log;
    SceneManager& sm() { return *h.app().scenes; }
    // The factory keeps its own copy of the hook, because it may run again: a scene that was
    // released is built anew on its next switch.
    void add(const std::string& name,
             std::function<void(LoggingScene&, const SceneEvent&)> onShowDid = {}) {
        sm().registerScene(
            name, [this, onShowDid] { return std::make_unique<LoggingScene>(log, onShowDid); });
    }
};
}  // namespace

TEST_F(SceneManagerTest, DissolveRunsThePhasesInOrderAndReleaseKeepsTheModule) {
    add("a");
    add("b");
    sm().switchScene("a");
    h.frames(1);
    // One frame into the 800 ms dissolve, b already counts as Current though it has only had its
    // show.will; both "did" calls wait for the end of the effect.
    sm().switchScene("b", SceneEffect::Dissolve, 800);
    h.frames(1);
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Current), "b");
    EXPECT_EQ(log.lines.back(), "b.show.will");
    // Just past the 800 ms, so that the effect has ended.
    h.waitMs(820);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"a.create", "a.show.will", "a.show.did", "a.hide.will",
                                        "b.create", "b.show.will", "a.hide.did", "b.show.did"}));
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Previous), "a");
    sm().releaseScene("b");  // never the scene on show
    sm().releaseScene("a");
    EXPECT_EQ(log.lines.back(), "a.destroy");
    log.lines.clear();
    sm().switchScene("a");
    h.frames(1);
    // Entry 0 is b.hide.will: the scene being left hears of the switch before the next one is
    // created.
    EXPECT_EQ(log.lines.at(1), "a.create");  // built anew
}

TEST_F(SceneManagerTest, RestartRunsHideAndShowWithoutCreate) {
    add("a");
    sm().switchScene("a");
    h.frames(1);
    log.lines.clear();
    // The whole hide and show fits in the one frame that follows, with neither a create nor a
    // destroy.
    sm().restartScene();
    h.frames(1);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"a.hide.will", "a.hide.did", "a.show.will", "a.show.did"}));
}

TEST_F(SceneManagerTest, SwitchFromInsideATweenCompletion) {
    // The tween starts once a is on show, on a node inside a's own view. Its completion asks for
    // the switch while the tweens are being updated, so the scene is left from within work on one
    // of its nodes.
    add("a", [this](LoggingScene& s, const SceneEvent&) {
        TweenParams p;
        p.duration = 100, p.x = 5;
        p.onComplete = [this] { sm().switchScene("b", SceneEffect::Dissolve, 200); };
        h.app().animateTo(makeRect(s.view, 0, 0, 1, 1), p);
    });
    add("b");
    sm().switchScene("a");
    // Covers the 100 ms tween and the 200 ms dissolve, with 100 ms to spare for the frames between
    // them.
    h.waitMs(400);
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Current), "b");
    EXPECT_EQ(log.lines.back(), "b.show.did");
}

TEST_F(SceneManagerTest, OverlayIsModalNamesItsParentAndClosesOnce) {
    add("game");
    add("score");
    sm().switchScene("game");
    h.frames(1);
    int gameTouches = 0;
    // Centred on 600, 400 and 1200 by 800 in size, so the taps at 600, 400 land on it whenever the
    // overlay lets them through.
    auto r = makeRect(sm().scene("game")->view, 600, 400, 1200, 800);
    r->addTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++gameTouches;
        return true;
    });
    log.lines.clear();
    sm().openOverlay("score", true, SceneEffect::ZoomSwap, 300, {{"score", 7}});
    h.frames(1);
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Overlay), "score");
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Current), "game");
    h.tap(600, 400);
    EXPECT_EQ(gameTouches, 0);  // modal: the scene beneath gets nothing
    // The zoom runs: "did" comes at its end, and a close asked for meanwhile waits for it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"score.create", "score.show.will"}));
    // Still growing: the zoom has 300 ms to run and has barely begun.
    EXPECT_LT(sm().scene("score")->view->xScale, 1.f);
    sm().closeOverlay(SceneEffect::ZoomSwap, 200);
    EXPECT_EQ(sm().sceneNameOf(SceneSlot::Overlay), "");  // closing has begun
    sm().closeOverlay();                                  // a second close does nothing
    // Passes the end of the 300 ms zoom, where the waiting close begins, but not the end of the
    // 200 ms closing effect, so there is no destroy yet.
    h.waitMs(320);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"score.create", "score.show.will",
                                                   "score.show.did", "score.hide.will(game)"}));
    h.waitMs(220);
    EXPECT_EQ(log.lines.back(), "score.destroy");
    // The four lines above plus the second hide and the destroy make six; a second close that did
    // anything would add more.
    EXPECT_EQ(log.lines.size(), 6u);
    h.tap(600, 400);
    // A tap has a press and a release, but the listener counts only Began, so one tap adds one.
    EXPECT_EQ(gameTouches, 1);
}

// Four rectangles lie on the same spot, later ones on top. A touch goes down through them until a
// listener returns true.
TEST(Touch, TopDownHiddenAndHandlerlessNodesLetTouchesThrough) {
    Harness h{HarnessOptions{.start = false}};
    auto stage = h.app().stage;
    std::vector<std::string> got;
    auto bottom = makeRect(stage, 100, 100, 100, 100);
    bottom->addTouchListener([&](const TouchEvent&) { return got.push_back("bottom"), true; });
    auto passing = makeRect(stage, 100, 100, 100, 100);
    passing->addTouchListener([&](const TouchEvent&) { return got.push_back("passing"), false; });
    auto hidden = makeRect(stage, 100, 100, 100, 100);
    hidden->isVisible = false;
    hidden->addTouchListener([&](const TouchEvent&) { return got.push_back("hidden"), true; });
    makeRect(stage, 100, 100, 100, 100);  // no handler: lets the touch through
    h.tap(110, 110);
    // The press and the release each go down from "passing", which declines, to "bottom", which
    // takes them, hence the pair twice. The hidden node is never asked.
    EXPECT_EQ(got, (std::vector<std::string>{"passing", "bottom", "passing", "bottom"}));
    got.clear();
    h.app().events.captureTouch(bottom);
    h.app().touch(TouchPhase::Moved, 900, 700);  // far away, still the capturing node's
    EXPECT_EQ(got, (std::vector<std::string>{"bottom"}));
}

TEST(Touch, TapsGoToTapListenersAndTheAppChannelButNotAfterADragOrALongPress) {
    Harness h{HarnessOptions{.start = false}};
    int onNode = 0, anywhere = 0;
    auto target = makeRect(h.app().stage, 100, 100, 100, 100);
    // Returning true takes the tap, which keeps it from the app-wide channel; the first tap below
    // therefore counts only for the node.
    target->addTapListener([&](const TouchEvent&) { return ++onNode, true; });
    h.app().events.addAppListener("tap", [&](const AppEvent&) { ++anywhere; });
    h.tap(110, 110);                  // on the node: the node takes it
    h.tap(600, 600);                  // elsewhere: the app-wide channel
    h.drag(600, 600, 700, 600, 100);  // moved too far: no tap
    h.press(110, 110);
    h.waitMs(700);  // held too long: no tap
    h.release(110, 110);
    EXPECT_EQ(onNode, 1);
    EXPECT_EQ(anywhere, 1);
}

TEST(DisplayList, AChildOutlivingItsGroupCanBeMovedSafely) {
    NodePtr child;
    {
        // The group's only owner is this local, so it dies at the closing brace while child lives
        // on through its own pointer.
        auto group = makeGroup();
        child = makeRect(group, 0, 0, 10, 10);
    }
    EXPECT_EQ(child->parent(), nullptr);
    auto other = makeGroup();
    other->insert(child);  // would write through a dangling parent before
    child->removeFromParent();
    EXPECT_TRUE(other->children().empty());
}
