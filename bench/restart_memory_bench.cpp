// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the memory in use while each mini-game is started twenty times over, as the score
// overlay restarts it, and once more after leaving it for the menu and coming back twenty times.
// Growth from the first to the last round is what a game keeps of its earlier rounds. Measures
// only: it asserts nothing.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "games/mini_game.h"
#include "harness/harness.h"

using namespace numbolo;

namespace {
// Resident memory in KiB, from the kernel's view of this process.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void untilShown(Harness& h, const std::string& scene) {
    for (int i = 0; i < 400 && h.app().scenes->sceneNameOf(SceneSlot::Current) != scene; ++i)
        h.waitMs(50);
}
}  // namespace

int main() {
    constexpr int kRounds = 20;
    std::printf("%-8s %10s %11s %9s %13s %14s\n", "game", "first KiB", "restart 20", "grew KiB",
                "visit 20 KiB", "bodies, tweens");
    for (int number = 10; number <= 14; ++number) {
        const std::string name = "scene" + std::to_string(number);
        Harness h;
        for (int r = 1; r <= 2; ++r)
            for (int e = 1; e <= 8; ++e)
                h.md().autoStore->player(1).rangeRecord(r).exercise(e).level = 3;
        h.waitMs(7000);
        h.md().whichMenu = "menu2";
        h.app().scenes->switchScene(name);
        untilShown(h, name);
        h.game().guide->touchVarod();  // the first visit's dialog
        h.waitMs(3000);
        auto* game = dynamic_cast<MiniGame*>(h.app().scenes->scene(name));
        long first = 0, restarted = 0;
        size_t firstBodies = 0, firstTweens = 0;
        for (int round = 1; round <= kRounds; ++round) {
            game->reloadScene();
            h.waitMs(3000);  // a little play in each round
            if (round == 1) {
                first = residentKiB();
                firstBodies = h.app().physics->bodyCount(), firstTweens = h.app().tweens.count();
            }
            restarted = residentKiB();
        }
        for (int visit = 1; visit <= kRounds; ++visit) {
            h.app().scenes->switchScene("sceneMenu");
            untilShown(h, "sceneMenu");
            h.waitMs(1000);
            h.app().scenes->switchScene(name);
            untilShown(h, name);
            h.waitMs(2000);
        }
        std::printf("%-8s %10ld %11ld %9ld %13ld %6zu -> %zu, %zu -> %zu\n", name.c_str(), first,
                    restarted, restarted - first, residentKiB(), firstBodies,
                    h.app().physics->bodyCount(), firstTweens, h.app().tweens.count());
    }
    return 0;
}
