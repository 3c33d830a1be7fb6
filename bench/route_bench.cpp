// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real game headless on the virtual clock along the route a child takes through it:
// the title, the exercise menu and every exercise, back to the title, the game menu and every
// game. Each frame's logic (the input of that frame and App::frame) and its software render
// (App::drawFrame, which draws only what changed and nothing when nothing did) are timed apart.
// Prints per screen the median, p99 and worst frame, the worst frame of each screen change, how
// many frames a waiting screen draws per second of virtual time and how many of those differ from
// the frame before (and how much of the window), the memory held on leaving each screen, and the
// peak. Measures only: it asserts nothing.
//   numbolo_route_bench [W H]   (no size: 1200 x 800, then 1920 x 1080, each in a fresh process)
//   numbolo_route_bench trips N W H   (memory over N round trips between the game menu and a game)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/draw/image_header.h"
#include "sample_stats.h"

using namespace numbolo;
using numbolo::bench::spreadOf;
using WallClock = std::chrono::steady_clock;

namespace {

double msSince(WallClock::time_point t) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - t).count();
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Minor page faults of the process so far (the minflt of /proc/self/stat).
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Frame {
    double logicMs = 0, renderMs = 0;
    bool drawn = false;  // the app drew it: its picture changed
    bool pictureChanged = false;
    double changedShare = 0;  // of the window: the box around every pixel that changed
    long faults = 0;          // minor page faults in its logic and render
    double totalMs() const { return logicMs + renderMs; }
};

struct Stay {  // one visit of a screen, its changes excluded
    std::string screen;
    std::vector<Frame> frames;
    std::vector<Frame> waiting;  // the frames of its idle stretch, no input and no change
    double overdraw = 0;         // at the end of that stretch
    double residentOnLeave = 0;
};

struct Change {
    std::string from, to;
    std::vector<Frame> frames;
};

// The top-most visible node of that name, searched front to back.
const Node* findVisible(const Node& node, const std::string& name) {
    if (!node.isVisible || node.destroyed) return nullptr;
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const Node* hit = findVisible(**it, name)) return hit;
    return node.name == name ? &node : nullptr;
}

// The area of every node drawn (its bounding box, cut to the visible area) over that area: how
// many times a full frame redraw paints the window.
double overdrawOf(const Node& node, const ScreenMetrics& m, float parentAlpha = 1) {
    if (!node.isVisible || node.destroyed) return 0;
    const float alpha = parentAlpha * std::clamp(node.alpha, 0.f, 1.f);
    if (alpha <= 0.001f) return 0;
    double sum = 0;
    if (node.kind != NodeKind::Group) {
        const Bounds b = node.contentBounds();
        const double w = std::min(b.xMax, m.rightX) - std::max(b.xMin, m.leftX);
        const double h = std::min(b.yMax, m.bottomY) - std::max(b.yMin, m.topY);
        if (!b.empty() && w > 0 && h > 0)
            sum += w * h / (double(m.rightX - m.leftX) * double(m.bottomY - m.topY));
    }
    for (auto& c : node.children()) sum += overdrawOf(*c, m, alpha);
    return sum;
}

// Drives the harness frame by frame, timing and sorting every frame.
class Route {
  public:
    Route(int width, int height) {
        HarnessOptions options;
        options.width = width, options.height = height;
        harness_.emplace(options);
        stays_.push_back({screenName(), {}, {}, 0});
    }
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    Harness& harness() { return *harness_; }
    const std::vector<Stay>& stays() const { return stays_; }
    void finish() { stays_.back().residentOnLeave = residentMiB(); }
    const std::vector<Change>& changes() const { return changes_; }
    std::string screenName() {
        const SceneManager& scenes = *harness_->app().scenes;
        const std::string overlay = scenes.sceneNameOf(SceneSlot::Overlay);
        return scenes.sceneNameOf(SceneSlot::Current) + (overlay.empty() ? "" : "+" + overlay);
    }

    void wait(double ms) {
        const double end = harness_->app().now() + ms;
        while (harness_->app().now() < end - 1e-6) step();
    }
    // A stretch with no input: the screen waits for the child.
    void idle(double ms) {
        idling_ = true;
        wait(ms);
        idling_ = false;
        stays_.back().overdraw = overdrawOf(*harness_->app().stage, harness_->app().metrics);
    }
    void tap(float x, float y) {
        input([&] {
            harness_->press(x, y);
            harness_->release(x, y);
        });
        step();
    }
    bool visible(const std::string& name) {
        return findVisible(*harness_->app().stage, name) != nullptr;
    }
    bool tapNode(const std::string& name) {
        const Node* node = findVisible(*harness_->app().stage, name);
        if (!node) {
            std::fprintf(stderr, "route: no visible %s on %s\n", name.c_str(),
                         screenName().c_str());
            return false;
        }
        const Bounds b = node->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return true;
    }
    void drag(float x1, float y1, float x2, float y2, double ms) {
        input([&] { harness_->press(x1, y1); });
        step();
        const int steps = std::max(1, int(ms / (1000.0 / 60.0)));
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            input([&] { harness_->move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t); });
            step();
        }
        input([&] { harness_->release(x2, y2); });
        step();
    }
    void back() {
        input([&] {
            harness_->app().key("back", "down");
            harness_->app().key("back", "up");
        });
        step();
    }
    // Slides the menu's strip until the card is well inside the window.
    bool bringIntoView(const std::string& card) {
        const ScreenMetrics& m = harness_->app().metrics;
        for (int tries = 0; tries < 8; ++tries) {
            const Node* node = findVisible(*harness_->app().stage, card);
            if (!node) break;
            const Bounds b = node->contentBounds();
            const float centre = (b.xMin + b.xMax) / 2;
            if (centre > m.leftX + 200 && centre < m.rightX - 200) return true;
            const float shift = std::clamp(600.f - centre, -500.f, 500.f);
            drag(600, 480, 600 + shift, 480, 400);
            wait(1200);
        }
        std::fprintf(stderr, "route: cannot bring %s into view\n", card.c_str());
        return false;
    }
    // Runs the input that leads to another screen, then until that screen is on show.
    bool changeTo(const std::string& scene, const std::function<bool()>& input) {
        changeWanted_ = true;
        if (!input()) return changeWanted_ = false;
        for (int f = 0; f < 900 && changeWanted_; ++f) step();
        changeWanted_ = false;
        if (harness_->app().scenes->sceneNameOf(SceneSlot::Current) == scene) return true;
        std::fprintf(stderr, "route: expected %s, on %s\n", scene.c_str(), screenName().c_str());
        return false;
    }

  private:
    void input(const std::function<void()>& fn) {
        const auto t = WallClock::now();
        fn();
        pendingInputMs_ += msSince(t);
    }

    void step() {
        App& app = harness_->app();
        Frame frame;
        const long faultsBefore = minorFaults();
        auto t = WallClock::now();
        app.frame();
        frame.logicMs = pendingInputMs_ + msSince(t);
        pendingInputMs_ = 0;
        t = WallClock::now();
        frame.drawn = app.drawFrame();
        frame.renderMs = msSince(t);
        frame.faults = minorFaults() - faultsBefore;
        SurfacePtr surface(app.renderToSurface());  // the frame just drawn, as it stands
        if (!surface) return;
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        const size_t bytes = size_t(surface->pitch) * size_t(surface->h);
        if (lastPicture_.size() == bytes) {
            if (idling_) frame.changedShare = changedShare(*surface, lastPicture_.data(), pixels);
            frame.pictureChanged = std::memcmp(lastPicture_.data(), pixels, bytes) != 0;
        } else {
            frame.pictureChanged = true, frame.changedShare = 1;
        }
        lastPicture_.assign(pixels, pixels + bytes);
        sort(frame);
    }

    static double changedShare(const SDL_Surface& surface, const uint8_t* before,
                               const uint8_t* after) {
        const int w = surface.w, h = surface.h, pitch = surface.pitch;
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(before + size_t(y) * size_t(pitch));
            const auto* b = reinterpret_cast<const uint32_t*>(after + size_t(y) * size_t(pitch));
            if (std::memcmp(a, b, size_t(w) * 4) == 0) continue;
            top = std::min(top, y), bottom = y;
            int x0 = 0, x1 = w - 1;
            while (a[x0] == b[x0]) ++x0;
            while (a[x1] == b[x1]) --x1;
            left = std::min(left, x0), right = std::max(right, x1);
        }
        if (bottom < 0) return 0;
        return double(right - left + 1) * double(bottom - top + 1) / (double(w) * double(h));
    }

    // A frame belongs to a change from a wanted switch's input, or from any transition, until
    // the new screen is on show with no transition running.
    void sort(const Frame& frame) {
        const std::string name = screenName();
        const bool transition = harness_->app().scenes->inTransition();
        if (!change_ && (changeWanted_ || transition || name != stays_.back().screen)) {
            stays_.back().residentOnLeave = residentMiB();
            const std::string& from = stays_.back().screen;
            change_ = Change{from.empty() ? "(start)" : from, "", {}};
        }
        if (!change_) {
            stays_.back().frames.push_back(frame);
            if (idling_) stays_.back().waiting.push_back(frame);
            return;
        }
        change_->frames.push_back(frame);
        if (transition || (changeWanted_ && name == change_->from)) return;
        change_->to = name;
        changes_.push_back(std::move(*change_));
        change_.reset();
        changeWanted_ = false;
        stays_.push_back({name, {}, {}, 0});
    }

    std::optional<Harness> harness_;
    std::vector<uint8_t> lastPicture_;
    double pendingInputMs_ = 0;
    bool idling_ = false, changeWanted_ = false;
    std::vector<Stay> stays_;
    std::vector<Change> changes_;
    std::optional<Change> change_;
};

constexpr double kSettleMs = 4000;  // the guide's greeting and the screen's own start
constexpr double kIdleMs = 3000;    // then the screen waits for the child

// From a screen the guide leads back: the back key opens her bubbles (once she has finished
// speaking), the back bubble leaves.
bool leaveByGuide(Route& r, const std::string& to) {
    for (int tries = 0; tries < 6 && !r.visible("bubble_back"); ++tries) {
        r.back();
        r.wait(1500);
    }
    return r.changeTo(to, [&] { return r.tapNode("bubble_back"); });
}

bool visitCards(Route& r, int count, int firstScene) {
    for (int i = 1; i <= count; ++i) {
        const std::string card = "card" + std::to_string(i);
        const std::string scene = "scene" + std::to_string(firstScene + i - 1);
        if (!r.bringIntoView(card)) return false;
        if (!r.changeTo(scene, [&] { return r.tapNode(card); })) return false;
        r.wait(kSettleMs);
        r.idle(kIdleMs);
        if (!leaveByGuide(r, "sceneMenu")) return false;
        r.wait(1500);
    }
    return true;
}

bool runRoute(Route& r) {
    Harness& h = r.harness();
    r.wait(6200);  // the splash dissolves into the title
    // Every card open: numbers to 20 (all eight exercises), every exercise at its last level.
    MyData& md = h.md();
    md.dataPlayer->num_range = 2;
    md.setAutoStoreReference(2);
    for (int e = 1; e <= kExerciseCount; ++e) md.data->exercise(e).level = 3;
    r.wait(kSettleMs);
    r.idle(kIdleMs);
    if (!r.changeTo("sceneMenu", [&] { return r.tapNode("calculation_de"); })) return false;
    r.wait(kSettleMs);
    r.idle(kIdleMs);
    if (!visitCards(r, kExerciseCount, 1)) return false;
    if (!leaveByGuide(r, "sceneTitle")) return false;
    r.wait(2000);
    if (!r.changeTo("sceneMenu", [&] { return r.tapNode("game_de"); })) return false;
    r.wait(kSettleMs);
    r.idle(kIdleMs);
    return visitCards(r, kLastGameScene - kFirstGameScene + 1, kFirstGameScene);
}

std::vector<double> pick(const std::vector<Frame>& frames, double (*of)(const Frame&)) {
    std::vector<double> v;
    v.reserve(frames.size());
    for (const Frame& f : frames) v.push_back(of(f));
    return v;
}
double logicOf(const Frame& f) {
    return f.logicMs;
}
double renderOf(const Frame& f) {
    return f.renderMs;
}
double totalOf(const Frame& f) {
    return f.totalMs();
}
double changedShareOf(const Frame& f) {
    return f.changedShare;
}

void printSpread(const std::vector<Frame>& frames, double (*of)(const Frame&)) {
    const auto s = spreadOf(pick(frames, of));
    std::printf(" %6.2f %6.2f %7.2f |", s.median, s.p99, s.worst);
}

void printReport(const Route& r, int width, int height, double wallSeconds) {
    std::printf("\nroute at %dx%d, software render (%.0f s of wall time)\n", width, height,
                wallSeconds);
    std::printf(
        "times in ms: median, p99, worst; waiting: the idle stretch %.0f-%.0f s after a "
        "screen is on show;\ndrawn/s: frames the loop draws per second of virtual time"
        " (a frame whose picture did not change is not drawn); changed/s: frames whose picture"
        " differs from the one before; wait render: median of the drawn ones, and the worst waiting"
        " frame (logic and render); area %%: median "
        "share of the window inside the box around what"
        " changed; overdraw: the area of all nodes drawn over the visible area; faults/s: minor "
        "page"
        " faults per second of virtual time while waiting\n",
        kSettleMs / 1000, (kSettleMs + kIdleMs) / 1000);
    std::printf("%-22s %6s |%-23s |%-23s |%-23s | %11s %7s %9s %7s %8s %8s | %s\n", "screen",
                "frames", "        logic", "        render", "        frame", "wait render",
                "drawn/s", "changed/s", "area %", "overdraw", "faults/s", "RSS MiB on leaving");
    for (const Stay& s : r.stays()) {
        if (s.frames.empty()) continue;
        std::printf("%-22s %6zu |", s.screen.c_str(), s.frames.size());
        printSpread(s.frames, logicOf);
        printSpread(s.frames, renderOf);
        printSpread(s.frames, totalOf);
        if (s.waiting.empty()) {
            std::printf(" %11s %7s %9s %7s %8s %8s |", "", "", "", "", "", "");
        } else {
            const double seconds = double(s.waiting.size()) / 60.0;
            size_t changed = 0, drawn = 0;
            long faults = 0;
            std::vector<Frame> drawnFrames;
            for (const Frame& f : s.waiting) {
                changed += f.pictureChanged, drawn += f.drawn, faults += f.faults;
                if (f.drawn) drawnFrames.push_back(f);
            }
            std::printf(" %5.2f %5.2f %7.1f %9.1f %7.1f %8.1f %8.0f |",
                        drawnFrames.empty() ? 0.0 : spreadOf(pick(drawnFrames, renderOf)).median,
                        spreadOf(pick(s.waiting, totalOf)).worst, double(drawn) / seconds,
                        double(changed) / seconds,
                        100 * spreadOf(pick(s.waiting, changedShareOf)).median, s.overdraw,
                        double(faults) / seconds);
        }
        std::printf(" %7.1f\n", s.residentOnLeave);
    }
    // fps: the frames a second a window capped at 60 would show through the change.
    std::printf("\n%-36s %6s | %11s | %9s | %10s | %11s | %5s | %8s\n", "screen change", "frames",
                "worst frame", "its logic", "its render", "worst logic", "fps", "faults/s");
    for (const Change& c : r.changes()) {
        const Frame* worst = &c.frames.front();
        double worstLogic = 0, shownMs = 0;
        long faults = 0;
        for (const Frame& f : c.frames) {
            if (f.totalMs() > worst->totalMs()) worst = &f;
            worstLogic = std::max(worstLogic, f.logicMs);
            shownMs += std::max(f.totalMs(), 1000.0 / 60.0);
            faults += f.faults;
        }
        const std::string label = c.from + " > " + c.to;
        const double virtualSeconds = double(c.frames.size()) / 60.0;
        std::printf("%-36s %6zu | %11.1f | %9.1f | %10.1f | %11.1f | %5.1f | %8.0f\n",
                    label.c_str(), c.frames.size(), worst->totalMs(), worst->logicMs,
                    worst->renderMs, worstLogic, 1000.0 * double(c.frames.size()) / shownMs,
                    double(faults) / virtualSeconds);
    }
    std::printf("\npeak RSS at %dx%d: %.1f MiB\n", width, height, peakMiB());
}

int runAt(int width, int height) {
    const auto start = WallClock::now();
    Route route(width, height);
    const bool whole = runRoute(route);
    route.finish();
    printReport(route, width, height, msSince(start) / 1000.0);
    if (!whole) std::printf("the route stopped early (see above)\n");
    std::fflush(stdout);
    return whole ? 0 : 1;
}

// Memory over many round trips: from the game menu into each game in turn and back, drawn
// frame by frame as on the route. What a screen keeps after it is left shows as growth.
int roundTripsAt(int width, int height, int trips) {
    Route r(width, height);
    r.wait(6200);
    MyData& md = r.harness().md();
    md.dataPlayer->num_range = 2;
    md.setAutoStoreReference(2);
    for (int e = 1; e <= kExerciseCount; ++e) md.data->exercise(e).level = 3;  // every card open
    r.wait(kSettleMs + kIdleMs);  // the title's signs are in once its intro is over
    if (!r.changeTo("sceneMenu", [&] { return r.tapNode("game_de"); })) return 1;
    r.wait(kSettleMs);
    std::printf("\nround trips at %dx%d: RSS MiB in the game menu after each tenth trip\n", width,
                height);
    std::printf("%6s %9s\n", "trips", "RSS MiB");
    std::printf("%6d %9.1f\n", 0, residentMiB());
    const int games = kLastGameScene - kFirstGameScene + 1;
    for (int trip = 1; trip <= trips; ++trip) {
        const int i = (trip - 1) % games + 1;
        const std::string card = "card" + std::to_string(i);
        const std::string scene = "scene" + std::to_string(kFirstGameScene + i - 1);
        if (!r.bringIntoView(card) || !r.changeTo(scene, [&] { return r.tapNode(card); })) return 1;
        r.wait(3000);
        if (!leaveByGuide(r, "sceneMenu")) return 1;
        r.wait(1500);
        if (trip % 10 == 0) std::printf("%6d %9.1f\n", trip, residentMiB());
        std::fflush(stdout);
    }
    std::printf("peak RSS over %d round trips at %dx%d: %.1f MiB\n", trips, width, height,
                peakMiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) return runAt(std::atoi(argv[1]), std::atoi(argv[2]));
    if (argc == 5 && std::strcmp(argv[1], "trips") == 0)
        return roundTripsAt(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: numbolo_route_bench [WIDTH HEIGHT | trips N WIDTH HEIGHT]\n");
        return 2;
    }
    int status = 0;
    for (auto [w, h] : {std::pair{1200, 800}, std::pair{1920, 1080}}) {
        std::fflush(stdout);
        const pid_t child = fork();  // a fresh process each, so each peak is its own
        if (child == 0) _exit(runAt(w, h));
        int childStatus = 1;
        waitpid(child, &childStatus, 0);
        status |= childStatus;
    }
    return status == 0 ? 0 : 1;
}
