// Display and level-loader settings, fixed at build time.
#pragma once

namespace numbolo::config {

constexpr int contentWidth = 800;    // portrait terms: the game runs in landscape,
constexpr int contentHeight = 1200;  // so the content area is 1200 wide and 800 high
constexpr const char* scaling = "letterBox";
constexpr int fps = 60;
constexpr const char* highDensitySuffix = "@2x";
constexpr float highDensityScale = 1.3f;
constexpr const char* imageFolder = "images";
constexpr const char* levelFolder = "scenes";

}  // namespace numbolo::config
