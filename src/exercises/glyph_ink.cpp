// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/glyph_ink.h"

#include <cmath>

namespace numbolo {

namespace {

// Side bearings of the shipped face (Comic Neue Bold), in thousandths of the font size, for
// the glyphs that equations show; a glyph not listed counts as ink to its box's edges. The
// table is checked against the font by the tests.
struct Bearings {
    char glyph;
    int left, right;
};
constexpr Bearings kBearings[] = {
    {'0', 47, 47}, {'1', 56, 40}, {'2', 46, 40}, {'3', 25, 53}, {'4', 31, 32},
    {'5', 47, 50}, {'6', 50, 47}, {'7', 17, 10}, {'8', 40, 50}, {'9', 47, 50},
    {'+', 45, 45}, {'-', 45, 45}, {'=', 55, 55}, {'?', 20, 65},
};

const Bearings* bearingsOf(char c) {
    for (const Bearings& b : kBearings)
        if (b.glyph == c) return &b;
    return nullptr;
}

}  // namespace

InkMargins inkMargins(const TextStyle& style) {
    const std::string& t = style.text;
    if (t.empty()) return {};
    const Bearings* first = bearingsOf(t.front());
    const Bearings* last = bearingsOf(t.back());
    const float k = style.fontSize / 1000.f;
    return {first ? float(first->left) * k : 0.f, last ? float(last->right) * k : 0.f};
}

InkExtent inkExtent(const Node& node) {
    const float w = node.width * std::fabs(node.xScale);
    if (node.kind != NodeKind::Text && node.rotation != 0) {
        // A turned leaf (an arrow): the width of its turned box, about its centre.
        const float a = node.rotation * float(M_PI) / 180;
        const float h = node.height * std::fabs(node.yScale);
        const float half = (w * std::fabs(std::cos(a)) + h * std::fabs(std::sin(a))) / 2;
        return {-half, half};
    }
    InkExtent e{-node.anchorX * w, (1 - node.anchorX) * w};
    if (node.kind == NodeKind::Text && !node.text.text.empty()) {
        const InkMargins m = inkMargins(node.text);
        e.left += m.left * std::fabs(node.xScale);
        e.right -= m.right * std::fabs(node.xScale);
        if (e.right < e.left) e.left = e.right = (e.left + e.right) / 2;
    }
    return e;
}

float inkCentreX(const Node& node) {
    const InkExtent e = inkExtent(node);
    return node.x + (e.left + e.right) / 2;
}

}  // namespace numbolo
