/*
 * Paints the stage only where it changed, either straight onto a target that keeps its pixels or
 * into a kept texture that show() then copies out. paint() must come before show().
 */
#include "platform/canvas.h"

namespace numbolo {

Canvas::Canvas(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts,
               bool keepsPixels)
    : sdl_(renderer), renderer_(renderer, std::move(resources), fonts), keepsPixels_(keepsPixels) {}

Canvas::~Canvas() {
    if (kept_) SDL_DestroyTexture(kept_);
}

bool Canvas::keepTexture(int width, int height) {
    if (kept_ && keptWidth_ == width && keptHeight_ == height) return true;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = SDL_RenderTargetSupported(sdl_)
                ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                    height)
                : nullptr;
    keptWidth_ = width, keptHeight_ = height;
    if (kept_) SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    // A new texture holds no picture yet, so the next paint must draw everything.
    changes_.invalidate();
    return kept_ != nullptr;
}

std::vector<SDL_Rect> Canvas::paint(const Node& root, const ScreenMetrics& metrics, Color clear) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    const bool kept = keepsPixels_ || keepTexture(w, h);
    // Taken after keepTexture(), whose invalidation has to count for this paint.
    std::vector<SDL_Rect> regions = changes_.take(root, metrics, clear, w, h);
    if (regions.empty()) return regions;
    // Regions covering most of the window cost more one by one than one whole draw.
    long long area = 0;
    for (const SDL_Rect& r : regions) area += (long long)r.w * r.h;
    // In a 1200 by 800 window, regions adding up to more than 480000 pixels are replaced by one
    // full draw.
    if (!kept || 2 * area > (long long)w * h) regions.assign(1, SDL_Rect{0, 0, w, h});
    if (kept_) SDL_SetRenderTarget(sdl_, kept_);
    if (regions.size() == 1 && regions[0].x == 0 && regions[0].y == 0 && regions[0].w == w &&
        regions[0].h == h)
        renderer_.draw(root, metrics, clear);
    else
        for (const SDL_Rect& r : regions) renderer_.drawRegion(root, metrics, clear, r);
    if (kept_) SDL_SetRenderTarget(sdl_, nullptr);
    // Counts only paints that drew something, since unchanged ones return earlier.
    if (++paints_ % 120 == 0) renderer_.dropUnusedText();
    return regions;
}

void Canvas::show() {
    if (kept_) SDL_RenderCopy(sdl_, kept_, nullptr, nullptr);
}

}  // namespace numbolo
