// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/install_manifest.h"

#include <sys/stat.h>

#include <charconv>
#include <optional>
#include <sstream>

#include "platform/storage/regular_file.h"

namespace numbolo {

namespace {

struct Listed {
    std::string path;
    std::uintmax_t size = 0;
};

// A line "size<TAB>path" whose path stays inside the folder; nothing for any other line.
std::optional<Listed> parseLine(const std::string& line) {
    const std::size_t tab = line.find('\t');
    // Refuses a line without a tab, with nothing before it or with nothing after it. Only the
    // first tab separates, so a path may contain others.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) return std::nullopt;
    Listed listed;
    const char* end = line.data() + tab;
    // The number must reach right up to the tab: "12x" stops at the x, and "-5" does not parse as
    // an unsigned size.
    if (std::from_chars(line.data(), end, listed.size).ptr != end) return std::nullopt;
    listed.path = line.substr(tab + 1);
    const std::filesystem::path p(listed.path);
    if (p.is_absolute()) return std::nullopt;
    // Whole path parts are compared, so "a/../b" is refused while a name like "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return listed;
}

// What is wrong with one listed file, or nothing.
std::optional<std::string> problemOf(const std::filesystem::path& resources, const Listed& f) {
    const std::filesystem::path file = resources / f.path;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "the file " + file.string() + " is missing";
    if (!S_ISREG(info.st_mode)) return "the file " + file.string() + " is not a file";
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Equal sizes are tested first, so a file listed with size 0 may be empty; after this, an
    // empty file is a damaged one.
    if (size == f.size) return std::nullopt;
    if (size == 0) return "the file " + file.string() + " is empty";
    return "the file " + file.string() + " has " + std::to_string(size) + " bytes instead of " +
           std::to_string(f.size);
}

}  // namespace

std::vector<std::string> damagedFiles(const std::filesystem::path& resources) {
    const std::filesystem::path list = resources / kManifestName;
    const std::optional<std::string> text = readResourceFile(list, 16u << 20);
    if (!text) return {"the list of game files " + list.string() + " is missing"};
    std::vector<std::string> problems;
    std::size_t damaged = 0, listed = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::optional<Listed> f = parseLine(line);
        // One bad line replaces whatever was found so far, since a damaged list says nothing
        // reliable about the files.
        if (!f) return {"the list of game files " + list.string() + " is damaged"};
        ++listed;
        if (std::optional<std::string> problem = problemOf(resources, *f)) {
            // Counting goes on past the limit: with 23 damaged files, 20 are named and the last
            // line says "and 3 more".
            if (++damaged <= kDamagedFilesNamed) problems.push_back(std::move(*problem));
        }
    }
    // A list with no entries, only blank lines or comments, would otherwise pass as a whole
    // install.
    if (listed == 0) return {"the list of game files " + list.string() + " is damaged"};
    if (damaged > kDamagedFilesNamed)
        problems.push_back("and " + std::to_string(damaged - kDamagedFilesNamed) +
                           " more damaged or missing files");
    return problems;
}

}  // namespace numbolo
