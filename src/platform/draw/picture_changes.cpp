// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/picture_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/leaf_walk.h"

namespace numbolo {

namespace {
// A multiply-and-fold hash over the bytes of each value, eight at a time: every leaf's look is
// taken every frame, text and file names included.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (; n >= 8; c += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, c, 8);
            word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, c, n);
        word(tail ^ (uint64_t(n) << 56));
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

uint64_t lookOf(const Node& n, const Transform& t, float alpha) {
    Fingerprint f;
    f.add(int(n.kind));
    f.add(t.a), f.add(t.b), f.add(t.c), f.add(t.d), f.add(t.tx), f.add(t.ty);
    f.add(alpha), f.add(n.width), f.add(n.height);
    switch (n.kind) {
        case NodeKind::Rect:
        case NodeKind::Ellipse:
        case NodeKind::Polyline: {
            const ShapeStyle& s = n.shape;
            f.add(s.fill), f.add(s.fill2), f.add(s.gradientDirection), f.add(s.stroke);
            f.add(s.strokeWidth), f.add(s.cornerRadius);
            for (const Point& p : n.points) f.add(p.x), f.add(p.y);
            break;
        }
        case NodeKind::Image:
            f.add(n.shape.fill), f.add(n.imagePath), f.add(n.atlas.get()), f.add(n.frame);
            break;
        case NodeKind::Text: {
            const TextStyle& s = n.text;
            f.add(s.text), f.add(s.fontName), f.add(s.fontSize), f.add(s.color);
            f.add(s.embossed), f.add(s.highlight), f.add(s.shadow), f.add(s.align);
            break;
        }
        case NodeKind::Group:
            break;
    }
    return f.h;
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

long long area(const SDL_Rect& r) {
    return (long long)r.w * r.h;
}

// A device coordinate as a whole pixel, kept so far inside int's range that box edges, widths
// and the sums of two never overflow, whatever a node's numbers are (NaN counts as 0).
int devicePixel(float v) {
    constexpr float kFar = 1 << 28;
    return std::isnan(v) ? 0 : int(std::clamp(v, -kFar, kFar));
}
}  // namespace

Transform deviceTransform(const ScreenMetrics& m) {
    return Transform::scale(m.scale, m.scale).then(Transform::translate(m.offsetX, m.offsetY));
}

SDL_Rect drawnBox(const Node& node, const Transform& t) {
    Bounds local = node.localBounds();
    if (local.empty()) return {0, 0, 0, 0};
    float grow = 0;  // content units
    if (node.kind == NodeKind::Text)
        grow = 0.3f * node.text.fontSize + 2;  // rendered glyphs can pass the measured box
    else if (node.kind == NodeKind::Polyline)
        grow = std::max(0.5f, node.shape.strokeWidth / 2);
    else if (node.shape.strokeWidth > 0)
        grow = node.shape.strokeWidth / 2;
    Bounds device;
    for (float x : {local.xMin - grow, local.xMax + grow})
        for (float y : {local.yMin - grow, local.yMax + grow}) {
            const Point p = t.apply(x, y);
            device.add(p.x, p.y);
        }
    // None of the corners was a number.
    if (device.empty()) return {0, 0, 0, 0};
    const int margin = 2;  // device pixels
    const int x0 = devicePixel(std::floor(device.xMin)) - margin,
              y0 = devicePixel(std::floor(device.yMin)) - margin;
    const int x1 = devicePixel(std::ceil(device.xMax)) + margin,
              y1 = devicePixel(std::ceil(device.yMax)) + margin;
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<SDL_Rect> PictureChanges::take(const Node& root, const ScreenMetrics& metrics,
                                           Color clear, int width, int height) {
    seen_.clear();
    // The renderer's own walk: the same leaves, counted alike.
    forEachLeaf(root, deviceTransform(metrics), 1,
                [&](const Node& node, const Transform& t, float alpha) {
                    const uint64_t look = lookOf(node, t, alpha);
                    // The box follows from what the look holds: a leaf drawn at the same place
                    // in the order with the same look covers the same box as then.
                    const size_t at = seen_.size();
                    const bool asBefore =
                        at < drawn_.size() && drawn_[at].node == &node && drawn_[at].look == look;
                    seen_.push_back({&node, look, asBefore ? drawn_[at].box : drawnBox(node, t)});
                });
    Fingerprint scene;
    scene.add(metrics.scale), scene.add(metrics.offsetX), scene.add(metrics.offsetY);
    scene.add(metrics.leftX), scene.add(metrics.topY), scene.add(metrics.rightX);
    scene.add(metrics.bottomY), scene.add(clear), scene.add(width), scene.add(height);
    const SDL_Rect all{0, 0, width, height};
    if (scene.h != sceneLook_) whole_ = true;
    sceneLook_ = scene.h;

    std::vector<SDL_Rect> changed;
    steady_ = 0, before_ = drawn_.size();
    if (!whole_)
        while (steady_ < drawn_.size() && steady_ < seen_.size() &&
               drawn_[steady_].node == seen_[steady_].node &&
               drawn_[steady_].look == seen_[steady_].look)
            ++steady_;
    const bool sameLeaves =
        !whole_ && drawn_.size() == seen_.size() &&
        std::equal(drawn_.begin(), drawn_.end(), seen_.begin(),
                   [](const Leaf& a, const Leaf& b) { return a.node == b.node; });
    if (sameLeaves) {
        // The same leaves in the same order (most frames): a leaf changed where its look did.
        for (size_t i = steady_; i < seen_.size(); ++i)
            if (drawn_[i].look != seen_[i].look) {
                changed.push_back(drawn_[i].box);
                changed.push_back(seen_[i].box);
            }
    } else if (!whole_) {
        // A leaf changed where its look or place differs, where it came or went, and where it
        // moved in the drawing order against the leaves drawn both times.
        std::unordered_map<const Node*, size_t> before;
        before.reserve(drawn_.size());
        for (size_t i = 0; i < drawn_.size(); ++i) before.emplace(drawn_[i].node, i);
        std::vector<char> kept(drawn_.size(), 0);
        // Reordered: drawn before a leaf that was drawn above it; their overlap lies in its box.
        size_t highest = 0;
        for (const Leaf& now : seen_) {
            auto it = before.find(now.node);
            if (it == before.end()) {
                changed.push_back(now.box);
                continue;
            }
            const Leaf& was = drawn_[it->second];
            kept[it->second] = 1;
            const bool reordered = it->second < highest;
            highest = std::max(highest, it->second);
            if (was.look != now.look || reordered) {
                changed.push_back(was.box);
                changed.push_back(now.box);
            }
        }
        for (size_t i = 0; i < drawn_.size(); ++i)
            if (!kept[i]) changed.push_back(drawn_[i].box);
    }
    if (!whole_) {
        for (SDL_Rect& r : changed)
            if (!SDL_IntersectRect(&r, &all, &r)) r = {0, 0, 0, 0};
        changed.erase(std::remove_if(changed.begin(), changed.end(),
                                     [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                      changed.end());
        changed = mergeRegions(std::move(changed));
    } else {
        changed.push_back(all);
    }
    whole_ = false;
    std::swap(drawn_, seen_);
    return changed;
}

std::vector<SDL_Rect> mergeRegions(std::vector<SDL_Rect> rects) {
    constexpr size_t kMost = 8;
    constexpr long long kSlack = 64 * 64;  // drawing a little more beats another tree walk
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect u = unite(rects[i], rects[j]);
                if (meets(rects[i], rects[j]) ||
                    area(u) <= area(rects[i]) + area(rects[j]) + kSlack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                }
            }
    }
    if (rects.size() > kMost) {
        SDL_Rect u = rects[0];
        for (const SDL_Rect& r : rects) u = unite(u, r);
        rects.assign(1, u);
    }
    return rects;
}

}  // namespace numbolo
