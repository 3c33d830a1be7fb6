// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/render.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/draw/convex_rows.h"
#include "platform/draw/image_header.h"
#include "platform/draw/leaf_walk.h"
#include "platform/draw/picture_changes.h"
#include "platform/draw/picture_format.h"
#include "platform/draw/pixel_blend.h"

namespace numbolo {

namespace {
// Fills coloured triangles. A corner a hair off a pixel boundary (float noise, -0.0002) is put
// on it: SDL's software rasteriser would otherwise drop the shape's last pixel column or row,
// which shows as a black line where a shape reaches the window's edge.
void fillTriangles(SDL_Renderer* renderer, std::vector<SDL_Vertex>& v) {
    constexpr float noise = 1e-3f;
    for (SDL_Vertex& p : v) {
        for (float* c : {&p.position.x, &p.position.y})
            if (const float whole = std::round(*c); std::fabs(*c - whole) < noise) *c = whole;
    }
    // Opaque triangles are written straight into the target: blended, the software renderer
    // gives each one a scratch picture of its box and blends that.
    const bool opaque =
        std::all_of(v.begin(), v.end(), [](const SDL_Vertex& p) { return p.color.a == 255; });
    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, v.data(), int(v.size()), nullptr, 0);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Color toSdl(Color c, float alpha) {
    auto b = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Outline of a rectangle with rounded corners, inset by `inset` (negative: outset).
std::vector<Point> roundedOutline(float w, float h, float radius, float inset) {
    std::vector<Point> pts;
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    float r = std::max(0.f, std::min({radius - inset, (x1 - x0) / 2, (y1 - y0) / 2}));
    if (r <= 0.5f) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const int steps = 8;
    const Point centres[4] = {
        {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c) {
        const float start = float(M_PI) * (-0.5f + 0.5f * float(c));
        for (int i = 0; i <= steps; ++i) {
            const float a = start + float(M_PI) * 0.5f * float(i) / steps;
            pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    return pts;
}

std::vector<Point> ellipseOutline(float w, float h, float inset) {
    std::vector<Point> pts;
    const int steps = 48;
    const float rx = std::max(0.f, w / 2 - inset), ry = std::max(0.f, h / 2 - inset);
    for (int i = 0; i < steps; ++i) {
        const float a = 2 * float(M_PI) * float(i) / steps;
        pts.push_back({w / 2 + rx * std::cos(a), h / 2 + ry * std::sin(a)});
    }
    return pts;
}
// The rectangle lies a pixel or more inside the area, so that however the area's fractional
// edges are rounded when it is filled, the fill covers all of it.
bool wellInside(const SDL_Rect& r, const SDL_FRect& area) {
    return float(r.x) >= area.x + 1 && float(r.y) >= area.y + 1 &&
           float(r.x + r.w) <= area.x + area.w - 1 && float(r.y + r.h) <= area.y + area.h - 1;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path resources, FontLibrary& fonts)
    : renderer_(renderer),
      resources_(std::move(resources)),
      fonts_(fonts),
      copies_(renderer_),
      textures_(renderer_, resources_, [this](SDL_Texture* gone) { copies_.forget(gone); }) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void Renderer::forgetTexture(const std::filesystem::path& file) {
    textures_.forget(file);
}

void Renderer::prefetchPictures(const std::vector<std::string>& paths,
                                const ScreenMetrics& metrics) {
    textures_.prefetch(paths, densityAt(metrics));
}

void Renderer::loadPictures(const std::vector<std::string>& paths, const ScreenMetrics& metrics) {
    textures_.load(paths, densityAt(metrics));
}

// The software renderer keeps its pictures at the device size; a GPU scales them itself.
PictureDensity Renderer::densityAt(const ScreenMetrics& metrics) const {
    return {metrics.useHighDensity(), software_ ? metrics.scale : 0.f};
}

void Renderer::keepOnlyPictures(const std::vector<const Node*>& trees,
                                const std::set<std::string>& keptForGood) {
    textures_.keepOnly(trees, keptForGood);
}

Renderer::TextTexture* Renderer::textTexture(const TextStyle& style, Color color, int px) {
    std::string key = style.fontName + "|" + std::to_string(px) + "|" +
                      std::to_string(int(color.r * 255)) + "," +
                      std::to_string(int(color.g * 255)) + "," +
                      std::to_string(int(color.b * 255)) + "|" + style.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = true;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture t;
    TTF_Font* f = fonts_.font(style.fontName, px);
    if (f && !style.text.empty()) {
        SDL_Color c = toSdl(color, 1);
        c.a = 255;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, style.text.c_str(), c, 0)) {
            t.texture = SDL_CreateTexture(renderer_, s->format->format, pictureAccess(renderer_),
                                          s->w, s->h);
            if (t.texture && SDL_UpdateTexture(t.texture, nullptr, s->pixels, s->pitch) != 0) {
                SDL_DestroyTexture(t.texture);
                t.texture = nullptr;
            }
            t.width = s->w, t.height = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto& stored = texts_[key] = t;
    return stored.texture ? &stored : nullptr;
}

void Renderer::dropUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            if (it->second.texture) {
                copies_.forget(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void Renderer::draw(const Node& root, const ScreenMetrics& metrics, Color clear) {
    paint(root, metrics, clear, nullptr);
}

void Renderer::drawRegion(const Node& root, const ScreenMetrics& metrics, Color clear,
                          const SDL_Rect& region) {
    paint(root, metrics, clear, &region);
}

void Renderer::drawRegionUpTo(const Node& root, const ScreenMetrics& metrics, Color clear,
                              const SDL_Rect& region, size_t count) {
    endLeaf_ = count;
    paint(root, metrics, clear, &region);
    endLeaf_ = SIZE_MAX;
}

void Renderer::drawRegionFrom(const Node& root, const ScreenMetrics& metrics,
                              const SDL_Rect& region, size_t first) {
    drawFrom(root, metrics, first, &region);
}

// Kept copies are dropped, the least recently drawn first, once they outgrow a window's worth
// of pixels.
void Renderer::startPass(const ScreenMetrics& metrics) {
    metrics_ = metrics;
    const PictureDensity density = densityAt(metrics);
    // Full screen or a new window size: the pictures and copies made for the old size would
    // stay beside the new ones while their screen lasts. The pictures are decoded anew side by
    // side, not one by one as the pass meets them.
    if (density != density_) {
        copies_.clear();
        textures_.prefetch(textures_.keepOnlyDensity(density), density);
    }
    density_ = density;
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    copies_.startPass(4LL * w * h);
}

void Renderer::paint(const Node& root, const ScreenMetrics& metrics, Color clear,
                     const SDL_Rect* region) {
    startPass(metrics);
    // The visible area gets the clear colour; beyond it stays black.
    const float vx = metrics.offsetX + metrics.leftX * metrics.scale;
    const float vy = metrics.offsetY + metrics.topY * metrics.scale;
    SDL_FRect visible{vx, vy, (metrics.rightX - metrics.leftX) * metrics.scale,
                      (metrics.bottomY - metrics.topY) * metrics.scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (region) {
        SDL_RenderSetClipRect(renderer_, region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (clear.a <= 0 || !wellInside(*region, visible)) SDL_RenderFillRect(renderer_, region);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_Color c = toSdl(clear, 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    if (clear.a > 0) SDL_RenderFillRectF(renderer_, &visible);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const PixelRect pixels = metrics.visiblePixels();
    SDL_Rect clip{pixels.x, pixels.y, pixels.w, pixels.h};
    if (region && !SDL_IntersectRect(&clip, region, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &clip);
    cut_ = &clip;
    firstLeaf_ = 0;
    if (clip.w > 0 && clip.h > 0) drawLeaves(root);
    cut_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawLeavesFrom(const Node& root, const ScreenMetrics& metrics, size_t first) {
    drawFrom(root, metrics, first, nullptr);
}

void Renderer::drawFrom(const Node& root, const ScreenMetrics& metrics, size_t first,
                        const SDL_Rect* region) {
    startPass(metrics);
    const PixelRect pixels = metrics.visiblePixels();
    SDL_Rect clip{pixels.x, pixels.y, pixels.w, pixels.h};
    if (region && !SDL_IntersectRect(&clip, region, &clip)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, &clip);
    cut_ = &clip;
    firstLeaf_ = first;
    drawLeaves(root);
    firstLeaf_ = 0;
    cut_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawLeaves(const Node& root) {
    size_t leaf = 0;
    forEachLeaf(root, deviceTransform(metrics_), 1,
                [&](const Node& node, const Transform& t, float alpha) {
                    const size_t index = leaf++;
                    if (index < firstLeaf_ || index >= endLeaf_) return;
                    // Text is always drawn: the clip cuts it for free, and its texture stays in
                    // use.
                    if (cut_ && node.kind != NodeKind::Text) {
                        const SDL_Rect box = drawnBox(node, t);
                        if (!SDL_HasIntersection(&box, cut_)) return;
                    }
                    drawLeaf(node, t, alpha);
                });
    textures_.giveBackDecoded();
}

void Renderer::drawLeaf(const Node& node, const Transform& t, float alpha) {
    switch (node.kind) {
        case NodeKind::Group:
            break;
        case NodeKind::Rect:
        case NodeKind::Ellipse:
            drawShape(node, t, alpha);
            break;
        case NodeKind::Image:
            drawImage(node, t, alpha);
            break;
        case NodeKind::Text:
            drawText(node, t, alpha);
            break;
        case NodeKind::Polyline:
            drawPolyline(node, t, alpha);
            break;
    }
}

void Renderer::fillPolygon(const std::vector<Point>& pts, const std::vector<SDL_Color>& colors) {
    if (pts.size() < 3) return;
    std::vector<SDL_Vertex> v;
    Point centre{0, 0};
    SDL_Color cc{0, 0, 0, 0};
    float r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        centre.x += pts[i].x, centre.y += pts[i].y;
        r += colors[i].r, g += colors[i].g, b += colors[i].b, a += colors[i].a;
    }
    const float n = float(pts.size());
    centre.x /= n, centre.y /= n;
    cc = {Uint8(r / n), Uint8(g / n), Uint8(b / n), Uint8(a / n)};
    for (size_t i = 0; i < pts.size(); ++i) {
        const size_t j = (i + 1) % pts.size();
        v.push_back({{centre.x, centre.y}, cc, {0, 0}});
        v.push_back({{pts[i].x, pts[i].y}, colors[i], {0, 0}});
        v.push_back({{pts[j].x, pts[j].y}, colors[j], {0, 0}});
    }
    fillTriangles(renderer_, v);
}

void Renderer::fillRect(const SDL_Rect& r, SDL_Color color) {
    if (color.a < 255 && fillStraight(r, color)) return;
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A shape of one colour, or graded from top to bottom while upright, covers the pixels whose
// centres lie inside its outline: filled row by row, as rectangles of the rows that agree in
// span and colour. False: its colours change along rows (SDL's triangles draw it).
bool Renderer::fillRows(const std::vector<Point>& outline, const Node& node, const Transform& t,
                        float alpha) {
    const ShapeStyle& s = node.shape;
    const bool downwards = s.gradientDirection == 1 || s.gradientDirection == 2;
    if (s.gradientDirection != 0 && !(downwards && t.b == 0 && t.c == 0 && t.d != 0)) return false;
    const float h = node.height;
    const auto colourOf = [&](int y) {
        if (s.gradientDirection == 0 || h <= 0) return toSdl(s.fill, alpha);
        const float local = std::clamp((float(y) + 0.5f - t.ty) / t.d, 0.f, h);
        const float k = s.gradientDirection == 1 ? 1 - local / h : local / h;
        return toSdl(lerp(s.fill, s.fill2, k), alpha);
    };
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const int fromY = cut_ ? cut_->y : INT_MIN, toY = cut_ ? cut_->y + cut_->h : INT_MAX;
    const std::vector<PixelRow> rows = rowsInside(outline, fromY, toY);
    for (size_t i = 0; i < rows.size();) {
        const SDL_Color color = colourOf(rows[i].y);
        size_t j = i + 1;
        while (j < rows.size() && rows[j].y == rows[j - 1].y + 1 && rows[j].x0 == rows[i].x0 &&
               rows[j].x1 == rows[i].x1 && same(colourOf(rows[j].y), color))
            ++j;
        if (color.a > 0)
            fillRect({rows[i].x0, rows[i].y, rows[i].x1 - rows[i].x0, int(j - i)}, color);
        i = j;
    }
    return true;
}

void Renderer::strokePolygon(const std::vector<Point>& outer, const std::vector<Point>& inner,
                             SDL_Color color) {
    if (outer.size() != inner.size() || outer.size() < 2) return;
    std::vector<SDL_Vertex> v;
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        SDL_Vertex a{{outer[i].x, outer[i].y}, color, {0, 0}},
            b{{outer[j].x, outer[j].y}, color, {0, 0}};
        SDL_Vertex c{{inner[i].x, inner[i].y}, color, {0, 0}},
            d{{inner[j].x, inner[j].y}, color, {0, 0}};
        v.insert(v.end(), {a, b, c, b, d, c});
    }
    fillTriangles(renderer_, v);
}

void Renderer::drawShape(const Node& node, const Transform& t, float alpha) {
    const ShapeStyle& s = node.shape;
    const bool ellipse = node.kind == NodeKind::Ellipse;
    const float w = node.width, h = node.height;
    auto outline = [&](float inset) {
        return ellipse ? ellipseOutline(w, h, inset) : roundedOutline(w, h, s.cornerRadius, inset);
    };
    auto toDevice = [&](std::vector<Point> pts) {
        for (auto& p : pts) p = t.apply(p.x, p.y);
        return pts;
    };
    const auto local = outline(0);
    std::vector<SDL_Color> colors;
    for (auto& p : local) {
        float k = 0;
        switch (s.gradientDirection) {
            case 1:
                k = h > 0 ? 1 - p.y / h : 0;
                break;  // fill at the bottom, second at the top
            case 2:
                k = h > 0 ? p.y / h : 0;
                break;  // fill at the top, second at the bottom
            case 3:
                k = w > 0 ? 1 - p.x / w : 0;
                break;  // fill at the right, second at the left
            case 4:
                k = w > 0 ? p.x / w : 0;
                break;  // fill at the left, second at the right
            default:
                break;
        }
        colors.push_back(
            toSdl(s.gradientDirection == 0 ? s.fill : lerp(s.fill, s.fill2, k), alpha));
    }
    if (s.fill.a > 0 || (s.gradientDirection != 0 && s.fill2.a > 0)) {
        const std::vector<Point> device = toDevice(local);
        if (!fillRows(device, node, t, alpha)) fillPolygon(device, colors);
    }
    if (s.strokeWidth > 0 && s.stroke.a > 0)
        strokePolygon(toDevice(outline(-s.strokeWidth / 2)), toDevice(outline(s.strokeWidth / 2)),
                      toSdl(s.stroke, alpha));
}

void Renderer::drawImage(const Node& node, const Transform& t, float alpha) {
    if (node.imagePath.empty()) return;
    const TextureCache::Texture& tex = textures_.get(node.imagePath, density_);
    if (!tex.texture || tex.width <= 0 || tex.height <= 0) return;
    SDL_Rect src{0, 0, tex.width, tex.height};
    if (node.atlas && node.frame > 0) {
        const FrameRect* f = node.atlas->frame(node.frame);
        if (!f) return;
        // A sheet kept at the device size has a fractional density: a frame is the texels
        // between its rounded edges.
        auto at = [&](int v) { return int(std::lround(float(v) * tex.density)); };
        src = {at(f->x), at(f->y), at(f->x + f->width) - at(f->x), at(f->y + f->height) - at(f->y)};
    }
    // An image's fill colour tints it (white by default: no tint).
    drawTexture(tex.texture, src, tex.width, tex.height, node.width, node.height, t,
                toSdl(node.shape.fill, alpha));
}

// A copy handles every scale, mirror and rotation. Only a sheared quad needs SDL's triangle
// geometry, and never on the software renderer: its textured triangles overflow on big sheets
// (source row times triangle area in 32 bits) and draw garbage or crash, so there a shear is
// dropped and the quad drawn as the nearest rotated copy.
void Renderer::drawTexture(SDL_Texture* texture, const SDL_Rect& src, int textureWidth,
                           int textureHeight, float w, float h, const Transform& t,
                           SDL_Color color) {
    const float xLength = std::hypot(t.a, t.b), yLength = std::hypot(t.c, t.d);
    if (xLength <= 0 || yLength <= 0) return;
    const float shear = std::fabs(t.a * t.c + t.b * t.d) / (xLength * yLength);
    if (shear > 1e-3f && !software_) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const float u0 = float(src.x) / float(textureWidth),
                    v0 = float(src.y) / float(textureHeight);
        const float u1 = float(src.x + src.w) / float(textureWidth),
                    v1 = float(src.y + src.h) / float(textureHeight);
        const Point p0 = t.apply(0, 0), p1 = t.apply(w, 0), p2 = t.apply(w, h), p3 = t.apply(0, h);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Vertex v[4] = {{{p0.x, p0.y}, white, {u0, v0}},
                           {{p1.x, p1.y}, white, {u1, v0}},
                           {{p2.x, p2.y}, white, {u1, v1}},
                           {{p3.x, p3.y}, white, {u0, v1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
        return;
    }
    // The quad's own x axis gives the angle; a negative determinant means it is mirrored, which
    // a vertical flip expresses once the angle has turned the x axis into place.
    const Point centre = t.apply(w / 2, h / 2);
    const float dw = xLength * std::fabs(w), dh = yLength * std::fabs(h);
    const SDL_FRect dst{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    const bool mirrored = (t.a * t.d - t.b * t.c) < 0;
    const bool axisAligned = std::fabs(t.b) < 1e-4f * xLength && std::fabs(t.c) < 1e-4f * yLength;
    // Mirrors stay flips, so an unrotated image never goes through the rotation path.
    const int flip = axisAligned
                         ? (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d < 0 ? SDL_FLIP_VERTICAL : 0)
                         : (mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    const double angle = axisAligned ? 0.0 : std::atan2(double(t.b), double(t.a)) * 180.0 / M_PI;
    if (software_ && drawKeptCopy(texture, src, dst, angle, flip, color)) return;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (axisAligned) {
        if (flip == 0)
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

// The copy covers the whole device pixels between the rounded edges of dst. Unrotated, it lands
// 1:1 on them; rotated, SDL turns it as a whole and blends the turned picture 1:1. Either way a
// clip rectangle only cuts what lands, and never changes what is sampled. A copy larger than a
// few windows (a picture zoomed far past the edges) is not kept: SDL scales that one itself.
bool Renderer::drawKeptCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                            double angle, int flip, SDL_Color color) {
    const long x0 = std::lround(dst.x), y0 = std::lround(dst.y);
    SDL_Rect to{int(x0), int(y0), int(std::lround(dst.x + dst.w) - x0),
                int(std::lround(dst.y + dst.h) - y0)};
    // A pixel more or less than the source is rounding, not scaling: it is drawn 1:1.
    if (std::abs(to.w - src.w) <= 1 && std::abs(to.h - src.h) <= 1) to.w = src.w, to.h = src.h;
    if (to.w <= 0 || to.h <= 0) return true;
    int targetWidth = 1, targetHeight = 1;
    SDL_GetRendererOutputSize(renderer_, &targetWidth, &targetHeight);
    if ((long long)to.w * to.h > 4LL * targetWidth * targetHeight) return false;
    SDL_Texture* drawn = texture;
    SDL_Rect from = src;
    if (flip != 0 || angle != 0 || to.w != src.w || to.h != src.h) {
        drawn = copies_.copyOf(texture, src, to.w, to.h, SDL_RendererFlip(flip));
        if (!drawn) return false;
        from = {0, 0, to.w, to.h};
    }
    SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn, color.a);
    // A picture with no alpha, drawn whole, is copied; faded, it is weighed as one.
    Uint32 format = 0;
    SDL_QueryTexture(drawn, &format, nullptr, nullptr, nullptr);
    SDL_SetTextureBlendMode(
        drawn, isOpaqueLayout(format) && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0 && blendStraight(drawn, from, to, color)) return true;
    if (angle == 0)
        SDL_RenderCopy(renderer_, drawn, &from, &to);
    else
        SDL_RenderCopyEx(renderer_, drawn, &from, &to, angle, nullptr, SDL_FLIP_NONE);
    return true;
}

bool Renderer::straightLanding(const SDL_Rect& to, SDL_Rect& landing, SDL_Surface*& surface) {
    if (!straight_ || SDL_GetRenderTarget(renderer_)) return false;
    surface = straight_();
    if (!surface || SDL_MUSTLOCK(surface)) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect set{};
        SDL_RenderGetClipRect(renderer_, &set);
        if (!SDL_IntersectRect(&clip, &set, &clip)) clip = {0, 0, 0, 0};
    }
    if (!SDL_IntersectRect(&to, &clip, &landing)) landing = {to.x, to.y, 0, 0};
    // What SDL queued lands first.
    SDL_RenderFlush(renderer_);
    return true;
}

bool Renderer::blendStraight(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                             SDL_Color color) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // SDL cuts a source reaching past the texture and scales what is left onto `to`.
    if (from.x < 0 || from.y < 0 || from.x + from.w > width || from.y + from.h > height ||
        from.w != to.w || from.h != to.h)
        return false;
    SDL_Rect landing{};
    SDL_Surface* surface = nullptr;
    if (!straightLanding(to, landing, surface)) return false;
    if (landing.w <= 0 || landing.h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool drawn = blendPicture(
        pixelRowsAt(pixels, pitch, format, from.x + landing.x - to.x, from.y + landing.y - to.y),
        pixelRowsAt(surface->pixels, surface->pitch, surface->format->format, landing.x, landing.y),
        landing.w, landing.h, color);
    SDL_UnlockTexture(texture);
    return drawn;
}

bool Renderer::fillStraight(const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect landing{};
    SDL_Surface* surface = nullptr;
    if (!straightLanding(rect, landing, surface)) return false;
    if (landing.w <= 0 || landing.h <= 0) return true;
    return blendFill(
        pixelRowsAt(surface->pixels, surface->pitch, surface->format->format, landing.x, landing.y),
        landing.w, landing.h, color);
}

void Renderer::drawText(const Node& node, const Transform& t, float alpha) {
    // Rendered at the device scale so that text stays sharp.
    const float deviceScale = std::hypot(t.a, t.b);
    const int px = std::max(1, int(std::lround(node.text.fontSize * std::max(deviceScale, 0.01f))));
    auto quad = [&](TextTexture* tt, float dx, float dy, float a) {
        if (!tt) return;
        const float k = node.text.fontSize > 0 ? float(px) / node.text.fontSize : 1;
        const float w = float(tt->width) / k, h = float(tt->height) / k;
        // Centre the rendered text inside the node's measured box.
        const float ox = (node.width - w) / 2 + dx, oy = (node.height - h) / 2 + dy;
        const SDL_Color c{255, 255, 255, Uint8(std::clamp(a, 0.f, 1.f) * 255)};
        drawTexture(tt->texture, {0, 0, tt->width, tt->height}, tt->width, tt->height, w, h,
                    Transform::translate(ox, oy).then(t), c);
    };
    const TextStyle& s = node.text;
    if (s.embossed) {
        quad(textTexture(s, s.highlight, px), 1, 1, alpha * s.highlight.a);
        quad(textTexture(s, s.shadow, px), -1, -1, alpha * s.shadow.a);
    }
    quad(textTexture(s, s.color, px), 0, 0, alpha * s.color.a);
}

void Renderer::drawPolyline(const Node& node, const Transform& t, float alpha) {
    const auto& pts = node.points;
    const float half = std::max(0.5f, node.shape.strokeWidth / 2);
    const SDL_Color c = toSdl(node.shape.stroke, alpha);
    std::vector<SDL_Vertex> v;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        const float len = std::hypot(dx, dy);
        if (len <= 0) continue;
        const float nx = -dy / len * half, ny = dx / len * half;
        const Point a = t.apply(pts[i].x + nx, pts[i].y + ny),
                    b = t.apply(pts[i + 1].x + nx, pts[i + 1].y + ny);
        const Point cc = t.apply(pts[i].x - nx, pts[i].y - ny),
                    d = t.apply(pts[i + 1].x - nx, pts[i + 1].y - ny);
        SDL_Vertex va{{a.x, a.y}, c, {0, 0}}, vb{{b.x, b.y}, c, {0, 0}},
            vc{{cc.x, cc.y}, c, {0, 0}}, vd{{d.x, d.y}, c, {0, 0}};
        v.insert(v.end(), {va, vb, vc, vb, vd, vc});
    }
    if (!v.empty()) fillTriangles(renderer_, v);
}

}  // namespace numbolo
