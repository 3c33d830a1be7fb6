// SPDX-License-Identifier: GPL-3.0-or-later
// Before the window opens: is the folder of shipped files usable at all? A game without its
// files would show a black window with nothing to tap, so start-up refuses instead and says why.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace numbolo {

// What the resource folder lacks: one line for each missing folder, for each file that its
// manifest lists and that is missing or of another size (see damagedFiles), and for each of the
// named levels that is missing, unreadable or not a level file. Empty when the folder is usable.
std::vector<std::string> missingResources(const std::filesystem::path& folder,
                                          const std::vector<std::string>& levels);

// Says on stderr and in a message box why the game cannot start; returns the exit code.
int refuseStart(const std::vector<std::string>& problems);

}  // namespace numbolo
