/*
 * Draws a part of the stage, or one node alone, into a new surface through a temporary software
 * renderer, and saves surfaces as PNG files.
 */
#include "platform/capture.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <random>

#include "platform/app.h"
#include "platform/render.h"

namespace numbolo {

SurfacePtr captureArea(App& app, const ContentRect& area) {
    const ScreenMetrics& screen = app.metrics;
    const int w = int(std::lround(area.width * screen.scale));
    const int h = int(std::lround(area.height * screen.scale));
    // Sizes are in pixels after scaling: 100 units at scale 1.5 give 150. Empty or oversized areas
    // yield null.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
    if (!sdl) return nullptr;
    {
        // The same letterbox, moved so that the area's corner lands on the picture's origin.
        ScreenMetrics m = screen;
        m.windowWidth = w, m.windowHeight = h;
        // With area.x 50 and scale 2 the offset is -100, so content x 50 lands on pixel 0.
        m.offsetX = -area.x * screen.scale, m.offsetY = -area.y * screen.scale;
        // Lives in its own block so that it is destroyed before the SDL renderer it uses.
        Renderer renderer(sdl, app.folders.resource, app.fonts());
        renderer.draw(*app.stage, m, app.clearColor);
        SDL_RenderPresent(sdl);
    }
    SDL_DestroyRenderer(sdl);
    return surface;
}

SurfacePtr captureArea(App& app, const NodePtr& node) {
    if (!node || node->destroyed) return nullptr;
    const Bounds b = node->contentBounds();
    if (b.empty()) return nullptr;
    // Everything beside the node's line of ancestors is hidden for the one draw.
    std::vector<std::pair<Node*, bool>> hidden;
    for (Node* n = node.get(); n->parent(); n = n->parent())
        for (auto& sibling : n->parent()->children())
            if (sibling.get() != n) hidden.emplace_back(sibling.get(), sibling->isVisible);
    for (auto& [n, was] : hidden) n->isVisible = false;
    SurfacePtr out = captureArea(app, ContentRect{b.xMin, b.yMin, b.width(), b.height()});
    // Runs even when the capture returned null, and puts back the former flags, so siblings that
    // were already hidden stay hidden.
    for (auto& [n, was] : hidden) n->isVisible = was;
    return out;
}

bool saveImage(App& app, SDL_Surface* surface, const std::string& name) {
    if (!surface || name.empty()) return false;
    const std::filesystem::path target = app.folders.pathOf(name, Folder::Documents);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::random_device rd;
    std::filesystem::path temp = target;
    // The temporary file sits in the target's own folder, so the rename can replace the target in
    // one step.
    temp += ".tmp" + std::to_string(rd());
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    const int fd = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    // Data is flushed to disk before the rename, so the final name does not come to stand for a
    // half-written picture.
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!synced) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Renderers may still hold the picture decoded from the previous file.
    app.imageFileChanged(target);
    return true;
}

}  // namespace numbolo
