// SPDX-License-Identifier: GPL-3.0-or-later
// The blends of pixel_blend.h four pixels at a time, with SSE2.
#pragma once

#include <cstdint>

namespace numbolo::sse2 {

bool available();  // built for a processor that has it
// `mod` and `weighed` in the pixels' byte order: b, g, r, a.
void blend(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int w, int h,
           const uint32_t* mod, bool targetAlpha);
void fill(uint32_t* d, int dPitch, int w, int h, const uint32_t* weighed, uint32_t rest,
          bool targetAlpha);

}  // namespace numbolo::sse2
