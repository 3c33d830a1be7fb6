// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the loop's clock into fixed logic steps of 1/60 s, so the game plays at the same speed
// whatever the frame rate. Step k (from 0) is due once the clock has passed k + 1 steps; a
// frame runs the steps that fell due since the last one, at most a few, and after a stall or a
// pause the missed time is dropped instead of replayed, so nothing jumps.
#pragma once

#include <algorithm>
#include <cmath>

namespace numbolo {

class FixedStep {
  public:
    static constexpr double stepMs = 1000.0 / 60.0;
    static constexpr long long maxStepsPerFrame = 4;

    // How many steps to run now; they count as run.
    int take(double clockMs) {
        long long due = dueBy(clockMs) - done_;
        if (due > maxStepsPerFrame) {
            dropped_ += due - maxStepsPerFrame;
            due = maxStepsPerFrame;
        }
        due = std::max(0LL, due);
        done_ += due;
        return int(due);
    }
    // Forgets the time up to clockMs (a pause): it is not played back.
    void skipTo(double clockMs) { dropped_ += std::max(0LL, dueBy(clockMs) - done_); }

  private:
    long long dueBy(double clockMs) const {
        // The small margin keeps a step from slipping a frame on rounding (144 Hz frames).
        return (long long)std::floor(clockMs / stepMs + 1e-6) - dropped_;
    }
    long long done_ = 0, dropped_ = 0;
};

// The least time from one frame of the loop to the next. Without vsync, frames beyond the logic
// rate would only repeat the picture. With it, a cap a little above the display's rate catches
// a vsync that does not wait (the software renderer reports one); `presentWaits` is false where
// the picture is shown without a present that could wait (a window surface shown by regions).
inline double frameCapMs(bool vsync, bool presentWaits, int refreshHz) {
    return vsync && presentWaits && refreshHz > 0 ? 1000.0 / (1.25 * refreshHz) : FixedStep::stepMs;
}

}  // namespace numbolo
