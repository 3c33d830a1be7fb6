// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/files.h"

#include <fstream>
#include <sstream>

namespace numbolo {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json readJson(const std::filesystem::path& file) {
    // With exceptions off, bad text gives a discarded value, and an unreadable file, arriving here
    // as empty text, ends the same way.
    return nlohmann::json::parse(readFile(file), nullptr, false);
}

}  // namespace numbolo
