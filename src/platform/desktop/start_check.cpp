// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/start_check.h"

#include <SDL.h>

#include <iostream>

#include "platform/desktop/install_manifest.h"
#include "platform/device.h"
#include "platform/levels/level_file.h"

namespace numbolo {

// Tells whether the game can start with a given resource folder. missingResources collects the
// problems as readable lines, and refuseStart prints such a list and shows it in a box. Only a
// missing folder ends the checks early; after that the tests run on, so one start names the
// problems together.
std::vector<std::string> missingResources(const std::filesystem::path& folder,
                                          const std::vector<std::string>& levels) {
    // The overloads taking an error code do not throw: a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return {"no folder of game files (scenes, images, sounds, fonts) was found" +
                (folder.empty() ? std::string() : ": " + folder.string())};
    std::vector<std::string> problems;
    for (const char* part : {"scenes", "images", "sounds", "fonts"})
        if (!std::filesystem::is_directory(folder / part, ec))
            problems.push_back("the folder " + (folder / part).string() + " is missing");
    for (std::string& damaged : damagedFiles(folder)) problems.push_back(std::move(damaged));
    for (const std::string& level : levels) {
        const std::filesystem::path file = folder / "scenes" / (level + ".json");
        if (!std::filesystem::is_regular_file(file, ec)) {
            problems.push_back("the level file " + file.string() + " is missing");
            // A missing level is reported once, not as damaged too.
            continue;
        }
        const std::optional<LevelFile> parsed = readLevelFile(file);
        // A file that parses but holds no layers counts as damaged as well.
        if (!parsed || parsed->layers.empty())
            problems.push_back("the level file " + file.string() + " is damaged");
    }
    return problems;
}

int refuseStart(const std::vector<std::string>& problems) {
    // Said before any player's language is known: in the desktop's.
    const bool german = DeviceInfo::detect().language == "de";
    // The text is UTF-8, which SDL expects for the title and message of a box.
    std::string text = german ? "Numbolo kann nicht starten: seine Dateien sind unvollständig.\n"
                              : "Numbolo cannot start: its files are incomplete.\n";
    for (const auto& p : problems) text += "- " + p + "\n";
    text += german ? "Bitte installiere das Spiel neu." : "Please install the game again.";
    std::cerr << text << "\n";
    // Without a display this fails quietly; stderr has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Numbolo", text.c_str(), nullptr);
    // Nonzero, so that a calling shell sees a failed start.
    return 1;
}

}  // namespace numbolo
