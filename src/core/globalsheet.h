// SPDX-License-Identifier: GPL-3.0-or-later
// The shared sprite sheet "images/globalsheet.png": where each of its 94 frames lies and which
// number each frame name has. The guide, its bubbles, the number board, the progress spots and the
// menu draw their pictures from it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace numbolo {

// One frame of a sheet in pixels of the base image. The source fields are set for a frame whose
// transparent border was trimmed: where the packed rectangle lies in the untrimmed picture and
// that picture's size.
struct SheetFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::optional<int> sourceX, sourceY, sourceWidth, sourceHeight;
};

// A sheet description as handed to a frame atlas: frame k is frames[k - 1].
struct SheetDescription {
    std::vector<SheetFrame> frames;
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
};

namespace globalsheet {

inline constexpr std::string_view kImage = "images/globalsheet.png";

}  // namespace globalsheet

// The description of the shared sheet (1696 x 2038, 94 frames).
const SheetDescription& getSheet();

// The frame number (from 1) of a frame name, or nothing for a name the sheet does not hold.
std::optional<int> getFrameIndex(std::string_view name);

// Every frame name, frame 1 first (the names in ascending byte order).
const std::vector<std::string_view>& getFrameNames();

}  // namespace numbolo
