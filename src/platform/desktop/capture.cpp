// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/capture.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/app.h"
#include "platform/draw/render.h"
#include "platform/storage/new_file.h"

namespace numbolo {

SurfacePtr captureArea(App& app, const ContentRect& area) {
    const ScreenMetrics& screen = app.metrics;
    const int w = int(std::lround(area.width * screen.scale));
    const int h = int(std::lround(area.height * screen.scale));
    // Checked before the surface is made: an area that rounds to zero pixels, or passes 16384 on a
    // side, gives no picture.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
    if (!sdl) return nullptr;
    {
        // The same letterbox, moved so that the area's corner lands on the picture's origin.
        ScreenMetrics m = screen;
        m.windowWidth = w, m.windowHeight = h;
        // For an area at x = 50 and scale 2 the offset is -100, so content x 50 lands on pixel 0.
        m.offsetX = -area.x * screen.scale, m.offsetY = -area.y * screen.scale;
        Renderer renderer(sdl, app.folders.resource, app.fonts());
        renderer.draw(*app.stage, m, app.clearColor);
        SDL_RenderPresent(sdl);
    }
    // The Renderer has ended with the block above, before the SDL renderer it draws with. The
    // surface outlives both and holds the pixels.
    SDL_DestroyRenderer(sdl);
    return surface;
}

SurfacePtr captureArea(App& app, const NodePtr& node) {
    if (!node || node->destroyed) return nullptr;
    const Bounds b = node->contentBounds();
    if (b.empty()) return nullptr;
    // Everything beside the node's line of ancestors is hidden for the one draw.
    std::vector<std::pair<Node*, bool>> hidden;
    // Climbs to the root and notes the siblings at each level. The ancestors stay as they are,
    // since hiding one would hide the node too.
    for (Node* n = node.get(); n->parent(); n = n->parent())
        for (auto& sibling : n->parent()->children())
            if (sibling.get() != n) hidden.emplace_back(sibling.get(), sibling->isVisible);
    for (auto& [n, was] : hidden) n->isVisible = false;
    SurfacePtr out = captureArea(app, ContentRect{b.xMin, b.yMin, b.width(), b.height()});
    // Each sibling gets its own earlier value back, so one that was already hidden does not
    // appear.
    for (auto& [n, was] : hidden) n->isVisible = was;
    return out;
}

bool saveImage(App& app, SDL_Surface* surface, const std::string& name) {
    if (!surface || name.empty()) return false;
    const std::filesystem::path target = app.folders.pathOf(name, Folder::Documents);
    NewFile file(target);
    if (!file.ready()) return false;
    // The encoder writes through its own handle on the temporary; closing it flushes.
    const int copy = dup(file.fd());
    FILE* stream = copy >= 0 ? fdopen(copy, "wb") : nullptr;
    SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (!rw) {
        // Once fdopen has succeeded the stream owns the duplicate, so exactly one of the two is
        // closed.
        if (stream)
            std::fclose(stream);
        else if (copy >= 0)
            close(copy);
        return false;
    }
    // The 1 makes the encoder close rw, and with it the stream, so the buffered bytes are out
    // before commit runs.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || !file.commit()) return false;
    app.imageFileChanged(target);
    return true;
}

}  // namespace numbolo
