// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the display list with an SDL renderer under the letterbox transform.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/fonts.h"
#include "platform/draw/scaled_copies.h"
#include "platform/draw/screen_metrics.h"
#include "platform/draw/texture_cache.h"
#include "platform/stage/display.h"

namespace numbolo {

class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const Node& root, const ScreenMetrics& metrics, Color clear);
    // Draws only the device rectangle `region` anew (the rest of the target keeps its pixels),
    // leaving out the leaves that lie outside it. It equals a whole draw pixel for pixel.
    void drawRegion(const Node& root, const ScreenMetrics& metrics, Color clear,
                    const SDL_Rect& region);
    // Draws the leaves from `first` on (in drawing order) over the target's pixels, no clear.
    void drawLeavesFrom(const Node& root, const ScreenMetrics& metrics, size_t first);
    // drawRegion with only the first `count` leaves (what lies beneath the rest).
    void drawRegionUpTo(const Node& root, const ScreenMetrics& metrics, Color clear,
                        const SDL_Rect& region, size_t count);
    // The leaves from `first` on, inside `region`, over the target's pixels, no clear. Over the
    // picture of the first leaves, it equals a whole draw there pixel for pixel.
    void drawRegionFrom(const Node& root, const ScreenMetrics& metrics, const SDL_Rect& region,
                        size_t first);
    void dropUnusedText();  // frees text textures not drawn since the last call
    // How the pictures are wanted at these metrics.
    PictureDensity densityAt(const ScreenMetrics& metrics) const;
    // The file was written anew: the next draw of an image of it decodes it again.
    void forgetTexture(const std::filesystem::path& file);
    // A screen's pictures (see TextureCache): decoding starts when its view is built, uploading
    // ends before the first frame it is drawn in; what no live view shows is given back.
    void prefetchPictures(const std::vector<std::string>& paths, const ScreenMetrics& metrics);
    void loadPictures(const std::vector<std::string>& paths, const ScreenMetrics& metrics);
    void keepOnlyPictures(const std::vector<const Node*>& trees, const std::set<std::string>& kept);
    std::vector<std::string> heldPictures() const { return textures_.held(); }
    // The surface SDL's software renderer draws into when it has no target texture: faded and
    // see-through pictures and rectangles are blended straight into its pixels (see
    // pixel_blend.h). None: SDL draws everything.
    void drawStraightInto(std::function<SDL_Surface*()> surface) { straight_ = std::move(surface); }

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool used = true;
    };
    TextTexture* textTexture(const TextStyle& style, Color color, int pixelSize);
    void paint(const Node& root, const ScreenMetrics& metrics, Color clear, const SDL_Rect* region);
    // Starts a pass at these metrics: the leaves from firstLeaf_ on, those outside cut_ left
    // out.
    void startPass(const ScreenMetrics& metrics);
    // The leaves from `first` on over the target's pixels, inside `region` when there is one.
    void drawFrom(const Node& root, const ScreenMetrics& metrics, size_t first,
                  const SDL_Rect* region);
    void drawLeaves(const Node& root);
    void drawLeaf(const Node& node, const Transform& t, float alpha);
    void drawShape(const Node& node, const Transform& t, float alpha);
    void drawImage(const Node& node, const Transform& t, float alpha);
    void drawText(const Node& node, const Transform& t, float alpha);
    // Draws the src part of a texture onto the local box (0, 0, w, h) under t.
    void drawTexture(SDL_Texture* texture, const SDL_Rect& src, int textureWidth, int textureHeight,
                     float w, float h, const Transform& t, SDL_Color color);
    // The software renderer's way: every copy 1:1, from a copy kept at its device size when it
    // is scaled or mirrored. False: no copy could be made for it.
    bool drawKeptCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                      int flip, SDL_Color color);
    void drawPolyline(const Node& node, const Transform& t, float alpha);
    void fillPolygon(const std::vector<Point>& pts, const std::vector<SDL_Color>& colors);
    void fillRect(const SDL_Rect& rect, SDL_Color color);
    bool fillRows(const std::vector<Point>& outline, const Node& node, const Transform& t,
                  float alpha);
    // The part of `to` that lands inside the clip on the straight surface, with that surface's
    // pixels there; false when nothing is drawn straight now (SDL draws it).
    bool straightLanding(const SDL_Rect& to, SDL_Rect& landing, SDL_Surface*& surface);
    // A copy 1:1 of `from` onto `to`, or a rectangle, blended straight into the surface. False:
    // SDL draws it.
    bool blendStraight(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                       SDL_Color color);
    bool fillStraight(const SDL_Rect& rect, SDL_Color color);
    void strokePolygon(const std::vector<Point>& outer, const std::vector<Point>& inner,
                       SDL_Color color);

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    FontLibrary& fonts_;
    ScreenMetrics metrics_;
    PictureDensity density_;
    bool software_ = false;  // SDL's software renderer
    std::function<SDL_Surface*()> straight_;
    // The clip of the pass (the visible area, within the region drawn): leaves wholly outside it
    // are skipped, such as a panel parked beyond the stage's edge.
    const SDL_Rect* cut_ = nullptr;
    size_t firstLeaf_ = 0, endLeaf_ = SIZE_MAX;  // the leaves a pass draws, in drawing order
    ScaledCopies copies_;  // before the textures they are made of: it outlives them
    TextureCache textures_;
    std::map<std::string, TextTexture> texts_;
};

}  // namespace numbolo
