// SPDX-License-Identifier: GPL-3.0-or-later
// The one pseudo-random source of the app.
#pragma once

#include <cstdint>
#include <random>

namespace numbolo {

class RandomSource {
  public:
    void seedRandom(uint64_t seed) { engine_.seed(seed); }
    // Uniform integer from lo to hi, both included (hi < lo gives lo).
    int randomInt(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }

  private:
    std::mt19937_64 engine_{1};
};

}  // namespace numbolo
