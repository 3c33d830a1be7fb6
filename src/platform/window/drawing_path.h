// SPDX-License-Identifier: GPL-3.0-or-later
// Which way the window's picture is drawn. The GPU path keeps the picture in a texture and
// presents it whole each changed frame; the software path draws the changed regions into the
// window surface and sends only those. OpenGL on a software rasteriser (virtual machines, old
// school computers) pays for the GPU path with a whole-window copy on the CPU every frame.
#pragma once

#include <string_view>

namespace numbolo {

enum class DrawingPath { Gpu, Software };

// requestedDriver: SDL_RENDER_DRIVER as the user set it ("" when unset), which always wins;
// rendererName: the renderer SDL made; glRenderer: its GL_RENDERER string ("" when not OpenGL).
DrawingPath chooseDrawingPath(std::string_view requestedDriver, std::string_view rendererName,
                              std::string_view glRenderer);

}  // namespace numbolo
