// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the time from exec of the real game to its first presented frame, and to the first
// frame that shows a picture, from a fresh save folder each run. A probe preloaded into the game
// notes both frames; the game is then ended by its own quit (SIGTERM). Runs in the environment
// it is given: with $DISPLAY a real window (set SDL_RENDER_DRIVER=software for the path without
// a GPU), without one SDL's window-less video driver. Sound goes to SDL's silent audio driver
// unless SDL_AUDIODRIVER says otherwise. Also times the start check on its own (the folders, the
// install manifest by stat and the title level), in this process over the built resources.
// Measures only: it asserts nothing.
//   numbolo_startup_bench [RUNS]   (default 5)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/install_manifest.h"
#include "platform/desktop/start_check.h"
#include "sample_stats.h"

extern char** environ;

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

long residentKiB(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

struct Run {
    std::optional<double> presentMs, contentMs;
    long residentAtContentKiB = 0;
};

// Ends the game as a window manager would, and by force if it does not go.
void endGame(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<Run> startOnce(const std::filesystem::path& dataDir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const int childFd = dup(fds[1]);  // the one end the game inherits
    close(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + NUMBOLO_FIRST_FRAME_PROBE);
    env.push_back("NUMBOLO_PROBE_FD=" + std::to_string(childFd));
    env.push_back("NUMBOLO_DATA_DIR=" + dataDir.string());
    // A sanitizer build wants its run time first; the probe comes before it.
    if (!std::getenv("ASAN_OPTIONS")) env.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char game[] = NUMBOLO_GAME_BINARY;
    char* argv[] = {game, nullptr};

    pid_t pid = 0;
    const long long start = nowNs();
    const int spawned = posix_spawn(&pid, game, nullptr, nullptr, argv, envp.data());
    close(childFd);
    if (spawned != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    Run run;
    std::string got;
    const long long deadline = start + 20'000'000'000LL;
    while (!run.contentMs && nowNs() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the game ended
        got.append(buf, size_t(n));
        for (size_t eol; (eol = got.find('\n')) != std::string::npos; got.erase(0, eol + 1)) {
            char what[16] = {};
            long long ns = 0;
            if (std::sscanf(got.c_str(), "%15s %lld", what, &ns) != 2) continue;
            const double ms = double(ns - start) / 1e6;
            if (std::string(what) == "present") run.presentMs = ms;
            if (std::string(what) == "content") {
                run.contentMs = ms;
                run.residentAtContentKiB = residentKiB(pid);
            }
        }
    }
    close(fds[0]);
    endGame(pid);
    return run;
}

void printSpread(const char* what, const std::vector<double>& values, int runs) {
    if (values.empty()) {
        std::printf("%s: never seen\n", what);
        return;
    }
    const auto s = numbolo::bench::spreadOf(values);
    std::printf("%s: median %.1f ms, worst %.1f ms (%zu of %d runs)\n", what, s.median, s.worst,
                values.size(), runs);
}

// The check main() runs before anything else, as often as the game starts.
void timeStartCheck(int runs) {
    const std::filesystem::path res = NUMBOLO_BENCH_RES_DIR;
    std::vector<double> whole, manifest;
    for (int i = 0; i < runs; ++i) {
        long long t0 = nowNs();
        const auto damaged = numbolo::damagedFiles(res);
        long long t1 = nowNs();
        const auto problems = numbolo::missingResources(res, {"scene0"});
        long long t2 = nowNs();
        if (!damaged.empty() || !problems.empty()) {
            std::printf("start check: the built resources are incomplete\n");
            return;
        }
        manifest.push_back(double(t1 - t0) / 1e6);
        whole.push_back(double(t2 - t1) / 1e6);
    }
    const auto m = numbolo::bench::spreadOf(manifest), w = numbolo::bench::spreadOf(whole);
    std::printf(
        "start check: manifest median %.2f ms, worst %.2f ms; whole check median %.2f ms, "
        "worst %.2f ms (%d runs)\n",
        m.median, m.worst, w.median, w.worst, runs);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const char* render = std::getenv("SDL_RENDER_DRIVER");
    const char* framebuffer = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    std::printf("start-up of %s: video %s, renderer %s%s%s, audio %s\n", NUMBOLO_GAME_BINARY,
                video ? video : (std::string("x11 on ") + display).c_str(),
                render ? render : "default", framebuffer ? ", framebuffer acceleration " : "",
                framebuffer ? framebuffer : "", std::getenv("SDL_AUDIODRIVER"));

    timeStartCheck(std::max(runs, 20));

    std::random_device rd;
    std::vector<double> present, content, resident;
    for (int i = 0; i < runs; ++i) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("numbolo-startup-" + std::to_string(rd()) + std::to_string(rd()));
        auto run = startOnce(dir);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (!run) {
            std::printf("run %d: the game did not start\n", i + 1);
            continue;
        }
        if (run->presentMs) present.push_back(*run->presentMs);
        if (run->contentMs) {
            content.push_back(*run->contentMs);
            resident.push_back(double(run->residentAtContentKiB) / 1024.0);
        }
        std::printf("run %d: first frame %.1f ms, first picture %.1f ms\n", i + 1,
                    run->presentMs.value_or(-1), run->contentMs.value_or(-1));
    }
    printSpread("exec to first presented frame", present, runs);
    printSpread("exec to first frame with a picture", content, runs);
    if (!resident.empty())
        std::printf("RSS at the first picture: median %.1f MiB\n",
                    numbolo::bench::spreadOf(resident).median);
    return 0;
}
