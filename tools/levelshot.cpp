// SPDX-License-Identifier: GPL-3.0-or-later
// levelshot LEVEL OUT.png [WIDTH HEIGHT]: builds one level file headless, as its screen would
// before its own set-up runs, and saves the picture. For looking at level art and layout.
#include <cstdlib>
#include <iostream>

#include "harness/harness.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: levelshot LEVEL OUT.png [WIDTH HEIGHT]\n";
        return 2;
    }
    numbolo::HarnessOptions options;
    options.start = false;
    if (argc == 5) options.width = std::atoi(argv[3]), options.height = std::atoi(argv[4]);
    if (const char* res = std::getenv("NUMBOLO_RESOURCES"); res && *res) options.resources = res;
    numbolo::Harness h(options);
    auto& game = h.game();
    game.loader.levelTargetGroup = h.app().stage;
    auto level = game.loader.openLevel(argv[1]);
    if (!level || !level->loaded) {
        std::cerr << "levelshot: no level " << argv[1] << "\n";
        return 1;
    }
    h.frames(2);
    if (!h.shot(argv[2])) {
        std::cerr << "levelshot: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
