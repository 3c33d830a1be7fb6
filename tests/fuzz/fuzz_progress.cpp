// SPDX-License-Identifier: GPL-3.0-or-later
// The stored progress file, as hostile as it comes: read, mended and written back through the
// real store in a scratch folder. Whatever the bytes, the tree comes out whole and in range, the
// written file needs no further mend, and what was not taken as it stood is kept in a backup.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/progress.h"
#include "harness/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// One folder for the whole run, removed at exit.
const fs::path& scratchFolder() {
    static const numbolo::ScratchFolder folder("numbolo-fuzz");
    require(!folder.path.empty(), "scratch folder");
    return folder.path;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void requireInRange(const numbolo::ProgressRoot& root) {
    using namespace numbolo;
    for (const PlayerRecord& player : root.players) {
        require(player.num_range >= 1 && player.num_range <= kRangeCount, "num_range");
        for (const RangeRecord& range : player.range) {
            require(range.exercise(1).level >= 1, "exercise 1 locked");
            for (const ExerciseProgress& e : range.scene)
                require(e.level >= 0 && e.level <= kTopLevel, "level");
        }
    }
    for (const HighscoreTable& table : root.highscore) {
        for (const HighscoreRecord& record : table.scene) {
            require(record.score >= 0, "score");
            require(record.player >= 1 && record.player <= kPlayerCount, "holder");
        }
    }
    require(root.app_info.last_player >= 1 && root.app_info.last_player <= kPlayerCount,
            "last_player");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = scratchFolder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "progress.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << input;

    double now = 0;
    numbolo::ProgressStore store(file, [&now] { return now; });
    store.open();
    store.initializeAutoStore();
    requireInRange(store.root());
    const bool takenAsItStood = !store.storeWasNew() && !store.dataStore().hasUnsavedChanges();
    now = 5000;
    require(store.flush(), "the tree is written");

    const json written = json::parse(slurp(file), nullptr, false);
    require(written == store.toJson(), "the file holds the tree");
    numbolo::ProgressRoot reread;
    require(!numbolo::fromJson(written, reread), "the written tree needs no mend");
    if (takenAsItStood) {
        require(!store.dataStore().newestBackup().has_value(), "no backup of a good file");
    } else {
        const auto backup = store.dataStore().newestBackup();
        require(backup && slurp(*backup) == input, "the file as it was is kept");
    }
    return 0;
}
