// SPDX-License-Identifier: GPL-3.0-or-later
// Level files and the asset plan as plain records: what a screen's layout file says, read without
// building anything. Reading never throws: a field that is missing or of the wrong type takes its
// default, and a file that is not a level (or not a plan) gives nothing.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numbolo {

struct LevelColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

struct LevelPoint {
    double x = 0;
    double y = 0;
};

struct StyleSettings {
    double cornerRadius = 0;
    double strokeWidth = 0;
    double strokeColorR = 0;
    double strokeColorG = 0;
    double strokeColorB = 0;
    double strokeColorA = 1;
    double fillColorR = 1;
    double fillColorG = 1;
    double fillColorB = 1;
    double fillColorA = 1;
};

struct FillSettings {
    int fillType = 0;
    std::string fillAssetName;
    int fillFrame = 0;
};

// direction 0 is a solid fill with the style's fill colour; 1 up, 2 down, 3 left, 4 right run
// from the style's fill colour to this second colour.
struct GradientSettings {
    int direction = 0;
    double fillColorR = 1;
    double fillColorG = 1;
    double fillColorB = 1;
    double fillColorA = 1;
};

struct TextSettings {
    std::string text;
    std::string font;
    double size = 0;
    bool embossed = false;
    double embossHighlightColorR = 1;
    double embossHighlightColorG = 1;
    double embossHighlightColorB = 1;
    double embossHighlightColorA = 1;
    double embossShadowColorR = 0;
    double embossShadowColorG = 0;
    double embossShadowColorB = 0;
    double embossShadowColorA = 1;
};

// The four control points of a cubic path, in canvas units.
struct PathPoints {
    std::string outputType = "DataOnly";
    std::vector<double> xPoints;
    std::vector<double> yPoints;
};

struct JointSettings {
    std::string jointType = "pivot";
    std::string srcObjectName;
    std::string dstObjectName;
    LevelPoint anchorA;
    LevelPoint anchorB;
    double paramA = 0;
    double paramB = 0;
    double motorSpeed = 0;
    double limit1 = 0;
    double limit2 = 0;
    bool limitEnabled = false;
    bool motorEnabled = false;
};

struct ButtonSettings {
    double textColorR = 0;
    double textColorG = 0;
    double textColorB = 0;
    double textColorA = 1;
    int fillType = 0;
    std::string fillAssetName;
    int fillFrame = 0;
    StyleSettings styleProps;  // the pressed look
};

struct PathFollowSettings {
    std::string path;
    int direction = 1;
    bool rotate = false;
    bool rebound = false;
    bool xFlip = false;
    bool yFlip = false;
    int repeats = 0;
    double delay = 0;
    bool autoStart = false;
};

struct ShapeSettings {
    std::string bodyShape = "Rectangle";  // "Rectangle", "Round", anything else: the polygon
    std::vector<LevelPoint> shape;        // polygon outline about the centre
    double bounce = 0;
    double friction = 0.3;
    double density = 1;
    double radius = 0;
    int categoryBits = 0;
    int maskBits = 0;
    int groupIndex = 0;
};

struct PhysicsSettings {
    bool isEnabled = false;
    std::string source = "Object";
    std::string bodyType = "static";
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    bool isSensor = false;
    bool isBullet = false;
    double gravityScale = 1;
    std::vector<ShapeSettings> shapes;
};

// One object of a layer, loaded or added at run time. `className` holds the format's "class".
// Anchors are empty when the description gives none: an image then takes its asset's anchors,
// every other kind 0.5.
struct ObjectDescription {
    std::string objType;
    std::string name;
    std::string className;
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    bool enableDrag = false;
    std::optional<double> anchorX;
    std::optional<double> anchorY;
    double alpha = 1;
    bool isVisible = true;
    std::string blendMode = "normal";
    std::string assetName;

    StyleSettings styleProps;
    FillSettings fillProps;
    GradientSettings gradientProps;
    TextSettings textProps;
    PathPoints pointProps;
    JointSettings jointProps;
    ButtonSettings btnProps;
    std::optional<PathFollowSettings> followPathProps;
    PhysicsSettings physics;
};

struct LayerDescription {
    std::string name;
    int cullingMethod = 0;
    std::vector<ObjectDescription> objects;  // file order, bottom to top
};

struct LevelFile {
    std::string name;
    int canvasWidth = 1200;
    int canvasHeight = 800;
    LevelColor clearColor;
    std::vector<std::string> sheets;  // names of the sprite sheets the level uses
    bool parallaxEnabled = false;
    std::vector<LayerDescription> layers;  // bottom to top
};

// A JSON object becomes a description; anything else gives the defaults.
ObjectDescription objectDescriptionFromJson(const nlohmann::json& json);

// No number of a level file means anything beyond this (positions, sizes and scales are within a
// few thousand units); larger values, like non-finite ones, would only overflow what they feed.
inline constexpr double kLevelNumberLimit = 1e6;

// A level is a JSON object with a "layers" list whose numbers are all finite and within
// kLevelNumberLimit; any other text gives nothing, and `problem` says why.
std::optional<LevelFile> parseLevelFile(std::string_view text, std::string* problem = nullptr);
std::optional<LevelFile> readLevelFile(const std::filesystem::path& path,
                                       std::string* problem = nullptr);

struct SequenceData {
    std::string name;
    std::vector<int> frames;  // 1-based frame numbers of the asset's sheet
    double time = 0;          // duration of one pass in ms
    int loopCount = 0;        // 0: forever
};

struct SequenceInfo {
    std::string defaultSequence;  // the plan's "default": selected when the sprite is made
    bool play = false;
};

struct AssetEntry {
    std::string file;
    int frame = 0;  // 0: an image file of its own
    std::string spriteSheetName;
    double width = 0;
    double height = 0;
    std::vector<SequenceData> sequenceData;
    SequenceInfo sequenceInfo;
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::string className;
    std::optional<PhysicsSettings> physics;
};

struct PlannedFrame {
    std::string source;  // name of the drawing the frame is made from
    int width = 0;
    int height = 0;
};

struct SheetPlan {
    std::string image;
    int width = 0;
    int height = 0;
    std::vector<PlannedFrame> frames;  // frame k is frames[k - 1]

    int frameCount() const { return static_cast<int>(frames.size()); }
};

struct AssetPlan {
    std::map<std::string, SheetPlan> sheets;
    std::map<std::string, AssetEntry> assets;
    // A row keyed "<level>:<asset>" stands for that asset within that level only.
    const AssetEntry* entryFor(const std::string& level, const std::string& assetName) const {
        auto own = assets.find(level + ":" + assetName);
        if (own != assets.end()) return &own->second;
        auto shared = assets.find(assetName);
        return shared == assets.end() ? nullptr : &shared->second;
    }
};

// A plan is a JSON object; its "sheets" and "assets" maps may be missing (then empty).
std::optional<AssetPlan> parseAssetPlan(std::string_view text);
std::optional<AssetPlan> readAssetPlan(const std::filesystem::path& path);

}  // namespace numbolo
