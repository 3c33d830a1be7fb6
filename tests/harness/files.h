// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files that the game and the build write.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace numbolo {

// A file's whole content as bytes, or "" when it cannot be read.
std::string readFile(const std::filesystem::path& file);
// A file read as JSON; a discarded value (is_discarded()) when it cannot be read or parsed.
nlohmann::json readJson(const std::filesystem::path& file);

}  // namespace numbolo
