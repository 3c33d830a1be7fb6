// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/single_copy.h"

#include <SDL.h>

#include <iostream>

#include "core/mydata.h"
#include "core/progress.h"
#include "platform/device.h"
#include "platform/storage/regular_file.h"

namespace numbolo {

// Claims the data folder at start-up and, when another copy holds it, tells the player so in a
// suitable language. The save is read only after the claim has failed, and into a temporary tree,
// so the running copy's file is left as it is. The caller learns the outcome from the returned
// lock.
std::string alreadyRunningLanguage(const std::filesystem::path& documents,
                                   const std::string& deviceLanguage) {
    std::string bytes;
    if (readRegularFile(documents / "progress.json", DataStore::kMaxFileBytes, bytes) ==
        ReadOutcome::whole) {
        // With exceptions off, broken JSON yields a discarded value, which is no object and so
        // falls through to the device's language.
        const nlohmann::json stored = nlohmann::json::parse(bytes, nullptr, false);
        ProgressRoot root;  // unbound: nothing is written
        if (stored.is_object()) {
            fromJson(stored, root);
            // The player lookup clamps its index, and a player who has set no language also falls
            // through.
            const auto& language = root.player(root.app_info.last_player).language.get();
            if (language) return MyData::languageRule(*language);
        }
    }
    return MyData::languageRule(deviceLanguage);
}

DataFolderLock ownDataFolder(AppOptions& options) {
    // The folder is settled before the lock is taken, so lock and app agree on it.
    if (options.documents.empty()) options.documents = AppFolders::findDocuments();
    DataFolderLock lock = DataFolderLock::take(options.documents);
    if (!lock.heldByAnother()) return lock;
    std::cerr << "Numbolo is already running on " << options.documents.string()
              << "; this copy ends.\n";
    const std::string device =
        options.deviceLanguage.empty() ? DeviceInfo::detect().language : options.deviceLanguage;
    const bool german = alreadyRunningLanguage(options.documents, device) == "de";
    const char* text = german ? "Numbolo läuft schon in einem anderen Fenster."
                              : "Numbolo is already running in another window.";
    // Without a display this fails quietly; stderr has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Numbolo", text, nullptr);
    return lock;
}

}  // namespace numbolo
