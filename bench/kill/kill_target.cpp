// SPDX-License-Identifier: GPL-3.0-or-later
// The game, headless, saving over and over, for bench/kill_test.sh to kill at random moments.
//   kill_target DIR          starts the game on the save in DIR, then keeps raising the best
//                            score of Juggling Balls as the score overlay does; after each write
//                            of the store it prints "stored N" (N the score now on disk).
//   kill_target check DIR N  exit 0 when DIR/progress.json is a whole tree that needs no mend,
//                            no backup was made, and its score is N or more; prints the score.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/progress.h"
#include "harness/harness.h"

using namespace numbolo;
namespace fs = std::filesystem;

namespace {

int check(const fs::path& dir, int atLeast) {
    double now = 0;
    ProgressStore store(dir / "progress.json", [&now] { return now; });
    store.open();
    if (store.dataStore().newestBackup() || store.storeWasNew() ||
        store.dataStore().hasUnsavedChanges()) {
        std::printf("corrupt\n");
        return 2;
    }
    const int score = store.root().highscoreTable(1).game(10).score;
    std::printf("%d\n", score);
    return score >= atLeast ? 0 : 1;
}

int run(const fs::path& dir) {
    HarnessOptions options;
    options.dataDir = dir;
    Harness h(options);
    h.waitMs(6500);  // past the splash: the title is on show
    ProgressRoot& root = h.game().store.root();
    const DataStore& store = h.game().store.dataStore();
    int score = root.highscoreTable(1).game(10).score;
    for (;;) {
        ++score;
        HighscoreRecord& best = root.highscoreTable(1).game(10);
        best.score = score;
        best.player = 1 + score % kPlayerCount;
        root.highscoreTable(2).game(10).score = score;
        const int written = store.writeCount();
        while (store.writeCount() == written) h.frames(1);
        std::printf("stored %d\n", score);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "check") return check(argv[2], std::atoi(argv[3]));
    if (argc == 2) return run(argv[1]);
    std::fprintf(stderr, "usage: kill_target DIR | kill_target check DIR N\n");
    return 2;
}
