// SPDX-License-Identifier: GPL-3.0-or-later
// Median, 99th percentile and worst of a set of timings, for the benchmarks' tables.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace numbolo::bench {

struct Spread {
    double median = 0, p99 = 0, worst = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        const size_t i = size_t(std::ceil(q * double(values.size()))) - 1;
        return values[std::min(i, values.size() - 1)];
    };
    return {at(0.5), at(0.99), values.back()};
}

}  // namespace numbolo::bench
