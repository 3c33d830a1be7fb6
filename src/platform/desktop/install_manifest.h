// SPDX-License-Identifier: GPL-3.0-or-later
// The install's own list of its shipped files ("manifest.txt" in the resource folder, made by the
// build: one "size<TAB>relative path" line per file). Checked at start by stat alone, so that a
// damaged install (a file missing, emptied or cut short) refuses to start and says which files,
// instead of showing blank screens.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace numbolo {

inline constexpr const char* kManifestName = "manifest.txt";
// More lines than this name the first ones and count the rest.
inline constexpr std::size_t kDamagedFilesNamed = 20;

// One line for each listed file that is missing, not a regular file, empty or of another size
// than listed; one line when the list itself is missing or damaged. Empty for a whole install.
std::vector<std::string> damagedFiles(const std::filesystem::path& resources);

}  // namespace numbolo
