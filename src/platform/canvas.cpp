#include "platform/canvas.h"

namespace numbolo {

Canvas::Canvas(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts,
               bool keepsPixels)
    : sdl_(renderer), renderer_(renderer, std::move(resources), fonts), keepsPixels_(keepsPixels) {}

std::vector<SDL_Rect> Canvas::paint(const Node& root, const ScreenMetrics& metrics, Color clear) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    std::vector<SDL_Rect> regions = changes_.take(root, metrics, clear, w, h);
    if (regions.empty()) return regions;
    if (!keepsPixels_) regions.assign(1, SDL_Rect{0, 0, w, h});
    if (regions.size() == 1 && regions[0].x == 0 && regions[0].y == 0 && regions[0].w == w &&
        regions[0].h == h)
        renderer_.draw(root, metrics, clear);
    else
        for (const SDL_Rect& r : regions) renderer_.drawRegion(root, metrics, clear, r);
    if (++paints_ % 120 == 0) renderer_.dropUnusedText();
    return regions;
}

}  // namespace numbolo
