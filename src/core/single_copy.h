// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's guard against a second copy of the game on the same save: two copies would each
// write their own tree, and the last writer would undo the other's progress.
#pragma once

#include <filesystem>
#include <string>

#include "platform/app.h"
#include "platform/storage/data_folder_lock.h"

namespace numbolo {

// Takes the data folder for this run (filling in options.documents when it is empty, so the app
// uses the same folder). When another copy owns it, says so on stderr and in a message box in
// the player's language before it returns; the caller then ends without writing anything.
DataFolderLock ownDataFolder(AppOptions& options);

// The language of the message: the stored language of the last player, else the device's, by
// the language rule ("de" or "en"). Reads the save; writes nothing.
std::string alreadyRunningLanguage(const std::filesystem::path& documents,
                                   const std::string& deviceLanguage);

}  // namespace numbolo
