// SPDX-License-Identifier: GPL-3.0-or-later
// The window's drawing path: OpenGL on a CPU rasteriser draws like the software renderer; a
// real GPU keeps its path; a renderer the user asks for by name is kept.
#include <gtest/gtest.h>

#include "platform/window/drawing_path.h"

namespace numbolo {
namespace {

TEST(DrawingPath, ASoftwareRasteriserDrawsOnTheSoftwarePathUnlessARendererIsAskedFor) {
    struct Case {
        const char *requested, *renderer, *glRenderer;
        DrawingPath path;
    };
    constexpr auto gpu = DrawingPath::Gpu, software = DrawingPath::Software;
    for (const Case& c : {
             Case{"", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", software},
             Case{"", "opengles2", "softpipe", software},
             Case{"", "opengl", "Software Rasterizer (swrast)", software},
             Case{"", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", gpu},
             Case{"", "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", gpu},
             Case{"", "opengl", "", gpu},  // the driver would not say
             Case{"", "software", "", software},
             Case{"opengl", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", gpu},
             Case{"software", "software", "", software},
         }) {
        EXPECT_EQ(chooseDrawingPath(c.requested, c.renderer, c.glRenderer), c.path)
            << "asked for '" << c.requested << "', " << c.renderer << " on '" << c.glRenderer
            << "'";
    }
}

}  // namespace
}  // namespace numbolo
