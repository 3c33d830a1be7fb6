// SPDX-License-Identifier: GPL-3.0-or-later
// The built resources hold every picture the asset plan promises, at both densities.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/files.h"

namespace {

using numbolo::readJson;

const std::string kImages = NUMBOLO_TEST_RES_DIR "/images/";

// The -1 defaults mark a picture that could not be loaded. They also fail against a plan row
// without a width, for which 0 is expected.
struct Size {
    int width = -1, height = -1;
};

Size imageSize(const std::string& path) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> image(IMG_Load(path.c_str()),
                                                               SDL_FreeSurface);
    if (!image) return {};
    return {image->w, image->h};
}

std::string twinOf(const std::string& file) {
    const auto stem = std::filesystem::path(file).stem().string();
    return stem + "@2x.png";
}

// FILE exists at width x height and its "@2x" twin at twice that.
void expectImagePair(const std::string& file, int width, int height) {
    SCOPED_TRACE(file);
    const Size base = imageSize(kImages + file);
    const Size twice = imageSize(kImages + twinOf(file));
    EXPECT_EQ(base.width, width);
    EXPECT_EQ(base.height, height);
    EXPECT_EQ(twice.width, 2 * width);
    EXPECT_EQ(twice.height, 2 * height);
}

class BuiltAssets : public testing::Test {
  protected:
    void SetUp() override {
        plan_ = readJson(NUMBOLO_SOURCE_DIR "/assets/art/plan.json");
        // Skipping here keeps the test body from running, so the tests may use plan_ as an object.
        if (!plan_.is_object()) GTEST_SKIP() << "assets/art/plan.json is missing or unreadable";
    }
    nlohmann::json plan_;
};

TEST_F(BuiltAssets, EverySheetIsBuiltWithThePlansFrames) {
    const auto sheets = plan_.value("sheets", nlohmann::json::object());
    // Iterators are used because a range-based loop over the object would give the values without
    // their keys.
    for (auto entry = sheets.begin(); entry != sheets.end(); ++entry) {
        const std::string name = entry.key();
        const nlohmann::json& sheet = entry.value();
        SCOPED_TRACE(name);
        const auto& planned = sheet["frames"];
        if (!planned.is_array() || planned.empty()) continue;
        const int width = sheet.value("width", 0);
        const int height = sheet.value("height", 0);
        expectImagePair(sheet.value("image", std::string{}), width, height);

        // The description is named after the sheet's key, while the picture takes its name from
        // the "image" field.
        const auto description = readJson(kImages + name + ".json");
        ASSERT_TRUE(description.is_object()) << name << ".json";
        EXPECT_EQ(description.value("sheetContentWidth", 0), width);
        EXPECT_EQ(description.value("sheetContentHeight", 0), height);
        const auto& frames = description["frames"];
        // A mismatch must end the test, since the loop below indexes planned with the same k.
        ASSERT_EQ(frames.size(), planned.size());
        for (size_t k = 0; k < frames.size(); ++k) {
            const auto& f = frames[k];
            const int x = f.value("x", -1), y = f.value("y", -1);
            const int w = f.value("width", -1), h = f.value("height", -1);
            SCOPED_TRACE("frame " + std::to_string(k + 1));
            EXPECT_EQ(w, planned[k].value("width", 0));
            EXPECT_EQ(h, planned[k].value("height", 0));
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height);
            for (size_t j = k + 1; j < frames.size(); ++j) {
                const auto& g = frames[j];
                // Two frames are apart when one ends at or before the other's start on either
                // axis. With x = 0 and w = 80, a neighbour at x = 80 touches and passes; one at x
                // = 79 overlaps unless the two are apart vertically.
                const bool apart =
                    x + w <= g.value("x", 0) || g.value("x", 0) + g.value("width", 0) <= x ||
                    y + h <= g.value("y", 0) || g.value("y", 0) + g.value("height", 0) <= y;
                EXPECT_TRUE(apart) << "overlaps frame " << j + 1;
            }
        }
    }
}

TEST_F(BuiltAssets, EveryOwnFileImageIsBuilt) {
    const auto assets = plan_.value("assets", nlohmann::json::object());
    for (auto entry = assets.begin(); entry != assets.end(); ++entry) {
        const std::string name = entry.key();
        const nlohmann::json& asset = entry.value();
        // Frame 0 marks a picture with a file of its own; a row without a frame reads as -1 and is
        // passed over.
        if (asset.value("frame", -1) != 0) continue;
        SCOPED_TRACE(name);
        expectImagePair(asset.value("file", std::string{}), asset.value("width", 0),
                        asset.value("height", 0));
    }
}

// Needs no plan, so it uses no fixture and still runs when the tests above are skipped. The twins
// must measure 1976 x 262 and 552 x 568.
TEST(BuiltImages, SplashPicturesAreBuilt) {
    expectImagePair("splash_title_de.png", 988, 131);
    expectImagePair("splash_title_en.png", 988, 131);
    expectImagePair("splash_varod.png", 276, 284);
}

}  // namespace
