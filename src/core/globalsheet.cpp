// SPDX-License-Identifier: GPL-3.0-or-later
// The frame table is generated from assets/art/globalsheet/layout.json, from which the sheet
// image is packed too, so code and sheet cannot drift apart.
#include "core/globalsheet.h"

#include <algorithm>
#include <array>

namespace numbolo {
namespace {

struct NamedFrame {
    std::string_view name;
    int x, y, width, height;
    int sourceX = -1, sourceY = -1, sourceWidth = -1, sourceHeight = -1;
};

// Frame 1 first; the names are in ascending byte order, so a name is found by binary search.
#include "globalsheet_frames.inc"

static_assert(std::is_sorted(kFrames.begin(), kFrames.end(),
                             [](const NamedFrame& a, const NamedFrame& b) {
                                 return a.name < b.name;
                             }));

SheetDescription buildSheet() {
    SheetDescription sheet;
    sheet.sheetContentWidth = kSheetWidth;
    sheet.sheetContentHeight = kSheetHeight;
    for (const NamedFrame& f : kFrames) {
        SheetFrame frame{f.x, f.y, f.width, f.height, {}, {}, {}, {}};
        if (f.sourceX >= 0) {
            frame.sourceX = f.sourceX;
            frame.sourceY = f.sourceY;
            frame.sourceWidth = f.sourceWidth;
            frame.sourceHeight = f.sourceHeight;
        }
        sheet.frames.push_back(frame);
    }
    return sheet;
}

}  // namespace

const SheetDescription& getSheet() {
    static const SheetDescription sheet = buildSheet();
    return sheet;
}

std::optional<int> getFrameIndex(std::string_view name) {
    const auto found = std::lower_bound(
        kFrames.begin(), kFrames.end(), name,
        [](const NamedFrame& frame, std::string_view key) { return frame.name < key; });
    if (found == kFrames.end() || found->name != name) return std::nullopt;
    return static_cast<int>(found - kFrames.begin()) + 1;
}

const std::vector<std::string_view>& getFrameNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const NamedFrame& f : kFrames) list.push_back(f.name);
        return list;
    }();
    return names;
}

}  // namespace numbolo
