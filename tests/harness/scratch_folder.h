// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder of our own under the temporary directory, removed with everything in it when
// it goes. Header-only, so that the fuzz targets, which link no harness, can use it too.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace numbolo {

class ScratchFolder {
  public:
    // Named "PREFIX-XXXXXX"; `path` is empty when no folder could be made.
    explicit ScratchFolder(const std::string& prefix = "numbolo") {
        std::error_code ec;
        const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        std::string pattern = (tmp / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);  // links, not what they name
    }

    std::filesystem::path path;
};

}  // namespace numbolo
