// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/drawing_path.h"

#include <algorithm>
#include <cctype>

namespace numbolo {

namespace {
// Picks the software path when SDL's renderer is its software one, or when no driver was requested
// and the OpenGL renderer string contains a known CPU rasteriser's name in any letter case.
bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// Mesa's rasterisers on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (containsNoCase(glRenderer, name)) return true;
    return false;
}
}  // namespace

DrawingPath chooseDrawingPath(std::string_view requestedDriver, std::string_view rendererName,
                              std::string_view glRenderer) {
    // Checked before the request, so a software renderer gets the software path whatever was asked
    // for.
    if (rendererName == "software") return DrawingPath::Software;
    // Asking for "opengl" on llvmpipe therefore stays on the GPU path.
    if (!requestedDriver.empty()) return DrawingPath::Gpu;
    return isSoftwareRasteriser(glRenderer) ? DrawingPath::Software : DrawingPath::Gpu;
}

}  // namespace numbolo
