// SPDX-License-Identifier: GPL-3.0-or-later
// The shared sprite sheet's frame table: numbers by name and their order, the fixed frames the
// menu and the guide rely on, and the built sheet at both densities.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/globalsheet.h"
#include "harness/files.h"

namespace numbolo {
namespace {

// Treats each frame as half-open, so frames that merely touch along an edge do not overlap. Frame
// 13 spans x 2 up to 296 and frame 12 starts at 298, so the first test already separates them
// although they share rows.
bool overlaps(const SheetFrame& a, const SheetFrame& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(Globalsheet, FrameNumbersByName) {
    // The samples include both ends of the table, 1 and 94, and names where a suffix decides the
    // order: "n19over" comes before "n1over" because '9' sorts below 'o'.
    const std::pair<const char*, int> known[] = {
        {"award1", 1},    {"menu", 20},     {"menu3", 23},      {"menu4", 24}, {"n0", 28},
        {"n14_en", 40},   {"n19over", 54},  {"n1over", 55},     {"n20", 57},   {"n4over_en", 65},
        {"spot_red", 84}, {"title_de", 91}, {"wing_right", 94},
    };
    for (const auto& [name, number] : known) EXPECT_EQ(getFrameIndex(name), number) << name;
    // Near misses must yield no number: wrong case, a trailing space, a bare prefix such as
    // "award", and the empty name. Lookup is therefore by the exact whole name.
    for (const char* unknown : {"n21", "menu8", "", "Menu", "n14_EN", "n4_en ", "award"})
        EXPECT_EQ(getFrameIndex(unknown), std::nullopt) << '"' << unknown << '"';
}

TEST(Globalsheet, NumbersFollowTheByteOrderOfTheNames) {
    const auto& names = getFrameNames();
    ASSERT_EQ(names.size(), 94u);
    ASSERT_EQ(getSheet().frames.size(), 94u);
    for (size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(getFrameIndex(names[k]), static_cast<int>(k) + 1) << names[k];
        if (k > 0) {
            // Strictly less, so a duplicate name fails as well as a misplaced one.
            EXPECT_LT(names[k - 1], names[k]);
        }
    }
}

TEST(Globalsheet, FixedFramesLieWhereTheMenuAndTheGuideExpectThem) {
    struct Fixed {
        int number, x, y, width, height;
        // Rows that stop after five values leave these four empty.
        std::optional<int> sx, sy, sw, sh;
    };
    const Fixed fixed[] = {
        {1, 1026, 1666, 110, 104},
        {2, 1016, 1772, 110, 104},
        {3, 1138, 1656, 110, 104},
        {4, 1250, 1656, 110, 104},
        {5, 1380, 870, 110, 104},
        {6, 1492, 870, 110, 104},
        {7, 2, 534, 1426, 188, 0, 0, 1426, 188},
        {8, 564, 1020, 436, 206, 0, 0, 435, 206},
        {9, 1430, 498, 250, 184, 0, 0, 249, 183},
        {10, 1444, 684, 250, 184, 0, 0, 249, 183},
        {11, 1430, 220, 172, 276, 0, 0, 172, 275},
        {12, 298, 1646, 40, 18},
        {13, 2, 1646, 294, 370},
        {14, 1430, 2, 248, 216, 0, 0, 248, 216},
        {15, 448, 1494, 312, 170, 0, 0, 311, 169},
        {16, 984, 724, 394, 260},
        {17, 1002, 986, 400, 252, 0, 0, 400, 252},
        {18, 816, 1412, 308, 166, 2, 2, 313, 170},
        {19, 2, 2, 1426, 530, 0, 0, 1425, 530},
        {20, 2, 724, 560, 376, 0, 0, 560, 375},
        {21, 2, 1396, 444, 248, 0, 0, 444, 247},
        {22, 1126, 1412, 272, 242, 0, 0, 271, 241},
        {23, 486, 1228, 328, 264, 0, 0, 328, 264},
    };
    for (const Fixed& f : fixed) {
        // Frame numbers count from 1 and the vector from 0, so frame 1 is at index 0.
        const SheetFrame& got = getSheet().frames.at(f.number - 1);
        SCOPED_TRACE(f.number);
        EXPECT_EQ(got.x, f.x);
        EXPECT_EQ(got.y, f.y);
        EXPECT_EQ(got.width, f.width);
        EXPECT_EQ(got.height, f.height);
        // Two optionals are equal when both are empty or both hold the same value. Frame 12
        // therefore fails if it ever gains a source rectangle.
        EXPECT_EQ(got.sourceX, f.sx);
        EXPECT_EQ(got.sourceY, f.sy);
        EXPECT_EQ(got.sourceWidth, f.sw);
        EXPECT_EQ(got.sourceHeight, f.sh);
    }
    // The frames drawn at their own size by the menu: two curtains cover the card with room over.
    const auto& frames = getSheet().frames;
    // The menu card, frame 20, is 560 wide, so the left curtain must be 294: 2 * 294 = 588 = 560 +
    // 28.
    EXPECT_EQ(2 * frames[*getFrameIndex("curtain_left") - 1].width,
              frames[*getFrameIndex("menu") - 1].width + 28);
}

TEST(Globalsheet, FramesLieInsideTheSheetAndApart) {
    const SheetDescription& sheet = getSheet();
    EXPECT_EQ(sheet.sheetContentWidth, 1696);
    EXPECT_EQ(sheet.sheetContentHeight, 2038);
    const auto& names = getFrameNames();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const SheetFrame& a = sheet.frames[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 &&
                    a.x + a.width <= sheet.sheetContentWidth &&
                    a.y + a.height <= sheet.sheetContentHeight)
            << names[i];
        // Starting at i + 1 compares each pair once and never a frame with itself.
        for (size_t j = i + 1; j < sheet.frames.size(); ++j)
            EXPECT_FALSE(overlaps(a, sheet.frames[j])) << names[i] << " and " << names[j];
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns null if loading or converting fails. RGBA32 fixes the byte order in memory as R, G, B, A
// on every platform, which meanAlpha relies on.
Surface loadRgba(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Mean opacity of a rectangle, 0 to 255.
double meanAlpha(const SDL_Surface* s, int x, int y, int width, int height) {
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    double sum = 0;
    // Rows are stepped by pitch, which is in bytes and may include padding beyond width * 4. The +
    // 3 picks the alpha byte. Nothing is clipped here, so the rectangle must lie inside the
    // surface and must not be empty.
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) sum += pixels[row * s->pitch + col * 4 + 3];
    return sum / (static_cast<double>(width) * height);
}

TEST(Globalsheet, BuiltSheetMatchesTheDescriptionAtBothDensities) {
    const std::string dir = NUMBOLO_TEST_RES_DIR "/images/";
    const auto built = readJson(dir + "globalsheet.json");
    ASSERT_TRUE(built.is_object()) << "build the target numbolo_assets first";
    EXPECT_EQ(built.value("sheetContentWidth", 0), 1696);
    EXPECT_EQ(built.value("sheetContentHeight", 0), 2038);
    // Fatal on a mismatch, because the loop below indexes 94 entries.
    ASSERT_EQ(built["frames"].size(), 94u);
    for (size_t k = 0; k < 94; ++k) {
        const SheetFrame& frame = getSheet().frames[k];
        const auto& entry = built["frames"][k];
        // The -1 default makes a missing position or size fail, while a sourceHeight absent on
        // both sides compares equal.
        EXPECT_TRUE(entry.value("x", -1) == frame.x && entry.value("y", -1) == frame.y &&
                    entry.value("width", -1) == frame.width &&
                    entry.value("height", -1) == frame.height &&
                    entry.value("sourceHeight", -1) == frame.sourceHeight.value_or(-1))
            << getFrameNames()[k];
    }

    const Surface base = loadRgba(dir + "globalsheet.png");
    const Surface twice = loadRgba(dir + "globalsheet@2x.png");
    ASSERT_TRUE(base && twice);
    EXPECT_EQ(base->w, 1696);
    EXPECT_EQ(base->h, 2038);
    EXPECT_EQ(twice->w, 3392);
    EXPECT_EQ(twice->h, 4076);
    // Every frame holds a picture, and the @2x sheet holds the same one at twice the coordinates.
    for (size_t k = 0; k < 94; ++k) {
        const SheetFrame& f = getSheet().frames[k];
        const double one = meanAlpha(base.get(), f.x, f.y, f.width, f.height);
        // Frame 1 is read at 2052, 3332 with size 220 x 208. That is four times the pixels, but a
        // mean does not depend on the area, so both densities compare directly.
        const double two = meanAlpha(twice.get(), 2 * f.x, 2 * f.y, 2 * f.width, 2 * f.height);
        EXPECT_GT(one, 10) << getFrameNames()[k];
        // The small tolerance allows for edge pixels that differ between the two densities.
        EXPECT_NEAR(one, two, 6) << getFrameNames()[k];
    }
}

}  // namespace
}  // namespace numbolo
