// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/storage/folders.h"

#include <SDL.h>

#include <cstdlib>

namespace numbolo {

std::vector<std::filesystem::path> AppFolders::resourceCandidates(
    const std::filesystem::path& programDir, const std::filesystem::path& installedDir) {
    std::vector<std::filesystem::path> candidates;
    auto add = [&](const std::filesystem::path& p) {
        // Normalising works on the text alone, so "/usr/bin/../share/numbolo" becomes
        // "/usr/share/numbolo" and is listed once when the installed folder is the same.
        const std::filesystem::path normal = p.lexically_normal();
        for (const auto& c : candidates)
            if (c == normal) return;
        candidates.push_back(normal);
    };
    // An empty program folder would turn "res" into a path relative to the working directory.
    if (!programDir.empty()) {
        add(programDir / "res");
        add(programDir / ".." / "share" / "numbolo");
    }
    if (!installedDir.empty()) add(installedDir);
    return candidates;
}

std::filesystem::path AppFolders::findResources(
    const std::vector<std::filesystem::path>& candidates) {
    std::error_code ec;
    // The error_code form makes a missing or unreachable candidate a plain no, and the search goes
    // on.
    for (const auto& c : candidates)
        if (std::filesystem::is_directory(c / "scenes", ec)) return c;
    return {};
}

std::vector<std::filesystem::path> AppFolders::resourceCandidates() {
    std::filesystem::path programDir;
    // SDL may return null here; then only the installed folder is a candidate. The path copies the
    // string, which must go back through SDL_free.
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    return resourceCandidates(programDir, NUMBOLO_INSTALLED_DATA_DIR);
}

std::filesystem::path AppFolders::documentsFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
    if (const char* dir = getenv("NUMBOLO_DATA_DIR"); dir && *dir) return dir;
    const char* dataHome = getenv("XDG_DATA_HOME");
    // Unset or absolute values are left to SDL, which handles both; only an empty or relative one
    // needs the path built here.
    if (!dataHome || dataHome[0] == '/') return {};
    const char* home = getenv("HOME");
    // Without an absolute HOME no dependable folder can be built, so the choice also falls to SDL.
    if (!home || home[0] != '/') return {};
    return std::filesystem::path(home) / ".local" / "share" / "numbolo" / "numbolo";
}

std::filesystem::path AppFolders::findDocuments() {
    const std::filesystem::path own =
        documentsFromEnvironment([](const char* name) { return std::getenv(name); });
    if (!own.empty()) return own;
    // SDL_GetPrefPath also creates the folder it names; the working directory is the last resort
    // when it fails.
    if (char* pref = SDL_GetPrefPath("numbolo", "numbolo")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path();
}

}  // namespace numbolo
