// SPDX-License-Identifier: GPL-3.0-or-later
// Every fixed text the game shows, in German and English.
#pragma once

#include <string>
#include <string_view>

namespace numbolo {

struct Translation {
    std::string_view key, de, en;
};

// The text of a key in a language ("de" or "en"); an unknown key gives "".
std::string translate(std::string_view key, std::string_view lang);

}  // namespace numbolo
