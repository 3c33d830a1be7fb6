// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only folder of shipped files and the writable documents folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace numbolo {

enum class Folder { Resource, Documents };

struct AppFolders {
    std::filesystem::path resource;   // images/, sounds/, scenes/, fonts/
    std::filesystem::path documents;  // progress.json and the player pictures

    std::filesystem::path pathOf(const std::string& name, Folder folder = Folder::Resource) const {
        return (folder == Folder::Resource ? resource : documents) / name;
    }
    // Where the shipped files may lie, in the order they are tried: "res" beside the program (a
    // build tree), the install layout around the program (PREFIX/bin/../share/numbolo, wherever
    // PREFIX was moved to), then the data folder the build was configured to install to.
    static std::vector<std::filesystem::path> resourceCandidates(
        const std::filesystem::path& programDir, const std::filesystem::path& installedDir);
    // The first candidate that holds a "scenes" folder, or "" when none does.
    static std::filesystem::path findResources(
        const std::vector<std::filesystem::path>& candidates);
    // The candidates of this program.
    static std::vector<std::filesystem::path> resourceCandidates();
    static std::filesystem::path findResources() { return findResources(resourceCandidates()); }
    // NUMBOLO_DATA_DIR when set, else the user's data folder.
    static std::filesystem::path findDocuments();
    // The part of findDocuments the environment decides: NUMBOLO_DATA_DIR when set; when
    // XDG_DATA_HOME is empty or relative, which the XDG rules count as unset (SDL would take
    // it as it stands), $HOME/.local/share/numbolo/numbolo. "" leaves it to SDL's user folder,
    // $XDG_DATA_HOME/numbolo/numbolo or that same folder under HOME.
    static std::filesystem::path documentsFromEnvironment(
        const std::function<const char*(const char*)>& getenv);
};

}  // namespace numbolo
