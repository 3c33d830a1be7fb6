// SPDX-License-Identifier: GPL-3.0-or-later
// The shared feedback of a touched button: both scales rise by 1.2 (to 2.2 times) and come
// back in 800 ms. Touched again while it pulses, the button pulses anew from where it stands
// and still comes back to its own size (the tweener hands the scales to the newer pulse).
#pragma once

#include <functional>

#include "platform/app.h"

namespace numbolo {

inline constexpr int kButtonPulseMs = 800;

inline TweenId pulseButton(App& app, const NodePtr& node, std::function<void()> onEnd = {}) {
    return app.animateTo(node, TweenParams{.duration = kButtonPulseMs,
                                           .relative = true,
                                           .xScale = 1.2f,
                                           .yScale = 1.2f,
                                           .easing = Easing::ThereAndBack,
                                           .onComplete = std::move(onEnd)});
}

}  // namespace numbolo
