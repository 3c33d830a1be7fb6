// SPDX-License-Identifier: GPL-3.0-or-later
// The level-file reader, and a strict check of the game's 17 level files against the asset plan
// and the rules every level file keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/levels/level_file.h"

namespace numbolo {
namespace {

// Both paths point into the source tree, so these tests check the files as they are kept there,
// not copies in a build folder.
const std::filesystem::path kScenes = NUMBOLO_SOURCE_DIR "/assets/scenes";
const std::filesystem::path kPlan = NUMBOLO_SOURCE_DIR "/assets/art/plan.json";

// ---------------------------------------------------------------------------------------------
// The reader

ObjectDescription describe(const char* text) {
    // The last argument turns parse exceptions off: malformed text becomes a discarded value that
    // is handed to the reader like any other JSON, so a typo in a test's text shows up as default
    // fields rather than as a throw.
    return objectDescriptionFromJson(nlohmann::json::parse(text, nullptr, false));
}

// One JSON text and the values its common fields must read as. The cases fill it by position, so
// the order of the members matters.
struct CommonFieldCase {
    const char* json;
    double xScale, yScale, alpha;
    bool isVisible;
    const char* className;
    double rotation;
};

TEST(LevelFileReader, CommonFieldsLeftOutOrMistypedTakeTheirDefaults) {
    // The four cases are fields left out, fields of the wrong type, fields properly set, and a
    // value that is no object at all. The second holds near misses on purpose: the text "2" must
    // not become the number 2, and 0 must not become false.
    const CommonFieldCase cases[] = {
        {R"({"objType": "LevelText", "name": "label"})", 1, 1, 1, true, "", 0},
        {R"({"xScale": "2", "yScale": null, "alpha": [0.5], "isVisible": 0, "class": 7,
             "rotation": {"deg": 15}})",
         1, 1, 1, true, "", 0},
        {R"({"xScale": -1, "yScale": 0.994, "alpha": 0.3, "isVisible": false, "class": "crate",
             "rotation": 30})",
         -1, 0.994, 0.3, false, "crate", 30},
        {"[1, 2, 3]", 1, 1, 1, true, "", 0},
    };
    for (const CommonFieldCase& c : cases) {
        SCOPED_TRACE(c.json);
        ObjectDescription d = describe(c.json);
        EXPECT_DOUBLE_EQ(d.xScale, c.xScale);
        EXPECT_DOUBLE_EQ(d.yScale, c.yScale);
        EXPECT_DOUBLE_EQ(d.alpha, c.alpha);
        EXPECT_EQ(d.isVisible, c.isVisible);
        EXPECT_EQ(d.className, c.className);
        EXPECT_DOUBLE_EQ(d.rotation, c.rotation);
    }
}

TEST(LevelFileReader, KindRecordsLeftOutTakeTheFormatDefaults) {
    ObjectDescription d =
        describe(R"({"objType": "LevelImage", "name": "ball", "assetName": "b.png"})");
    // Anchors are optional values, so that "not given" stays distinct from 0. The second
    // description below sets anchorX to 0 and must come back as a present value.
    EXPECT_FALSE(d.anchorX.has_value()) << "an image without anchors must fall back to its asset";
    EXPECT_FALSE(d.anchorY.has_value());
    EXPECT_EQ(d.blendMode, "normal");
    EXPECT_FALSE(d.enableDrag);
    EXPECT_FALSE(d.followPathProps.has_value());
    EXPECT_EQ(d.fillProps.fillType, 0);
    EXPECT_EQ(d.gradientProps.direction, 0);
    EXPECT_FALSE(d.physics.isEnabled);
    EXPECT_TRUE(d.physics.shapes.empty());
    EXPECT_EQ(d.physics.bodyType, "static");
    EXPECT_DOUBLE_EQ(d.physics.gravityScale, 1);

    ObjectDescription anchored = describe(R"({"anchorX": 0, "anchorY": 1})");
    ASSERT_TRUE(anchored.anchorX && anchored.anchorY);
    EXPECT_DOUBLE_EQ(*anchored.anchorX, 0);
    EXPECT_DOUBLE_EQ(*anchored.anchorY, 1);
}

TEST(LevelFileReader, BodyShapesReadTheirOutlineInEveryForm) {
    ObjectDescription d = describe(R"({"physics": {"isEnabled": true, "bodyType": "dynamic",
        "isSensor": true, "shapes": [
          {"bodyShape": "Round", "radius": 76, "bounce": 0.5},
          {"bodyShape": "Polygon", "shape": [[-1, -2], [3, -4], [5, 6]]},
          {"bodyShape": "Polygon", "shape": [-1, -2, 3, -4, 5, 6]},
          {"bodyShape": "Polygon", "shape": [{"x": -1, "y": -2}, {"x": 3, "y": -4}, {"x": 5, "y": 6}]},
          "not a shape"]}})");
    // Five entries go in and four come out: the plain string at the end is dropped without
    // disturbing the shapes before it.
    ASSERT_EQ(d.physics.shapes.size(), 4u);
    EXPECT_TRUE(d.physics.isEnabled);
    EXPECT_TRUE(d.physics.isSensor);
    EXPECT_EQ(d.physics.bodyType, "dynamic");
    EXPECT_DOUBLE_EQ(d.physics.shapes[0].radius, 76);
    EXPECT_DOUBLE_EQ(d.physics.shapes[0].bounce, 0.5);
    // Shapes 1 to 3 write the same triangle as pairs, as a flat list and as x/y objects. In the
    // flat list, point 1 is made of the items at 2 and 3, which are 3 and -4. Shape 0 is the round
    // one and has no outline to compare.
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<LevelPoint>& outline = d.physics.shapes[i].shape;
        ASSERT_EQ(outline.size(), 3u);
        EXPECT_DOUBLE_EQ(outline[1].x, 3);
        EXPECT_DOUBLE_EQ(outline[1].y, -4);
        EXPECT_DOUBLE_EQ(outline[2].y, 6);
    }
}

TEST(LevelFileReader, TextThatIsNotALevelGivesNothing) {
    // Cuts a real level in the middle to get truncated JSON. This relies on scene1.json being
    // longer than 700 characters, as a shorter file would come through whole.
    const std::string halfLevel = readFile(kScenes / "scene1.json").substr(0, 700);
    // The brackets balance, so this is well-formed JSON nested 100000 deep. The reader has to turn
    // it down without exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        "",
        "{",
        "[]",
        "null",
        "42",
        "\"scene1\"",
        R"({"name": "scene1"})",
        R"({"name": "scene1", "layers": {"background": []}})",
        "\xff\xfe{}",
        halfLevel,
        deep,
        // Numbers beyond anything a level can mean refuse the level whole.
        R"({"canvasHeight": 1e300, "layers": []})",
        R"({"layers": [{"objects": [{"objType": "LevelImage", "xScale": -1e308}]}]})",
        R"({"layers": [{"objects": [{"pointProps": {"xPoints": [0, 0, 0, 1000001]}}]}]})",
    };
    for (const std::string& text : cases) {
        // Only the first 60 characters go into the trace, since one of the cases is 200000
        // characters long.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(parseLevelFile(text).has_value());
    }
    EXPECT_FALSE(readLevelFile(kScenes / "no_such_level.json").has_value());
    EXPECT_FALSE(readLevelFile(kScenes).has_value()) << "a folder is not a level";
}

TEST(LevelFileReader, BadEntriesInsideALevelAreSkippedAndBadFieldsDefaulted) {
    // Every part that is wrong here sits beside one that is right, to show that a bad part does
    // not take the level down with it. The canvas falls back to 1200 x 800, the sheet 3 is
    // dropped, and so are the layer 5 and the null object, leaving one layer with one object.
    std::optional<LevelFile> level = parseLevelFile(R"({
        "canvasWidth": "wide", "canvasHeight": true, "sheets": ["imagesheet_xml", 3],
        "layers": [5, {"name": "balls", "objects": [null, {"objType": "LevelImage", "name": "b"}]}]})");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->canvasWidth, 1200);
    EXPECT_EQ(level->canvasHeight, 800);
    EXPECT_EQ(level->sheets, std::vector<std::string>{"imagesheet_xml"});
    EXPECT_DOUBLE_EQ(level->clearColor.a, 1);
    ASSERT_EQ(level->layers.size(), 1u);
    ASSERT_EQ(level->layers[0].objects.size(), 1u);
    EXPECT_EQ(level->layers[0].objects[0].name, "b");
}

TEST(AssetPlanReader, ReadsSheetsAndAssetRows) {
    std::optional<AssetPlan> plan = parseAssetPlan(R"({
      "sheets": {"imagesheet_xml": {"image": "imagesheet.png", "width": 2048, "height": 2048,
                 "frames": [{"source": "ball_pink", "width": 80, "height": 80},
                            {"source": "ball_green", "width": 80, "height": 80}]}},
      "assets": {
        "ball_pink.png": {"file": "imagesheet.png", "spriteSheetName": "imagesheet_xml", "frame": 1,
          "width": 80, "height": 80, "anchorX": 0.5, "anchorY": 0.9, "class": "",
          "sequenceData": [{"name": "SeqPink", "frames": [1], "time": 0, "loopCount": 1},
                           {"name": "SeqGreen", "frames": [2], "time": 0, "loopCount": 1}],
          "sequenceInfo": {"default": "SeqPink", "play": false},
          "physics": {"isEnabled": true, "bodyType": "dynamic",
                      "shapes": [{"bodyShape": "Round", "radius": 40}]}},
        "sky.png": {"file": "sky.png", "frame": 0, "spriteSheetName": "", "width": 1425,
          "height": 900, "physics": null}}})");
    ASSERT_TRUE(plan.has_value());
    // The count comes first because the map's operator[] below would quietly add an empty sheet
    // under a missing name.
    ASSERT_EQ(plan->sheets.count("imagesheet_xml"), 1u);
    EXPECT_EQ(plan->sheets["imagesheet_xml"].frameCount(), 2);
    // Frames are numbered from 1 in asset rows and sequences but indexed from 0 in this vector:
    // "ball_green" is the second frame listed, stands at index 1 here, and is frame 2 in
    // "SeqGreen".
    EXPECT_EQ(plan->sheets["imagesheet_xml"].frames[1].source, "ball_green");

    const AssetEntry& ball = plan->assets["ball_pink.png"];
    EXPECT_EQ(ball.frame, 1);
    EXPECT_DOUBLE_EQ(ball.anchorY, 0.9);
    ASSERT_EQ(ball.sequenceData.size(), 2u);
    EXPECT_EQ(ball.sequenceData[1].name, "SeqGreen");
    EXPECT_EQ(ball.sequenceData[1].frames, std::vector<int>{2});
    EXPECT_EQ(ball.sequenceInfo.defaultSequence, "SeqPink");
    ASSERT_TRUE(ball.physics.has_value());
    EXPECT_DOUBLE_EQ(ball.physics->shapes.at(0).radius, 40);

    // A row with a file of its own: frame 0 and no sheet. Its null physics must read as no physics
    // at all, and the anchor it leaves out as the centre, 0.5.
    const AssetEntry& sky = plan->assets["sky.png"];
    EXPECT_EQ(sky.frame, 0);
    EXPECT_FALSE(sky.physics.has_value());
    EXPECT_DOUBLE_EQ(sky.anchorX, 0.5);

    EXPECT_FALSE(parseAssetPlan("[]").has_value());
    EXPECT_FALSE(readAssetPlan(kScenes / "no_plan.json").has_value());
}

// ---------------------------------------------------------------------------------------------
// The game's level files

struct LevelTableRow {
    // Serves both as the file name without ".json" and as the name the level must give inside the
    // file.
    std::string name;
    int canvasWidth, canvasHeight;
    LevelColor clearColor;
    std::vector<std::string> sheets;
    // Compared in order with the layers of the file, so a swapped pair fails just as a missing
    // layer does.
    std::vector<std::string> layers;
};

const LevelColor kBlack{0, 0, 0, 1};
const std::vector<std::string> kCommon{"imagesheet_xml"};
const std::vector<std::string> kGame{"gamesheet_xml"};

// The rows are built once and stay in place until the program ends, which lets LevelFileCheck keep
// a pointer to one of them.
const std::vector<LevelTableRow>& levelTable() {
    static const std::vector<LevelTableRow> rows = {
        {"configuration", 1200, 800, kBlack, kCommon, {"background", "title", "menu"}},
        {"information", 1200, 800, kBlack, kCommon, {"background", "title"}},
        {"scene0",
         1200,
         800,
         kBlack,
         {"titlesheet_xml", "animations_xml"},
         {"background", "clouds", "tent", "menu", "pictures"}},
        {"scene1",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "juggler", "balls", "arms_front", "keyboard"}},
        {"scene2", 1200, 800, kBlack, kCommon, {"background", "seal", "balls"}},
        {"scene3", 1200, 800, kBlack, kCommon, {"background", "clown", "crate", "hat"}},
        {"scene4", 1200, 800, kBlack, kCommon, {"background", "wizard", "box", "cover"}},
        {"scene5",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "number_line", "calculation", "frog"}},
        {"scene6", 1200, 800, kBlack, kCommon, {"background", "podestal", "calculation", "lion"}},
        {"scene7", 2400, 800, kBlack, kCommon, {"background", "calculation", "number_line"}},
        {"scene8", 2400, 800, kBlack, kCommon, {"background", "calculation", "number_line"}},
        {"scene10",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "score", "trampoline", "ball", "borders"}},
        {"scene11",
         2400,
         800,
         {218.0 / 255, 250.0 / 255, 1, 1},
         kGame,
         {"bg", "cloud1", "cloud2", "balloon", "butterfly", "landscape", "border", "score"}},
        {"scene12",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "score", "trampoline", "ball", "borders", "basket1", "basket2", "result"}},
        {"scene13",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "score", "table", "ball1", "ball2", "ball3", "hat1", "hat2", "hat3"}},
        {"scene14",
         1200,
         800,
         kBlack,
         kCommon,
         {"background", "score", "borders", "result", "crates", "rope", "buttons"}},
        {"scene_score", 1200, 800, {1, 1, 1, 0}, kGame, {"scoreboard"}},
    };
    return rows;
}

// Supplies the names for both the per-level tests and the game-wide counts, so a row added to the
// table is picked up by both. The totals expected by AllLevelFiles are written out separately and
// have to be brought in line by hand.
std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    for (const LevelTableRow& row : levelTable()) names.push_back(row.name);
    return names;
}

// The kinds allowed in the game's files, which are fewer than the reader accepts: "LevelText" can
// be read, yet ruleBreaks reports it.
const std::set<std::string> kFileKinds = {"LevelImage",  "LevelRectangle", "LevelEllipse",
                                          "LevelBezier", "LevelJoint",     "LevelButton"};

// Builds the start of a message and ends it with ": ", so a caller can append the rule straight
// away. LevelFileRules compares whole messages, so a change of wording here must be repeated in
// its expected list.
std::string where(const std::string& level, const LayerDescription& layer,
                  const ObjectDescription& o) {
    return level + ": layer '" + layer.name + "', object '" + o.name + "' (" + o.objType + "): ";
}

// Each entry starts on a new, indented line, which sets the list off from the text before it. An
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// Runs each TEST_P once per level name, with the level read afresh and its table row looked up
// beforehand.
class LevelFileCheck : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        for (const LevelTableRow& r : levelTable()) {
            if (r.name == GetParam()) row_ = &r;
        }
        // A level that cannot be read leaves level_ empty without failing here, so each test has
        // to assert that it holds a value before using it.
        level_ = readLevelFile(kScenes / (GetParam() + ".json"));
    }
    // Points into the table's static rows and owns nothing. It is set for every parameter, because
    // the names come from that same table.
    const LevelTableRow* row_ = nullptr;
    std::optional<LevelFile> level_;
};

TEST_P(LevelFileCheck, MatchesTheLevelTable) {
    ASSERT_TRUE(level_.has_value()) << GetParam() << ".json is missing or not a level";
    const LevelFile& l = *level_;
    EXPECT_EQ(l.name, row_->name);
    EXPECT_EQ(l.canvasWidth, row_->canvasWidth);
    EXPECT_EQ(l.canvasHeight, row_->canvasHeight);
    // The tolerance is just over half of one step of 1/255, about 0.00196. A red of 218/255 =
    // 0.8549 may thus be written as 0.855, while 217/255 = 0.8510 is off by a full step and fails.
    EXPECT_NEAR(l.clearColor.r, row_->clearColor.r, 0.002);
    EXPECT_NEAR(l.clearColor.g, row_->clearColor.g, 0.002);
    EXPECT_NEAR(l.clearColor.b, row_->clearColor.b, 0.002);
    EXPECT_NEAR(l.clearColor.a, row_->clearColor.a, 0.002);
    EXPECT_EQ(l.sheets, row_->sheets);
    EXPECT_FALSE(l.parallaxEnabled);
    std::vector<std::string> layers;
    for (const LayerDescription& layer : l.layers) {
        layers.push_back(layer.name);
        EXPECT_EQ(layer.cullingMethod, 0) << "layer " << layer.name;
    }
    EXPECT_EQ(layers, row_->layers) << "layer names, bottom to top (they must also be unique)";
}

// Every rule an object of a level file keeps; each broken rule is named with its file and object.
std::vector<std::string> ruleBreaks(const LevelFile& level) {
    std::vector<std::string> breaks;
    // Path names are gathered over the whole level before any object is checked, so an image may
    // follow a path that stands later or in another layer. Joints are treated more strictly: their
    // ends must come earlier in the same layer.
    std::set<std::string> paths;
    for (const LayerDescription& layer : level.layers) {
        for (const ObjectDescription& o : layer.objects) {
            if (o.objType == "LevelBezier") paths.insert(o.name);
        }
    }
    std::set<std::string> layerNames;
    for (const LayerDescription& layer : level.layers) {
        // The insert reports false for a name already present. The layer's objects are still
        // checked afterwards, so a repeated name hides no other break.
        if (!layerNames.insert(layer.name).second) {
            breaks.push_back(level.name + ": layer name '" + layer.name + "' repeats");
        }
        // Objects before the current one that can hold a joint: shapes with a body, and images,
        // whose bodies come from their asset (checked against the plan).
        std::set<std::string> earlierBodies;
        for (const ObjectDescription& o : layer.objects) {
            const std::string at = where(level.name, layer, o);
            // Adds to the list instead of stopping, so one object can be reported for several
            // rules in a single run.
            auto fail = [&](const std::string& rule) { breaks.push_back(at + rule); };
            if (kFileKinds.count(o.objType) == 0) fail("objType is not a level-file kind");
            if (o.name.empty()) fail("has no name");
            if (!o.className.empty()) fail("class must be empty");
            if (o.enableDrag) fail("enableDrag must be false");
            if (o.blendMode != "normal") fail("blendMode must be \"normal\"");
            if (o.alpha < 0 || o.alpha > 1) fail("alpha outside 0..1");
            // Both sides are truth values, and being equal is the error. An image with an asset
            // compares true with false and passes; an image without one gives true and true, and a
            // rectangle with one gives false and false, so both fail.
            if ((o.objType == "LevelImage") == o.assetName.empty()) {
                fail("images, and only images, name an asset");
            }
            if (o.gradientProps.direction < 0 || o.gradientProps.direction > 4) {
                fail("gradient direction outside 0..4");
            }
            if (o.fillProps.fillType != 0) fail("fillType must be 0");
            if (o.objType == "LevelBezier") {
                if (o.pointProps.outputType != "DataOnly") fail("path must be \"DataOnly\"");
                // Four points on each axis make one cubic curve. Both lists are tested in one
                // condition, so a path short on both is reported once.
                if (o.pointProps.xPoints.size() != 4 || o.pointProps.yPoints.size() != 4) {
                    fail("path needs 4 x and 4 y control points");
                }
            }
            // The test for an empty list has to stay first, because the ones after it read
            // shapes[0]. This holds whether or not the ellipse has an enabled body, since its size
            // is taken from that radius.
            if (o.objType == "LevelEllipse" &&
                (o.physics.shapes.empty() || o.physics.shapes[0].bodyShape != "Round" ||
                 o.physics.shapes[0].radius <= 0)) {
                fail("ellipse needs a first \"Round\" shape with its radius");
            }
            // A body that is not enabled is left alone, whatever its other fields say.
            if (o.physics.isEnabled) {
                if (o.physics.shapes.size() != 1) fail("a body has exactly one shape");
                if (o.physics.source != "Object") fail("body source must be \"Object\"");
                if (o.physics.bodyType != "static") fail("bodies in level files are static");
                if (o.objType == "LevelImage") fail("images get bodies from their asset only");
            }
            if (o.objType == "LevelJoint") {
                const JointSettings& j = o.jointProps;
                if (j.jointType != "pivot") fail("joint must be a pivot");
                // Each end is looked up separately, so a joint with two bad ends gives two
                // messages, the source first.
                for (const std::string& end : {j.srcObjectName, j.dstObjectName}) {
                    if (earlierBodies.count(end) == 0) {
                        fail("joins '" + end + "', which is not an earlier object with a body " +
                             "in its layer");
                    }
                }
                // Exact comparison is right here, as both anchors are read from the file with no
                // arithmetic in between. Leaving anchorB out does not count as equal: anchorA at
                // 5, 2 without an anchorB is reported.
                if (j.anchorA.x != j.anchorB.x || j.anchorA.y != j.anchorB.y) {
                    fail("anchorB must equal anchorA");
                }
            }
            if (o.followPathProps) {
                const PathFollowSettings& f = *o.followPathProps;
                if (o.objType != "LevelImage") fail("only images follow paths in level files");
                if (paths.count(f.path) == 0)
                    fail("follows '" + f.path + "', no path of the level");
                if (f.autoStart) fail("autoStart must be false");
                if (f.direction != 1 && f.direction != -1) fail("direction must be 1 or -1");
            }
            // Done after the object's own checks, so that nothing can be joined to itself. Images
            // go in without a look at their asset, which ImagesAndJointsAgreeWithTheAssetPlan does
            // later.
            if (o.physics.isEnabled || o.objType == "LevelImage") earlierBodies.insert(o.name);
        }
    }
    return breaks;
}

// Each object breaks a chosen rule or serves one that does. "early" comes before both of its ends
// and so fails twice; "late" finds "wall" but not "ghost", a rectangle without a body. "wall"
// itself leaves out its body type and source and must pass on the defaults.
TEST(LevelFileRules, EveryBrokenRuleIsNamedWithItsObject) {
    std::optional<LevelFile> level = parseLevelFile(R"({"name": "broken", "layers": [
      {"name": "rope", "objects": [
        {"objType": "LevelJoint", "name": "early", "jointProps": {"jointType": "pivot",
          "srcObjectName": "wall", "dstObjectName": "hook", "anchorA": {"x": 1, "y": 2},
          "anchorB": {"x": 1, "y": 2}}},
        {"objType": "LevelRectangle", "name": "wall", "physics": {"isEnabled": true,
          "shapes": [{"bodyShape": "Rectangle"}]}},
        {"objType": "LevelRectangle", "name": "ghost"},
        {"objType": "LevelImage", "name": "hook", "assetName": "hook.png",
          "followPathProps": {"path": "nowhere", "direction": 1}},
        {"objType": "LevelJoint", "name": "late", "jointProps": {"jointType": "pivot",
          "srcObjectName": "wall", "dstObjectName": "ghost", "anchorA": {"x": 5, "y": 2}}},
        {"objType": "LevelText", "name": "label"},
        {"objType": "LevelBezier", "name": "arc", "pointProps": {"xPoints": [0, 1, 2]}}]},
      {"name": "rope", "objects": []}]})");
    ASSERT_TRUE(level.has_value());
    std::vector<std::string> breaks = ruleBreaks(*level);
    // The order is part of the check: objects as they stand in the file, and for "late" the
    // missing end before the anchors. The repeated layer name comes last because the second "rope"
    // is reached after all objects of the first.
    const std::vector<std::string> expected = {
        "broken: layer 'rope', object 'early' (LevelJoint): joins 'wall', which is not an earlier "
        "object with a body in its layer",
        "broken: layer 'rope', object 'early' (LevelJoint): joins 'hook', which is not an earlier "
        "object with a body in its layer",
        "broken: layer 'rope', object 'hook' (LevelImage): follows 'nowhere', no path of the level",
        "broken: layer 'rope', object 'late' (LevelJoint): joins 'ghost', which is not an earlier "
        "object with a body in its layer",
        "broken: layer 'rope', object 'late' (LevelJoint): anchorB must equal anchorA",
        "broken: layer 'rope', object 'label' (LevelText): objType is not a level-file kind",
        "broken: layer 'rope', object 'arc' (LevelBezier): path needs 4 x and 4 y control points",
        "broken: layer name 'rope' repeats",
    };
    EXPECT_EQ(breaks, expected) << joined(breaks);
}

TEST_P(LevelFileCheck, ObjectsKeepTheFormatRules) {
    ASSERT_TRUE(level_.has_value()) << GetParam() << ".json is missing or not a level";
    std::vector<std::string> breaks = ruleBreaks(*level_);
    EXPECT_TRUE(breaks.empty()) << joined(breaks);
}

TEST_P(LevelFileCheck, ImagesAndJointsAgreeWithTheAssetPlan) {
    ASSERT_TRUE(level_.has_value()) << GetParam() << ".json is missing or not a level";
    // Static, so the plan is read once and shared by the runs for all levels. If it cannot be
    // read, each of those runs fails on the next line.
    static const std::optional<AssetPlan> plan = readAssetPlan(kPlan);
    ASSERT_TRUE(plan.has_value()) << kPlan << " is missing or not a plan";
    std::vector<std::string> breaks;
    for (const LayerDescription& layer : level_->layers) {
        // Holds pointers into level_, which does not change during the test. Of several objects
        // with one name, emplace keeps the first.
        std::map<std::string, const ObjectDescription*> firstByName;
        for (const ObjectDescription& o : layer.objects) firstByName.emplace(o.name, &o);
        for (const ObjectDescription& o : layer.objects) {
            if (o.objType != "LevelJoint") continue;
            for (const std::string& end :
                 {o.jointProps.srcObjectName, o.jointProps.dstObjectName}) {
                auto image = firstByName.find(end);
                // Ends that are missing or are not images are passed over, since ruleBreaks
                // already covers them.
                if (image == firstByName.end() || image->second->objType != "LevelImage") continue;
                const AssetEntry* row = plan->entryFor(level_->name, image->second->assetName);
                // A missing row is not reported at this point; the loop over the images below does
                // that, so the same fault is not listed twice.
                if (row && !(row->physics && row->physics->isEnabled)) {
                    breaks.push_back(where(level_->name, layer, o) + "joins image '" + end +
                                     "', whose asset has no body");
                }
            }
        }
        for (const ObjectDescription& o : layer.objects) {
            if (o.objType != "LevelImage") continue;
            const std::string at = where(level_->name, layer, o);
            const AssetEntry* row = plan->entryFor(level_->name, o.assetName);
            if (!row) {
                breaks.push_back(at + "asset '" + o.assetName + "' has no row in the plan");
                // The checks that follow read the row, so an image without one has to be left
                // here.
                continue;
            }
            const AssetEntry& asset = *row;
            // Frame 0 needs no sheet. Any other frame needs its sheet in the level's own list: an
            // asset with frame 1 on "imagesheet_xml" is reported in a level that loads only
            // "gamesheet_xml".
            if (asset.frame != 0 && std::find(level_->sheets.begin(), level_->sheets.end(),
                                              asset.spriteSheetName) == level_->sheets.end()) {
                breaks.push_back(at + "asset '" + o.assetName + "' lies on sheet '" +
                                 asset.spriteSheetName + "', which the level does not load");
            }
        }
    }
    EXPECT_TRUE(breaks.empty()) << joined(breaks);
}

INSTANTIATE_TEST_SUITE_P(GameLevels, LevelFileCheck, testing::ValuesIn(levelNames()),
                         [](const testing::TestParamInfo<std::string>& level) {
                             // The level name becomes the last part of the test name. GoogleTest
                             // accepts only letters, digits and underscores there and wants each
                             // name once, which limits what a level in the table can be called.
                             return level.param;
                         });

// ---------------------------------------------------------------------------------------------
// Counts over all 17 files

// Tallies by what is counted ("LevelImage", "hidden images", ...).
using Counts = std::map<std::string, int>;

Counts countObjects(const LevelFile& level) {
    Counts c;
    for (const LayerDescription& layer : level.layers) {
        for (const ObjectDescription& o : layer.objects) {
            const std::string& kind = o.objType;
            c[kind] += 1;
            // The condition adds 1 or 0, and the key is created even when it adds 0. A level
            // without hidden images therefore still has an entry for them.
            c["hidden images"] += kind == "LevelImage" && !o.isVisible;
            c["hidden rectangles"] += kind == "LevelRectangle" && !o.isVisible;
            c["enabled bodies"] += o.physics.isEnabled;
            // The sensor flag counts only on an enabled body, so sensors are always a part of
            // "enabled bodies".
            c["sensors"] += o.physics.isEnabled && o.physics.isSensor;
            c["images following a path"] += kind == "LevelImage" && o.followPathProps;
            c["upward gradients"] += kind == "LevelRectangle" && o.gradientProps.direction == 1;
            c["downward gradients"] += kind == "LevelRectangle" && o.gradientProps.direction == 2;
        }
    }
    return c;
}

TEST(AllLevelFiles, HoldTheGameWideCounts) {
    Counts total;
    // Kept beside the totals so that placement can be checked and a failure can show which level
    // differs.
    std::map<std::string, Counts> perLevel;
    std::vector<std::string> missing;
    for (const std::string& name : levelNames()) {
        std::optional<LevelFile> level = readLevelFile(kScenes / (name + ".json"));
        if (!level) {
            // The run goes on without the level, so a single failure names every missing file. The
            // totals then fall short as well.
            missing.push_back(name);
            continue;
        }
        perLevel[name] = countObjects(*level);
        for (const auto& [what, n] : perLevel[name]) total[what] += n;
    }

    // Where the game's objects stand: the levels not named here hold none of that kind.
    const std::map<std::string, std::map<std::string, int>> placed = {
        {"LevelBezier", {{"scene1", 3}, {"scene2", 6}, {"scene3", 8}, {"scene6", 4}}},
        {"LevelEllipse", {{"configuration", 2}, {"scene12", 2}}},
        {"LevelJoint", {{"scene14", 7}}},
        {"LevelButton", {{"scene14", 1}}},
        {"enabled bodies", {{"scene10", 4}, {"scene11", 1}, {"scene12", 14}, {"scene14", 7}}},
        {"sensors", {{"scene12", 4}, {"scene14", 1}}},
    };
    // These must agree with the placement above where both count the same thing: 3 + 6 + 8 + 4 =
    // 21 paths, and 4 + 1 + 14 + 7 = 26 enabled bodies. The totals alone would not notice an
    // object that moved from one level to another.
    const std::map<std::string, int> totals = {
        {"LevelImage", 289},
        {"LevelRectangle", 71},
        {"LevelEllipse", 4},
        {"LevelBezier", 21},
        {"LevelJoint", 7},
        {"LevelButton", 1},
        {"LevelText", 0},
        {"hidden images", 19},
        {"hidden rectangles", 10},
        {"enabled bodies", 26},
        {"sensors", 5},
        {"images following a path", 9},
        {"upward gradients", 3},
        {"downward gradients", 2},
    };

    std::vector<std::string> problems;
    for (const std::string& name : missing) problems.push_back(name + ".json is missing");
    for (const auto& [what, want] : totals) {
        // Looking up a kind that was never met adds it with 0, which is how the expected 0 for
        // "LevelText" passes.
        if (total[what] != want) {
            problems.push_back(what + ": " + std::to_string(total[what]) + " in all files, " +
                               std::to_string(want) + " expected");
        }
    }
    for (const auto& [what, where] : placed) {
        // Taken by non-const reference because counts[what] may add a zero. Missing levels are not
        // in perLevel and so bring no further messages here.
        for (auto& [name, counts] : perLevel) {
            // Here where is the map of expected counts from placed, which hides the function of
            // that name inside the loop.
            int want = where.count(name) ? where.at(name) : 0;
            if (counts[what] != want) {
                problems.push_back(name + ": " + what + " " + std::to_string(counts[what]) + ", " +
                                   std::to_string(want) + " expected");
            }
        }
    }
    if (!problems.empty()) {
        std::ostringstream table;
        table << "\nper level:";
        for (const auto& [name, counts] : perLevel) {
            table << "\n  " << name << ":";
            for (const auto& [what, n] : counts) {
                // Zeros are left out to keep the table short; both the tallying and the lookups
                // above put many of them into the maps.
                if (n != 0) table << " " << what << " " << n << ";";
            }
        }
        // All problems go into one failure together with the table, so the numbers for a wanted
        // change can be read off a single run.
        ADD_FAILURE() << joined(problems) << table.str();
    }
}

}  // namespace
}  // namespace numbolo
