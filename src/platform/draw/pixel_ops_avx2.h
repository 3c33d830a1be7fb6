// SPDX-License-Identifier: GPL-3.0-or-later
// The blends of pixel_blend.h eight pixels at a time, on processors that have AVX2.
#pragma once

#include <cstdint>

namespace numbolo::avx2 {

bool available();  // this processor runs them
// `mod` and `weighed` in the pixels' byte order: b, g, r, a.
void blend(const uint32_t* s, int sPitch, uint32_t* d, int dPitch, int w, int h,
           const uint32_t* mod, bool targetAlpha);
void fill(uint32_t* d, int dPitch, int w, int h, const uint32_t* weighed, uint32_t rest,
          bool targetAlpha);

}  // namespace numbolo::avx2
