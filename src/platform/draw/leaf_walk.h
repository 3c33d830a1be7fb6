// SPDX-License-Identifier: GPL-3.0-or-later
// The one walk over the display list that drawing and the change tracker share, so that both
// meet the same leaves in the same order: the visible ones, not destroyed and not faded out,
// each under its device transform and its alpha.
#pragma once

#include <algorithm>

#include "platform/stage/display.h"

namespace numbolo {

template <class Visit>
void forEachLeaf(const Node& node, const Transform& parent, float parentAlpha, Visit&& visit) {
    if (!node.isVisible || node.destroyed) return;
    const float alpha = parentAlpha * std::clamp(node.alpha, 0.f, 1.f);
    if (alpha <= 0.001f) return;
    const Transform t = node.localTransform().then(parent);
    if (node.kind != NodeKind::Group) {
        visit(node, t, alpha);
        return;
    }
    for (const auto& child : node.children()) forEachLeaf(*child, t, alpha, visit);
}

}  // namespace numbolo
