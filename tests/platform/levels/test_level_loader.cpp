// SPDX-License-Identifier: GPL-3.0-or-later
// Level files built into screens: shapes, images, hidden objects, draw order, joints, buttons,
// paths, and every shipped level.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/harness.h"
#include "platform/levels/level_loader.h"

using namespace numbolo;

namespace {

// The fixture folder holds a small level and a plan of its own, so the tests on it can name exact
// sizes, colours and counts. The shipped levels are opened with the shipped plan, and those tests
// check only what holds for each of them.
const std::filesystem::path kFixtures = NUMBOLO_SOURCE_DIR "/tests/data/levels";
const std::filesystem::path kLevels = NUMBOLO_SOURCE_DIR "/assets/scenes";
const std::filesystem::path kPlan = NUMBOLO_SOURCE_DIR "/assets/art/plan.json";

// Members are built in the order they stand: the loader takes the app from the harness and the
// view hangs on its stage, so the harness has to come first. The loader is pointed at its folder,
// plan and target group in SetUp, before a test opens a level.
struct LevelLoaderTest : ::testing::Test {
    Harness h{HarnessOptions{.start = false}};
    LevelLoader loader{h.app()};
    NodePtr view = makeGroup(h.app().stage);
    LevelPtr level;

    void SetUp() override {
        loader.setLevelFolder(kFixtures);
        loader.setAssetPlanFile(kFixtures / "plan.json");
        loader.levelTargetGroup = view;
    }
    // Replaces the level that object() and node() search. Both dereference it, so a test calls
    // this before either of them.
    LevelPtr open(const std::string& name = "fixture") {
        level = loader.openLevel(name);
        return level;
    }
    LevelObjectPtr object(const std::string& layer, const std::string& name) {
        return findLayerObject(*level, layer, name);
    }
    // Null when the layer has no such object. Tests that dereference the result at once rely on
    // the fixture level holding that name.
    NodePtr node(const std::string& layer, const std::string& name) {
        auto o = object(layer, name);
        return o ? o->view : nullptr;
    }
    // Names in child order, which is the order of drawing, so comparing the list checks the order
    // as well as what is there.
    static std::vector<std::string> names(const NodePtr& group) {
        std::vector<std::string> out;
        for (auto& c : group->children()) out.push_back(c->name);
        return out;
    }
};

// Compares red, green and blue only; a wrong alpha passes unseen.
void expectColour(const Color& c, float r, float g, float b) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
}

}  // namespace

TEST_F(LevelLoaderTest, BuildsShapesAsTheFileSays) {
    ASSERT_TRUE(open()->loaded);
    // Opening a level also sets the app's clear colour, which belongs to the app and not to any
    // node of the level.
    expectColour(h.app().clearColor, 0.2f, 0.4f, 0.6f);

    // Direction 0 fills plainly although the record carries a second colour.
    NodePtr plain = node("back", "plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, NodeKind::Rect);
    EXPECT_EQ(plain->shape.gradientDirection, 0);
    expectColour(plain->shape.fill, 1, 0, 0);
    expectColour(plain->shape.fill2, 1, 0, 0);
    expectColour(plain->shape.stroke, 0, 0, 1);
    EXPECT_FLOAT_EQ(plain->shape.strokeWidth, 2);

    NodePtr graded = node("back", "graded");
    EXPECT_EQ(graded->shape.gradientDirection, 1);
    expectColour(graded->shape.fill2, 0, 1, 0);
    EXPECT_FLOAT_EQ(graded->shape.cornerRadius, 10);

    // An ellipse takes its first shape's radius even with the body off, else half its width.
    EXPECT_FLOAT_EQ(node("back", "circle")->width, 152);
    // Half the width as radius gives the width back: 30 and 60. The circle above is 152 wide,
    // twice the 76 of its shape, whatever width its record gives.
    EXPECT_FLOAT_EQ(node("back", "bare_circle")->width, 60);
    EXPECT_FALSE(h.app().physics->isValid(object("back", "circle")->body));

    // A path draws nothing: an empty group at its position.
    NodePtr arc = node("front", "arc");
    EXPECT_EQ(arc->kind, NodeKind::Group);
    EXPECT_TRUE(arc->children().empty());
    EXPECT_FLOAT_EQ(arc->x, 100);
}

TEST_F(LevelLoaderTest, BuildsImagesFromTheirAssetRows) {
    open();
    // The level's own row stands before the shared one; its anchors serve when the object
    // has none, and a scale of -1 mirrors the image drawn at the row's size.
    NodePtr mirror = node("back", "mirror");
    EXPECT_EQ(mirror->imagePath, "images/own_here.png");
    EXPECT_FLOAT_EQ(mirror->width, 50);
    EXPECT_FLOAT_EQ(mirror->height, 40);
    EXPECT_FLOAT_EQ(mirror->xScale, -1);
    EXPECT_FLOAT_EQ(mirror->anchorX, 0.2f);
    EXPECT_FLOAT_EQ(mirror->anchorY, 0.9f);
    // Worked through: 50 wide with the anchor at 0.2 and x at 500, the plain image would span 490
    // to 540. Mirrored about the anchor, the long side of 40 falls to the left, giving 460 to 510.
    const Bounds b = mirror->contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, 500 - 0.8f * 50);  // mirrored about the anchor
    EXPECT_FLOAT_EQ(b.xMax, 500 + 0.2f * 50);
    EXPECT_FLOAT_EQ(node("back", "anchored")->anchorX, 0.5f);

    // A sheet frame at the frame's size, with the asset's body.
    auto ball = object("front", "twin");
    ASSERT_TRUE(ball->view->atlas);
    EXPECT_EQ(ball->view->frame, 1);
    EXPECT_EQ(ball->view->atlas->imagePath, "images/imagesheet.png");
    EXPECT_FLOAT_EQ(ball->view->width, 80);
    EXPECT_TRUE(h.app().physics->isValid(ball->body));

    // An animated sprite: its default sequence selected and playing, shown at the row's frame.
    NodePtr hopper = node("back", "hopper");
    ASSERT_TRUE(hopper->sprite);
    // The sprite keeps its current sequence as an index into its list, so the name is looked up
    // through it.
    EXPECT_EQ(hopper->sprite->sequences[size_t(hopper->sprite->sequence)].name, "SeqHop");
    EXPECT_TRUE(hopper->sprite->playing);
    EXPECT_EQ(hopper->currentFrame(), 6);
    // Sixty frames make a second, so seven are about 117 ms: past the first 100 ms step and well
    // short of the second. The sprite has moved on exactly once, from 6 to 7.
    h.frames(7);  // 100 ms a frame of the sequence
    EXPECT_EQ(hopper->currentFrame(), 7);
}

TEST_F(LevelLoaderTest, HiddenObjectsAreBuiltFoundAndShownWithTheirProperties) {
    open();
    NodePtr hidden = node("back", "hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->isVisible);
    hidden->isVisible = true;
    EXPECT_FLOAT_EQ(hidden->alpha, 0.5f);
    EXPECT_FLOAT_EQ(hidden->rotation, 30);
    EXPECT_FLOAT_EQ(hidden->x, 700);
    EXPECT_FLOAT_EQ(hidden->y, 300);
}

TEST_F(LevelLoaderTest, DrawOrderFollowsLayersAndFileOrderAndLookUpsTakeTheFirst) {
    open();
    EXPECT_EQ(names(view), (std::vector<std::string>{"back", "front", "other"}));
    EXPECT_EQ(names(findLayer(*level, "back")->view),
              (std::vector<std::string>{"plain", "graded", "circle", "bare_circle", "mirror",
                                        "anchored", "hidden", "hopper"}));
    // The joint holds its pivot outside the layer's group.
    LevelLayer* front = findLayer(*level, "front");
    EXPECT_EQ(names(front->view),
              (std::vector<std::string>{"twin", "twin", "arc", "hook", "weight", "press_me"}));
    // One more than the six views above: the joint counts as an object of the layer, although its
    // view has no parent and is never among the layer's children.
    EXPECT_EQ(front->objects.size(), 7u);
    EXPECT_EQ(object("front", "pin")->view->parent(), nullptr);

    // Two objects in this layer and one in another share this name. A look-up takes the first in
    // file order, and only within the layer asked for.
    EXPECT_FLOAT_EQ(node("front", "twin")->x, 10);
    EXPECT_FLOAT_EQ(node("other", "twin")->x, 30);
    EXPECT_EQ(object("front", "nothing"), nullptr);
    EXPECT_EQ(object("nowhere", "twin"), nullptr);

    // A run-time object goes on top of its layer, below the next layer.
    nlohmann::json j = {{"objType", "LevelImage"}, {"name", "late"}, {"assetName", "ball.png"}};
    // The new object is appended to both the layer's view group and its object list, and the two
    // checks on back() hold these together. An unknown layer name gives null and builds nothing to
    // hold.
    auto late = loader.addLevelObject(*level, "back", objectDescriptionFromJson(j));
    ASSERT_TRUE(late);
    EXPECT_EQ(findLayer(*level, "back")->view->children().back(), late->view);
    EXPECT_EQ(findLayer(*level, "back")->objects.back(), late);
    EXPECT_EQ(loader.addLevelObject(*level, "nowhere", objectDescriptionFromJson(j)), nullptr);
}

TEST_F(LevelLoaderTest, RunTimeDescriptionsTakeTheDefaults) {
    open();
    auto image = loader.addLevelObject(*level, "front",
                                       objectDescriptionFromJson({{"objType", "LevelImage"},
                                                                  {"name", "extra"},
                                                                  {"assetName", "own.png"},
                                                                  {"x", 40},
                                                                  {"y", 50}}));
    const Node& n = *image->view;
    EXPECT_EQ(n.name, "extra");
    EXPECT_EQ(n.className, "");
    EXPECT_FLOAT_EQ(n.xScale, 1);
    EXPECT_FLOAT_EQ(n.yScale, 1);
    EXPECT_FLOAT_EQ(n.alpha, 1);
    EXPECT_FLOAT_EQ(n.rotation, 0);
    EXPECT_TRUE(n.isVisible);
    EXPECT_FLOAT_EQ(n.anchorX, 0.2f);  // the asset's anchors
    EXPECT_FLOAT_EQ(n.anchorY, 0.9f);

    // A text is coloured with the stroke colour, never the fill colour.
    auto text = loader.addLevelObject(
        *level, "front",
        objectDescriptionFromJson(
            {{"objType", "LevelText"},
             {"name", "text_score"},
             {"textProps", {{"text", "7"}, {"font", "Comic Neue EN Bold"}, {"size", 52}}},
             {"styleProps",
              {{"strokeColorR", 0.1},
               {"strokeColorG", 0.2},
               {"strokeColorB", 0.3},
               {"fillColorR", 1},
               {"fillColorG", 1},
               {"fillColorB", 1}}}}));
    EXPECT_EQ(text->view->kind, NodeKind::Text);
    EXPECT_EQ(text->view->text.text, "7");
    EXPECT_FLOAT_EQ(text->view->text.fontSize, 52);
    EXPECT_FALSE(text->view->text.embossed);
    // The fill in the description is white, so a text that took its colour from there would fail
    // on all three channels.
    expectColour(text->view->text.color, 0.1f, 0.2f, 0.3f);
}

TEST_F(LevelLoaderTest, DeletingAJointFreesTheBodiesAndDeletingABodyObjectRemovesItsBody) {
    open();
    PhysicsWorld& world = *h.app().physics;
    // The weight swings and falls only while the world runs; opening a level leaves starting it to
    // the caller.
    world.start();
    // Both objects are held from here on because the level forgets them when they are deleted. The
    // held pointers are what let the test look at the joint, the body and the view afterwards.
    auto weight = object("front", "weight");
    auto pin = object("front", "pin");
    ASSERT_TRUE(world.isValid(pin->joint));
    h.frames(60);
    EXPECT_LT(weight->view->y, 140);  // hangs from the hook

    loader.deleteLevelObject(*level, "front", "pin");
    EXPECT_FALSE(world.isValid(pin->joint));
    EXPECT_EQ(object("front", "pin"), nullptr);
    ASSERT_TRUE(world.isValid(weight->body));
    h.frames(60);
    // y grows downwards. With the joint gone the body must still be simulated, so a weight that
    // stayed at its hanging height would show that deleting the joint had taken the body or its
    // motion along.
    EXPECT_GT(weight->view->y, 200);  // falls freely: about 147 units in a second

    // Counted after the joint is gone and just before the weight goes, so the difference of one is
    // the weight's body alone.
    const size_t bodies = world.bodyCount();
    loader.deleteLevelObject(*level, "front", "weight");
    EXPECT_FALSE(world.isValid(weight->body));
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    EXPECT_TRUE(weight->view->destroyed);
}

TEST_F(LevelLoaderTest, ButtonShowsThePressedLookWhileATouchInsideLasts) {
    open();
    auto button = object("front", "press_me");
    ASSERT_TRUE(button && button->text);
    EXPECT_EQ(button->text->text.text, "Go");
    expectColour(button->text->text.color, 0, 0, 0.5f);
    const auto& looks = button->view->children();
    ASSERT_EQ(looks.size(), 3u);
    // The order of the button's children matters here: the normal look comes first and the pressed
    // one second. The pointers are copied out so that the steps below can watch both.
    const NodePtr normal = looks[0], pressed = looks[1];
    expectColour(pressed->shape.fill, 0.9f, 0.9f, 0.6f);
    EXPECT_FALSE(pressed->isVisible);

    std::vector<TouchPhase> seen;  // a screen's own handler still gets every phase
    button->view->addTouchListener([&](const TouchEvent& e) {
        seen.push_back(e.phase);
        return true;
    });
    // One touch, step by step: it goes down inside, slides out to x 700, comes back to 1040 and
    // lifts there. The pressed look follows where the touch is, not merely that it is down, and
    // the release brings the normal look back even inside the button.
    struct Step {
        char what;
        float x, y;
        bool pressedShown;
    };
    for (const Step& s : {Step{'p', 1000, 600, true}, Step{'m', 700, 600, false},
                          Step{'m', 1040, 630, true}, Step{'r', 1040, 630, false}}) {
        if (s.what == 'p') h.press(s.x, s.y);
        if (s.what == 'm') h.move(s.x, s.y);
        if (s.what == 'r') h.release(s.x, s.y);
        EXPECT_EQ(pressed->isVisible, s.pressedShown) << s.what << " " << s.x;
        EXPECT_EQ(normal->isVisible, !s.pressedShown);
    }
    // The move to x 700 is in the list too: once the touch has begun on the button, its handler
    // hears of moves outside the button as well.
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                             TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(LevelLoaderTest, ReopeningBuildsTheFileAgainAndSheetsLoadOncePerName) {
    // The test rewrites the level file, so it works on a copy in the harness's data folder and
    // leaves the shared fixture alone. The asset plan stays the one given in SetUp.
    const auto dir = h.dataDir() / "scenes";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kFixtures / "fixture.json", dir / "fixture.json");
    loader.setLevelFolder(dir);

    open();
    NodePtr plain = node("back", "plain");
    plain->x = 900, plain->isVisible = false;  // changed at run time, never written back
    loader.closeLevel(*level);
    EXPECT_TRUE(view->children().empty());
    EXPECT_TRUE(plain->destroyed);

    // The whole file is parsed into memory before the line that writes it back opens it, since
    // opening for writing empties it. Both streams are temporaries that close at the end of their
    // statements, so the level opened next reads the complete new text.
    auto json = nlohmann::json::parse(std::ifstream(dir / "fixture.json"));
    json["layers"][0]["objects"][0]["y"] = 123;
    std::ofstream(dir / "fixture.json") << json.dump();
    open();
    EXPECT_FLOAT_EQ(node("back", "plain")->x, 100);
    EXPECT_FLOAT_EQ(node("back", "plain")->y, 123);
    EXPECT_TRUE(node("back", "plain")->isVisible);
    // Two openings, one load: closing a level keeps its sheets unless told otherwise, and the
    // second opening finds the sheet by name.
    EXPECT_EQ(loader.atlasLoads(), 1);

    loader.closeLevel(*level, false);  // dropping the atlases makes the next opening load again
    open();
    EXPECT_EQ(loader.atlasLoads(), 2);
}

TEST_F(LevelLoaderTest, UnreadableLevelsGiveAnEmptyRecord) {
    const auto dir = h.dataDir() / "scenes";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.json") << "{ \"layers\": [ ";
    std::ofstream(dir / "list.json") << "[1, 2]";
    // A FIFO would block an ordinary open until a writer comes: the alarm ends a hanging run.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    // Left to itself, SIGALRM ends the process after sixty seconds. The alarm(0) after the loop
    // calls it off, or it would strike a later test.
    alarm(60);
    // Numbers no level can mean are refused whole, named by where they stand.
    const std::string layer = R"({"layers": [{"name": "back", "objects": [{"objType": )"
                              R"("LevelRectangle", "name": "plain", )";
    // 1e308 is a valid JSON number and fits a double, but is far beyond the largest float, about
    // 3.4e38. The -2e6 in the next file fits a float with ease, so there it is a limit on the
    // value that refuses it, not overflow.
    std::ofstream(dir / "huge.json") << layer << R"("x": 1e308, "width": 10, "height": 10}]}]})";
    std::ofstream(dir / "far.json") << layer << R"("x": 5, "yScale": -2e6}]}]})";
    loader.setLevelFolder(dir);
    // Each failure is logged with the level's name.
    std::string log;
    // SDL has one log output for the whole process. The old function and its data are kept and put
    // back at the end, because the replacement writes into a string that lives only as long as
    // this test.
    SDL_LogOutputFunction oldOutput = nullptr;
    void* oldData = nullptr;
    SDL_LogGetOutputFunction(&oldOutput, &oldData);
    // SDL takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through the user data pointer.
    SDL_LogSetOutputFunction(
        [](void* to, int, SDL_LogPriority, const char* message) {
            *static_cast<std::string*>(to) += std::string(message) + "\n";
        },
        &log);
    // Each level name stands with a piece of the message it must log. The name with "../" leads to
    // list.json, which exists, yet it is reported as no level file: a name may not step through
    // other folders to reach one.
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "no level file"},
        {"broken", "not a JSON object"},
        {"list", "not a JSON object"},
        {"", "no level file"},
        {"../scenes/list", "no level file"},
        {"fifo", "not a regular file"},
        {"huge", "/layers/0/objects/0/x is out of range"},
        {"far", "/layers/0/objects/0/yScale is out of range"},
    };
    for (const auto& [name, why] : cases) {
        // Emptied for each case, so a message left by the case before cannot satisfy this one.
        log.clear();
        LevelPtr l = loader.openLevel(name);
        ASSERT_TRUE(l) << name;
        EXPECT_NE(log.find("level \"" + std::string(name) + "\""), std::string::npos) << log;
        EXPECT_NE(log.find(why), std::string::npos) << log;
        EXPECT_FALSE(l->loaded) << name;
        EXPECT_TRUE(l->layers.empty());
        // An empty record must stand up to the calls a screen makes on a loaded one: look-ups and
        // additions give null, and deleting and closing pass without effect.
        EXPECT_EQ(findLayerObject(*l, "back", "plain"), nullptr);
        EXPECT_EQ(loader.addLevelObject(*l, "back", {}), nullptr);
        loader.deleteLevelObject(*l, "back", "plain");
        loader.closeLevel(*l);
    }
    alarm(0);
    SDL_LogSetOutputFunction(oldOutput, oldData);
}

// Path runs: 0.01 of the curve a tick, 100 ticks a run, one PathFinished at the end.
struct LevelPathTest : LevelLoaderTest {
    LevelObjectPtr ball, arc;
    std::vector<LevelObjectPtr> finished;

    // The base set-up comes first, as opening the level needs its folder, plan and target group.
    void SetUp() override {
        LevelLoaderTest::SetUp();
        open();
        ball = object("back", "hidden");
        arc = object("front", "arc");
        loader.addPathFinishedListener([this](const LevelObjectPtr& o) { finished.push_back(o); });
    }
    // The curve is stored relative to the path's view. Adding the view's position at the moment of
    // the call gives the expected point even after a screen has moved the path.
    Point curveAt(float t) const {
        Point p = arc->curve.at(t);
        return {p.x + arc->view->x, p.y + arc->view->y};
    }
    void expectAt(float t) const {
        const Point p = curveAt(t);
        EXPECT_NEAR(ball->view->x, p.x, 1e-3);
        EXPECT_NEAR(ball->view->y, p.y, 1e-3);
    }
};

TEST_F(LevelPathTest, RunsTakeOneHundredTicksAndEndOnce) {
    struct Case {
        int direction;
        float firstT, lastT;
    };
    // Forward, tick n stands at 0.01 * (n + 1): 0.02 after the first and 1.01 after the hundredth,
    // a little past the curve's end. Backward it is 1.001 - 0.01 * n, from 0.991 down to 0.001.
    for (const Case& c : {Case{1, 0.02f, 1.01f}, Case{-1, 0.991f, 0.001f}}) {
        finished.clear();
        loader.followLevelPath(ball, arc, {0, c.direction});
        h.frames(1);
        expectAt(c.firstT);
        // 1 + 98 is 99 ticks, one short of the end, so no event may have come yet. The single
        // frame after it makes the hundredth.
        h.frames(98);
        EXPECT_TRUE(finished.empty()) << c.direction;
        h.frames(1);
        ASSERT_EQ(finished.size(), 1u) << c.direction;
        EXPECT_EQ(finished[0], ball);
        expectAt(c.lastT);
        h.frames(20);  // stays on its last point, no further event
        EXPECT_EQ(finished.size(), 1u);
        expectAt(c.lastT);
    }
    // A path moved by the screen carries its runs along.
    arc->view->x += 50;
    // This form finds the path by its name in the level and, given no options, runs forward, hence
    // 0.02 after one tick.
    loader.followLevelPath(*level, ball, "arc");
    h.frames(1);
    expectAt(0.02f);
}

TEST_F(LevelPathTest, PausedRunsHoldStillAndGoOnFromTheSamePoint) {
    // A point off the curve shows that starting a run does not move the object: only a tick that
    // is not paused does.
    ball->view->x = 5, ball->view->y = 6;
    loader.followLevelPath(ball, arc, {0, 1});
    ball->pathPaused = true;  // waits where it stands, off the curve
    h.frames(30);
    EXPECT_FLOAT_EQ(ball->view->x, 5);
    EXPECT_FLOAT_EQ(ball->view->y, 6);

    ball->pathPaused = false;
    h.frames(50);
    expectAt(0.51f);
    ball->pathPaused = true;
    h.frames(40);
    expectAt(0.51f);
    ball->pathPaused = false;
    // Paused frames do not count towards the run. The 30 and 40 frames held still are left out, so
    // 50 + 49 is 99 ticks, and the next frame is the hundredth and last.
    h.frames(49);
    EXPECT_TRUE(finished.empty());
    h.frames(1);
    EXPECT_EQ(finished.size(), 1u);
    h.frames(10);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(LevelPathTest, ANewRunReplacesTheOldAndDeletingOrClosingStopsIt) {
    loader.followLevelPath(ball, arc, {0, 1});
    ball->pathPaused = true;
    h.frames(60);
    loader.followLevelPath(ball, arc, {0, -1});  // starts unpaused
    EXPECT_FALSE(ball->pathPaused);
    h.frames(1);
    expectAt(0.991f);
    h.frames(99);
    // Had the first run lived on beside the new one, its hundred ticks would have ended now too
    // and made two events.
    ASSERT_EQ(finished.size(), 1u);
    expectAt(0.001f);

    auto twin = object("front", "twin");
    loader.followLevelPath(twin, arc);
    loader.deleteLevelObject(*level, "front", "twin");
    loader.followLevelPath(ball, arc);
    h.frames(10);
    loader.closeLevel(*level);
    // The ball's run had ten ticks behind it when the level closed, so 120 frames would be ample
    // for the other ninety. The count staying at one shows that neither it nor the deleted twin's
    // run went on.
    h.frames(120);
    EXPECT_EQ(finished.size(), 1u);
}

// The game's own levels, with the plan they were authored against.
struct RealLevels : ::testing::Test {
    Harness h{HarnessOptions{.start = false}};
    LevelLoader loader{h.app()};
    void SetUp() override {
        loader.setLevelFolder(kLevels);
        loader.setAssetPlanFile(kPlan);
    }
};

TEST_F(RealLevels, EveryLevelOpensWithEveryObjectAndClosesClean) {
    std::vector<std::string> levels;
    for (const auto& e : std::filesystem::directory_iterator(kLevels))
        if (e.path().extension() == ".json") levels.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting makes the levels open in the same order on
    // every machine.
    std::sort(levels.begin(), levels.end());
    // Adding or removing a shipped level means changing this number, and perhaps the count of
    // sheets at the end.
    ASSERT_EQ(levels.size(), 17u);

    PhysicsWorld& world = *h.app().physics;
    world.start();
    for (const std::string& name : levels) {
        NodePtr view = makeGroup(h.app().stage);
        loader.levelTargetGroup = view;
        LevelPtr level = loader.openLevel(name);
        ASSERT_TRUE(level->loaded) << name;
        // The file's own description is the list to check against: layers are paired by position,
        // objects found by name. Objects that share a name within a layer are all checked through
        // the first of them.
        const auto file = readLevelFile(kLevels / (name + ".json"));
        ASSERT_TRUE(file);
        ASSERT_EQ(level->layers.size(), file->layers.size()) << name;
        for (size_t i = 0; i < file->layers.size(); ++i) {
            for (const ObjectDescription& d : file->layers[i].objects) {
                auto o = findLayerObject(*level->layers[i], d.name);
                ASSERT_TRUE(o) << name << ": " << d.name;
                // Every image found its asset row, so it has a size to draw and to touch.
                if (d.objType == "LevelImage") {
                    // The product is zero as soon as either side is, so one check covers both.
                    EXPECT_GT(o->view->width * o->view->height, 0) << name << ": " << d.name;
                }
                if (d.objType == "LevelJoint") {
                    EXPECT_TRUE(world.isValid(o->joint)) << name << ": " << d.name;
                }
            }
        }
        h.frames(5);
        loader.closeLevel(*level);
        EXPECT_TRUE(view->children().empty());
        // The world is shared by all the levels, so a body left behind by one would be counted
        // here, under the name of the level that left it.
        EXPECT_EQ(world.bodyCount(), 0u) << name;
        destroyTree(view);
    }
    EXPECT_EQ(loader.atlasLoads(), 4);  // one per sheet across all 17 levels
}

// A screen that shows one level, as the game's screens do.
class LevelScreen : public Scene {
  public:
    // Keeps a reference to the loader, which must therefore outlive the scene; the level's name is
    // the screen's own.
    LevelScreen(LevelLoader& loader, std::string level)
        : loader_(loader), name_(std::move(level)) {}
    // The loader builds into whatever group it was last given, so the scene's view is set just
    // before opening, or the level would land in another screen's group.
    void create(const SceneEvent&) override {
        loader_.levelTargetGroup = view;
        level_ = loader_.openLevel(name_);
    }
    void destroy(const SceneEvent&) override { loader_.closeLevel(*level_); }

  private:
    LevelLoader& loader_;
    std::string name_;
    LevelPtr level_;
};

TEST_F(RealLevels, TitleSettingsAndAGameLevelRender) {
    const char* out = std::getenv("NUMBOLO_SHOT_DIR");  // set it to keep the pictures
    const std::filesystem::path dir = out ? std::filesystem::path(out) : h.dataDir();
    std::string previous;
    for (const char* name : {"scene0", "configuration", "scene13"}) {
        h.app().scenes->registerScene(
            name, [this, name] { return std::make_unique<LevelScreen>(loader, name); });
        h.app().scenes->switchScene(name);
        // The frame after the switch lets the new screen come up before the previous one is
        // released.
        h.frames(1);
        if (!previous.empty()) h.app().scenes->releaseScene(previous);
        previous = name;
        h.frames(2);
        const auto file = dir / (std::string("level_") + name + ".png");
        ASSERT_TRUE(h.shot(file)) << name;
        // The level drew more than its clear colour.
        SDL_Surface* s = h.app().renderToSurface();
        ASSERT_TRUE(s);
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        const uint32_t first = px[0];
        // Every 97th pixel is enough to judge by. At 1200x800, for example, that is 9896 samples,
        // the last of them still inside the picture, and more than 2474 must differ from the top
        // left pixel.
        const int samples = s->w * s->h / 97;
        int differing = 0;
        for (int i = 0; i < samples; ++i) differing += px[i * 97] != first;
        SDL_FreeSurface(s);
        EXPECT_GT(differing, samples / 4) << name;
    }
}
