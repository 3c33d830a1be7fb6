// The read-only folder of shipped files and the writable documents folder.
#pragma once

#include <filesystem>
#include <string>

namespace numbolo {

enum class Folder { Resource, Documents };

struct AppFolders {
    std::filesystem::path resource;   // images/, sounds/, scenes/, fonts/
    std::filesystem::path documents;  // progress.json and the player pictures

    std::filesystem::path pathOf(const std::string& name, Folder folder = Folder::Resource) const {
        return (folder == Folder::Resource ? resource : documents) / name;
    }
    // The resource folder beside the program, else the installed data folder.
    static std::filesystem::path findResources();
    // NUMBOLO_DATA_DIR when set, else the user's data folder.
    static std::filesystem::path findDocuments();
};

}  // namespace numbolo
