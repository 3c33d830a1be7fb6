/*
 * Finds the two folders AppFolders holds, each by trying one source after another and taking the
 * first that works.
 */
#include "platform/folders.h"

#include <SDL.h>

#include <cstdlib>

namespace numbolo {

std::filesystem::path AppFolders::findResources() {
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        // The path copies SDL's string, so it can be freed before either return.
        std::filesystem::path beside = std::filesystem::path(base) / "res";
        SDL_free(base);
        if (std::filesystem::is_directory(beside / "scenes", ec)) return beside;
    }
    return NUMBOLO_INSTALLED_DATA_DIR;
}

std::filesystem::path AppFolders::findDocuments() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("NUMBOLO_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("numbolo", "numbolo")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path();
}

}  // namespace numbolo
