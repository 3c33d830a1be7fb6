// SPDX-License-Identifier: GPL-3.0-or-later
// Names and labels made of a text and a number: "n7", "p10", "+3".
#pragma once

#include <string>
#include <string_view>

namespace numbolo {

// The text followed by the number's digits. Appended rather than written "n" + to_string(k):
// GCC 12 inlines that form into a copy it wrongly reports as overlapping (-Wrestrict).
inline std::string numbered(std::string_view text, int n) {
    std::string name(text);
    name += std::to_string(n);
    return name;
}

}  // namespace numbolo
