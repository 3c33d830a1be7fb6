// SPDX-License-Identifier: GPL-3.0-or-later
// A screen area captured at the device's scale and saved whole, never half-written.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/harness.h"
#include "platform/desktop/capture.h"

namespace numbolo {
namespace {

TEST(Capture, AreaAtDeviceScaleSavedWhole) {
    // 1800 pixels across the default 1200 units make the scale 1.5, so the area of 200 by 100
    // units must come out as 300 by 150 pixels.
    Harness h{HarnessOptions{.width = 1800, .height = 1200, .start = false}};  // 1.5 px a unit
    NodePtr red = makeRect(h.app().stage, 300, 300, 200, 100);
    red->shape.fill = Color{1, 0, 0, 1};
    SurfacePtr shot = captureArea(h.app(), ContentRect{200, 250, 200, 100});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 300);
    EXPECT_EQ(shot->h, 150);
    // Row 75, column 150 is the middle of the shot at four bytes a pixel. Rows are stepped by
    // pitch, which may exceed width times four. The first byte is red, the second green.
    const auto* px = static_cast<const uint8_t*>(shot->pixels) + 75 * shot->pitch + 150 * 4;
    EXPECT_GT(px[0], 240);
    EXPECT_LT(px[1], 20);

    ASSERT_TRUE(saveImage(h.app(), shot.get(), "player1_de.png"));
    ASSERT_TRUE(saveImage(h.app(), shot.get(), "player1_de.png"));  // replaces
    SurfacePtr back(IMG_Load((h.dataDir() / "player1_de.png").c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 300);
    // A folder under the target's name makes the save fail, so the count below covers the failed
    // save as well as the two good ones.
    std::filesystem::create_directories(h.dataDir() / "taken.png");
    EXPECT_FALSE(saveImage(h.app(), shot.get(), "taken.png")) << "a folder is in the way";
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        files += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(files, 0) << "no temporary file left behind";
}

}  // namespace
}  // namespace numbolo
