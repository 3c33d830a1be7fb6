// SPDX-License-Identifier: GPL-3.0-or-later
// The asset plan (assets/art/plan.json) against the sheets it must fill and the
// levels that draw from it. A row keyed "<level>:<asset>" replaces the row "<asset>"
// within that level, so one name can show different frames in different levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "harness/files.h"

namespace {

using numbolo::readJson;

using nlohmann::json;
namespace fs = std::filesystem;

// Paths start from the source tree the build names, so the tests do not depend on the working
// directory.
const fs::path kSourceDir = NUMBOLO_SOURCE_DIR;

// The file is parsed on first use and kept for the run, so references and pointers into it stay
// valid across the tests. It is const, so [] cannot add a missing key: a key read with [] must be
// present, while value() supplies a default for an optional one.
const json& plan() {
    static const json p = readJson(kSourceDir / "assets/art/plan.json");
    return p;
}

// The row of the level wins over the shared one. For "scene1" and "ball_pink.png" the key
// "scene1:ball_pink.png" is tried first, then "ball_pink.png"; nullptr means that neither exists.
// The pointer leads into plan() and is not the caller's to free.
const json* findAsset(const std::string& level, const std::string& name) {
    const json& assets = plan()["assets"];
    if (auto it = assets.find(level + ":" + name); it != assets.end()) {
        return &*it;
    }
    if (auto it = assets.find(name); it != assets.end()) {
        return &*it;
    }
    return nullptr;
}

struct Levels {
    std::vector<json> files;
};

// Reads the level files once, in whatever order the directory gives them. A missing directory
// yields an empty list, which the level test below turns into a skip.
const Levels& levels() {
    static const Levels all = [] {
        Levels l;
        const fs::path dir = kSourceDir / "assets/scenes";
        // Iterating over a directory that does not exist would throw, so it is checked first.
        if (fs::is_directory(dir)) {
            for (const auto& f : fs::directory_iterator(dir)) {
                if (f.path().extension() == ".json") {
                    l.files.push_back(readJson(f.path()));
                }
            }
        }
        return l;
    }();
    return all;
}

// Matches the "name" written inside the file, not the file's own name. The object check comes
// first because value() throws on any other kind of JSON.
const json* findLevel(const std::string& name) {
    for (const json& l : levels().files) {
        if (l.is_object() && l.value("name", "") == name) {
            return &l;
        }
    }
    return nullptr;
}

std::string describe(const std::string& key) {
    return "asset \"" + key + "\"";
}

// These numbers pin the plan's sheets, so a change to a sheet's size or frame count must be made
// here as well.
TEST(AssetPlan, SheetsHaveTheirFrameCountsAndSizes) {
    ASSERT_TRUE(plan().is_object()) << "assets/art/plan.json is missing or not JSON";
    struct Sheet {
        const char* name;
        const char* image;
        int width, height, frames;
    };
    const Sheet sheets[] = {
        {"imagesheet_xml", "imagesheet.png", 2048, 2048, 52},
        {"gamesheet_xml", "gamesheet.png", 2048, 1024, 57},
        {"titlesheet_xml", "titlesheet.png", 2048, 2048, 35},
        {"animations_xml", "animations.png", 1024, 2048, 37},
    };
    // The loop below looks up only the sheets listed above; this count is what catches an
    // additional one in the plan.
    ASSERT_EQ(plan()["sheets"].size(), std::size(sheets));
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        const json& sheet = plan()["sheets"][s.name];
        EXPECT_EQ(sheet.value("image", ""), s.image);
        EXPECT_EQ(sheet.value("width", 0), s.width);
        EXPECT_EQ(sheet.value("height", 0), s.height);
        EXPECT_EQ(sheet["frames"].size(), static_cast<size_t>(s.frames));
    }
    // the title's flags wave through the first twelve frames of the animations sheet
    const json& anim = plan()["sheets"]["animations_xml"]["frames"];
    // The index starts at 0 but frame numbers in the plan start at 1, hence k + 1 in the messages.
    // The size bound keeps a short sheet from being read past its end.
    for (int k = 0; k < 12 && k < static_cast<int>(anim.size()); ++k) {
        EXPECT_EQ(anim[k].value("width", 0), 172) << "frame " << k + 1;
        EXPECT_EQ(anim[k].value("height", 0), 106) << "frame " << k + 1;
    }
}

// A row takes one of two forms: frame 0 means an image file of its own, and a frame from 1 up
// means a place on a sheet. The size the row states must match each frame it can show, both the
// still one and those of its sequences.
TEST(AssetPlan, EveryAssetShowsFramesOfItsOwnSize) {
    const json& sheets = plan()["sheets"];
    // Remembers the size at which each own file was first seen, to compare later rows that use the
    // same file.
    std::map<std::string, std::pair<double, double>> ownFileSizes;
    for (const auto& [key, a] : plan()["assets"].items()) {
        SCOPED_TRACE(describe(key));
        const double w = a.value("width", 0.0);
        const double h = a.value("height", 0.0);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        // A missing frame becomes -1, not 0, so the row is not mistaken for an own file and fails
        // in checkFrame.
        const int frame = a.value("frame", -1);
        const std::string sheetName = a.value("spriteSheetName", "");
        const std::string file = a.value("file", "");
        const json& seqs = a["sequenceData"];
        const json& info = a["sequenceInfo"];
        // A failed ASSERT in the test body ends the whole test, so the rows after this one go
        // unchecked until it is mended.
        ASSERT_TRUE(seqs.is_array());
        ASSERT_TRUE(info.is_object());
        if (frame == 0) {
            EXPECT_EQ(sheetName, "");
            // More than four characters means there is a name before the extension: ".png" alone
            // fails.
            EXPECT_TRUE(file.size() > 4 && file.ends_with(".png")) << file;
            EXPECT_TRUE(seqs.empty()) << "an own image file cannot be animated";
            // one file is drawn from one drawing: it cannot serve two sizes
            auto [it, fresh] = ownFileSizes.try_emplace(file, w, h);
            // try_emplace keeps the first size when the file is already known. If a file was
            // recorded at 100 by 60 and a later row says 100 by 50, fresh is false, the sizes
            // differ and the check fails.
            EXPECT_TRUE(fresh || it->second == std::make_pair(w, h)) << file << " has two sizes";
            continue;
        }
        // Must come before the lookup below, since [] on a const object needs the key to exist.
        ASSERT_TRUE(sheets.contains(sheetName)) << sheetName;
        const json& sheet = sheets[sheetName];
        EXPECT_EQ(file, sheet.value("image", ""));
        const json& frames = sheet["frames"];
        // The ASSERT leaves only this lambda, so a bad number skips its own size checks and the
        // remaining frames are still tried. It also protects the index k - 1.
        auto checkFrame = [&](int k) {
            ASSERT_TRUE(k >= 1 && k <= static_cast<int>(frames.size())) << "frame " << k;
            EXPECT_EQ(frames[k - 1].value("width", 0.0), w) << "frame " << k;
            EXPECT_EQ(frames[k - 1].value("height", 0.0), h) << "frame " << k;
        };
        checkFrame(frame);
        std::set<std::string> names;
        for (const json& s : seqs) {
            names.insert(s.value("name", ""));
            EXPECT_FALSE(s["frames"].empty()) << s.value("name", "");
            EXPECT_GT(s.value("time", 0), 0);
            // Zero is accepted, but a missing count turns into -1 and fails.
            EXPECT_GE(s.value("loopCount", -1), 0);
            for (const json& k : s["frames"]) {
                checkFrame(k.get<int>());
            }
        }
        const std::string def = info.value("default", "");
        // A default must name one of the row's own sequences. It may be left empty, but then the
        // next check forbids the row to start playing by itself.
        EXPECT_TRUE(def.empty() || names.count(def)) << "default sequence " << def;
        EXPECT_FALSE(info.value("play", false) && def.empty()) << "plays without a sequence";
    }
}

// Gathers the frames that the assets use, still or in a sequence, then walks each sheet to find
// frames nobody uses. Such a frame would take up room on the sheet for nothing.
TEST(AssetPlan, EveryFrameOfASheetIsShown) {
    std::map<std::string, std::set<int>> shown;
    for (const auto& [key, a] : plan()["assets"].items()) {
        const std::string sheet = a.value("spriteSheetName", "");
        // Own files are filed under an empty sheet name with frame 0, which the second loop does
        // not ask for as it counts from 1.
        shown[sheet].insert(a.value("frame", 0));
        for (const json& s : a["sequenceData"]) {
            for (const json& k : s["frames"]) {
                shown[sheet].insert(k.get<int>());
            }
        }
    }
    for (const auto& [name, sheet] : plan()["sheets"].items()) {
        for (int k = 1; k <= static_cast<int>(sheet["frames"].size()); ++k) {
            // For a sheet that no asset mentions, [] creates an empty set, so each of its frames
            // is reported.
            EXPECT_TRUE(shown[name].count(k)) << name << " frame " << k << " is shown by no asset";
        }
    }
}

// A picture that two sheets carry under one name at one size is one drawing: the score overlay
// shows the very crate or ball of its game, the flying game the title's sun and clouds. (The
// title's larger guide draws her wings and mouth at sizes of their own.)
TEST(AssetPlan, AFrameOnTwoSheetsIsOneDrawing) {
    // One place where a picture is used: the folder with its SVG source and the size it has there.
    struct Drawn {
        std::string folder;
        int width, height;
    };
    std::map<std::string, std::vector<Drawn>> drawn;
    for (const auto& [name, sheet] : plan()["sheets"].items()) {
        // The folder is the sheet's name without its ending: "imagesheet_xml" has "_xml" at
        // position 10, which leaves "imagesheet". A name without that ending is kept whole,
        // because rfind then returns npos.
        const std::string folder = name.substr(0, name.rfind("_xml"));
        for (const json& f : sheet["frames"]) {
            // Grouping by the drawing's name brings together its uses on different sheets; the
            // pairs are compared further down.
            drawn[f.value("source", "")].push_back(
                {folder, f.value("width", 0), f.value("height", 0)});
        }
    }
    // This sheet is described by a layout file of its own, not by the plan, and its frames keep
    // the drawing's name under "name" instead of "source".
    const json layout = readJson(kSourceDir / "assets/art/globalsheet/layout.json");
    for (const json& f : layout["frames"]) {
        drawn[f.value("name", "")].push_back(
            {"globalsheet", f.value("width", 0), f.value("height", 0)});
    }
    // Reads the SVG text of a drawing. A file that cannot be opened gives an empty string, so two
    // missing files would compare equal; the check for emptiness below prevents that.
    auto source = [](const Drawn& d, const std::string& name) {
        std::ifstream in(kSourceDir / "assets/art" / d.folder / (name + ".svg"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int shared = 0;
    for (const auto& [name, places] : drawn) {
        for (size_t i = 0; i < places.size(); ++i) {
            // Starting at i + 1 takes each pair once and never compares a place with itself: three
            // places give three pairs.
            for (size_t j = i + 1; j < places.size(); ++j) {
                const Drawn &a = places[i], &b = places[j];
                // One pixel of difference is allowed for rounding. Widths 172 and 173 at equal
                // height are held to be the same picture, while 172 and 174 are taken as separate
                // drawings and skipped.
                if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) {
                    continue;
                }
                ++shared;
                const std::string art = source(a, name);
                EXPECT_FALSE(art.empty()) << name << " has no drawing in " << a.folder;
                // The files are compared as text, so even a difference in spacing alone counts as
                // different art.
                EXPECT_EQ(art, source(b, name))
                    << name << ": " << a.folder << " and " << b.folder << " draw different art";
            }
        }
    }
    // Without a minimum the test would pass even if no pair had been compared, for example after
    // the names stopped matching.
    EXPECT_GE(shared, 5);  // the score icons at least
}

// Shelf packing, tallest first, 2 px between frames: a plain packer must find room.
TEST(AssetPlan, EverySheetShelfPacksIntoItsSize) {
    constexpr int kPadding = 2;
    for (const auto& [name, sheet] : plan()["sheets"].items()) {
        std::vector<std::pair<int, int>> sizes;  // height, width
        for (const json& f : sheet["frames"]) {
            sizes.emplace_back(f.value("height", 0), f.value("width", 0));
        }
        // Sorting through reverse iterators gives descending order, and pairs compare by their
        // first member, which is why the height stands first.
        std::sort(sizes.rbegin(), sizes.rend());
        const int sheetW = sheet.value("width", 0);
        int x = 0, y = 0, shelf = 0;
        for (auto [h, w] : sizes) {
            // The padding is counted after the last frame of a shelf too, so the widest frame a
            // sheet of 2048 can take is 2046.
            EXPECT_LE(w + kPadding, sheetW) << name << ": a frame wider than the sheet";
            // Opens a new shelf when the frame no longer fits. On a sheet 2048 wide with x at
            // 1900, a frame of width 172 would need 1900 + 172 + 2 = 2074, so it goes to the start
            // of the next shelf.
            if (x + w + kPadding > sheetW) {
                // The finished shelf is as high as its tallest frame with padding; y must move on
                // before shelf is reset.
                y += shelf;
                x = shelf = 0;
            }
            x += w + kPadding;
            shelf = std::max(shelf, h + kPadding);
        }
        // The last shelf is still open when the loop ends, so its height is added here.
        EXPECT_LE(y + shelf, sheet.value("height", 0)) << name << " overflows";
    }
}

// Every image a level names, and every image a screen adds to a level at run time,
// must come from an own file or from one of that level's sheets, at the drawn size.
TEST(AssetPlan, LevelImagesComeFromTheirLevelsSheets) {
    if (levels().files.empty()) {
        // With no files the loops below would pass without having checked anything; a skip makes
        // that visible.
        GTEST_SKIP() << "no level files yet";
    }
    // The object is nullptr for images added at run time, which have no entry in the level file
    // and so no size to compare. A failed ASSERT leaves only this call, and the other images are
    // still checked.
    auto check = [](const json& level, const std::string& asset, const json* object) {
        const std::string levelName = level.value("name", "");
        SCOPED_TRACE(levelName + " " + describe(asset));
        const json* a = findAsset(levelName, asset);
        ASSERT_NE(a, nullptr) << "no row in the plan";
        const std::string sheet = a->value("spriteSheetName", "");
        const json& sheets = level["sheets"];
        // An empty sheet name means an own file, which needs no sheet in the level.
        EXPECT_TRUE(sheet.empty() || std::find(sheets.begin(), sheets.end(), sheet) != sheets.end())
            << "frame of " << sheet << ", which the level does not carry";
        // An object that gives no width is not checked for size at all; one that does must state
        // the matching height as well.
        if (object && object->contains("width")) {
            EXPECT_EQ(object->value("width", 0.0), a->value("width", 0.0))
                << object->value("name", "");
            EXPECT_EQ(object->value("height", 0.0), a->value("height", 0.0))
                << object->value("name", "");
        }
    };
    for (const json& level : levels().files) {
        ASSERT_TRUE(level.is_object());
        for (const json& layer : level["layers"]) {
            for (const json& o : layer["objects"]) {
                if (o.value("objType", "") == "LevelImage") {
                    check(level, o.value("assetName", ""), &o);
                }
            }
        }
    }
    // These images do not appear as objects in the level files, so the loop above cannot find
    // them. The list is kept by hand: when a screen adds another image at run time, it needs a row
    // here.
    const std::pair<const char*, const char*> runTime[] = {
        {"scene1", "ball_pink.png"}, {"scene2", "ball_seal.png"}, {"scene14", "crate1.png"},
        {"scene14", "crate2.png"},   {"scene14", "crate3.png"},   {"scene14", "crate4.png"},
        {"scene14", "crate5.png"},   {"scene14", "crate6.png"},
    };
    for (auto [levelName, asset] : runTime) {
        // A level whose file is not there yet is passed over without a failure.
        if (const json* level = findLevel(levelName)) {
            check(*level, asset, nullptr);
        }
    }
}

// The names are matched exactly, including case: "seqTimer" and "SeqGreen" begin differently.
// Renaming a sequence in the plan means changing it here too.
TEST(AssetPlan, ScreensFindTheSequencesTheySelect) {
    struct Wanted {
        const char* level;
        const char* asset;
        const char* sequence;
    };
    const Wanted wanted[] = {
        {"scene1", "ball_pink.png", "SeqPink"},  {"scene1", "ball_pink.png", "SeqGreen"},
        {"scene2", "ball_seal.png", "SeqGreen"}, {"scene2", "ball_seal.png", "SeqDarkGreen"},
        {"scene6", "lion01.png", "SeqGreen"},    {"scene12", "timer1.png", "seqTimer"},
        {"scene0", "flag00.png", "SeqWave"},     {"scene11", "butty01.png", "SeqFly"},
        {"scene5", "frog01.png", "SeqJump"},     {"scene7", "rabbit01.png", "SeqJump"},
    };
    // The return type is written out because the lambda returns both a pointer and nullptr, from
    // which no single type could be deduced.
    auto sequence = [](const json& a, const std::string& name) -> const json* {
        for (const json& s : a["sequenceData"]) {
            if (s.value("name", "") == name) {
                return &s;
            }
        }
        return nullptr;
    };
    for (const Wanted& w : wanted) {
        SCOPED_TRACE(std::string(w.level) + " " + w.asset + " " + w.sequence);
        // Only the plan is searched, so this works for a level that has no file.
        const json* a = findAsset(w.level, w.asset);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(sequence(*a, w.sequence), nullptr);
    }
    // a ticked ball must look different from an unticked one
    const std::pair<const char*, const char*> looks[] = {{"SeqPink", "SeqGreen"},
                                                         {"SeqGreen", "SeqDarkGreen"}};
    // The order must follow looks: index 0 pairs the pink ball with its change to green, index 1
    // the seal's ball with its change to dark green.
    const json* balls[] = {findAsset("scene1", "ball_pink.png"),
                           findAsset("scene2", "ball_seal.png")};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(balls[i], nullptr);
        const json* before = sequence(*balls[i], looks[i].first);
        const json* after = sequence(*balls[i], looks[i].second);
        // Both pointers are dereferenced next, so a missing sequence has to end the test here.
        ASSERT_TRUE(before && after);
        // Different names are not enough: two sequences over the same list of frames would look
        // alike on screen.
        EXPECT_NE((*before)["frames"], (*after)["frames"]) << looks[i].second;
    }
    // the game clock ends its game when it shows its sixth frame: it needs six, once through
    const json* clock = findAsset("scene12", "timer1.png");
    ASSERT_NE(clock, nullptr);
    const json* timer = sequence(*clock, "seqTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_GE((*timer)["frames"].size(), 6u);
    EXPECT_EQ(timer->value("loopCount", 0), 1);
}

// Takes the cross product of each two successive edges and requires the turns to go the same way,
// whichever way that is. For (0,0), (1,0), (1,1), (0,1) the four products are 1, so the answer is
// true. An empty list gives false.
bool isConvex(const json& points) {
    const size_t n = points.size();
    double sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const json& a = points[i];
        // The remainder wraps past the last corner, so the edges that close the polygon are tested
        // as well.
        const json& b = points[(i + 1) % n];
        const json& c = points[(i + 2) % n];
        const double cross =
            (b[0].get<double>() - a[0].get<double>()) * (c[1].get<double>() - b[1].get<double>()) -
            (b[1].get<double>() - a[1].get<double>()) * (c[0].get<double>() - b[0].get<double>());
        // A product of zero means three corners in a line; it says nothing about the direction and
        // is passed over.
        if (cross != 0) {
            if (sign != 0 && (cross > 0) != (sign > 0)) {
                return false;
            }
            sign = cross;
        }
    }
    // If sign is still 0, no corner turned at all: the points lie on one line and enclose no area.
    return sign != 0;
}

// First come the bodies that particular games rely on, then the shapes of all assets in the plan,
// and last the size of one ball that must suit its basket.
TEST(AssetPlan, BodiesSuitThePlay) {
    struct Body {
        const char* level;
        const char* asset;
        const char* bodyType;  // "" for no body
        bool sensor;
    };
    const Body bodies[] = {
        {"scene10", "soccer.png", "dynamic", false},
        {"scene10", "basketball.png", "dynamic", false},
        {"scene10", "volleyball.png", "dynamic", false},
        {"scene10", "tennis.png", "dynamic", false},
        {"scene11", "butty01.png", "dynamic", false},
        {"scene11", "balloon_red.png", "static", true},
        {"scene11", "balloon_blue.png", "static", true},
        {"scene11", "bubble_green.png", "static", true},
        {"scene14", "hang.png", "static", false},
        {"scene14", "hanger.png", "dynamic", false},
        {"scene14", "knot.png", "dynamic", false},
        {"scene14", "joint.png", "dynamic", false},
        {"scene14", "crate1.png", "", false},
        {"scene12", "trampoline.png", "", false},
        // nothing on the score board moves under physics
        {"scene_score", "soccer.png", "", false},
        {"scene_score", "basketball.png", "", false},
        {"scene_score", "balloon_red.png", "", false},
        {"scene_score", "bubble_green.png", "", false},
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(std::string(b.level) + " " + b.asset);
        const json* a = findAsset(b.level, b.asset);
        ASSERT_NE(a, nullptr);
        const json& physics = (*a)["physics"];
        // Having no body can be written in two ways, as a null entry or as one that is not
        // enabled.
        if (*b.bodyType == '\0') {
            EXPECT_TRUE(physics.is_null() || !physics.value("isEnabled", false));
            continue;
        }
        ASSERT_TRUE(physics.is_object());
        EXPECT_TRUE(physics.value("isEnabled", false));
        EXPECT_EQ(physics.value("bodyType", ""), b.bodyType);
        EXPECT_EQ(physics.value("isSensor", false), b.sensor);
        // Exactly one shape is expected for each of the listed bodies that has physics.
        ASSERT_EQ(physics["shapes"].size(), 1u);
    }
    for (const auto& [key, a] : plan()["assets"].items()) {
        // Assets without a physics object have no shapes to check.
        if (!a["physics"].is_object()) {
            continue;
        }
        for (const json& s : a["physics"]["shapes"]) {
            SCOPED_TRACE(describe(key));
            const std::string shape = s.value("bodyShape", "");
            // A round shape needs a radius and any shape that is not a rectangle is treated as a
            // polygon; rectangles are not checked further.
            if (shape == "Round") {
                EXPECT_GT(s.value("radius", 0.0), 0);
            } else if (shape != "Rectangle") {
                // the physics engine takes convex polygons of 3 to 8 corners
                EXPECT_TRUE(s["shape"].size() >= 3 && s["shape"].size() <= 8);
                EXPECT_TRUE(isConvex(s["shape"]));
            }
        }
    }
    // The ball of the trampoline game drops between the two rims of a basket (121 units
    // apart) and must touch the basket's two sensors, 85 units apart edge to edge, at once.
    const json* ball = findAsset("scene12", "basketball.png");
    ASSERT_TRUE(ball && (*ball)["physics"].is_object());
    const double radius = (*ball)["physics"]["shapes"][0].value("radius", 0.0);
    // The diameter must lie strictly between the two distances. A radius of 50 gives 100 and
    // passes; 61 gives 122, too wide for the rims, and 42 gives 84, too narrow to reach both
    // sensors.
    EXPECT_LT(2 * radius, 121);
    EXPECT_GT(2 * radius, 85);
}

}  // namespace
