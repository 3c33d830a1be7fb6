// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey: random taps, drags, back keys and waits on every screen, from a save with
// everything open. It fails on a sanitizer report (the process stops) or on a screen that the
// way out (the back key, then the guide's back bubble) does not leave in time.
// NUMBOLO_MONKEY_SEED and NUMBOLO_MONKEY_ROUNDS make longer soaks (bench/monkey.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/screen_table.h"
#include "harness/harness.h"
#include "harness/scratch_folder.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kWayOutMs = 20000;  // the longest a screen may take to let the child out
constexpr double kVisitMs = 12000;   // monkey time per screen
constexpr double kStillMs = 2000;    // longer than any button's turn before its screen leaves

// Every screen the child can reach: the table's rows but the splash and the score overlay,
// which come by themselves.
std::vector<std::string> screensToVisit() {
    std::vector<std::string> screens;
    for (const ScreenRow& row : kScreens)
        if (row.kind != ScreenKind::Splash && row.kind != ScreenKind::Score)
            screens.emplace_back(row.id);
    return screens;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : fallback;
}

// Every exercise open in both ranges, some finished; players split over ranges and languages.
void writeOpenSave(const fs::path& dir, std::mt19937_64& rng) {
    json tree = ProgressStore(dir / "unused", [] { return 0.0; }).toJson();  // the defaults
    for (int k = 0; k < kPlayerCount; ++k) {
        json& p = tree["players"][k];
        p["num_range"] = 1 + k % 2;
        p["language"] = k % 3 == 0 ? "en" : "de";
        p["soundOn"] = k != 4;
        for (json& range : p["range"])
            for (json& e : range["scene"]) e["level"] = 1 + static_cast<int>(rng() % 4);
    }
    tree["app_info"]["last_player"] = 1 + static_cast<int>(rng() % kPlayerCount);
    fs::create_directories(dir);
    std::ofstream(dir / "progress.json") << tree.dump();
}

class Monkey {
  public:
    Monkey(std::uint64_t seed, fs::path dir) : rng_(seed), dir_(std::move(dir)) {
        writeOpenSave(dir_, rng_);
        restart();
    }

    std::string current() { return h_->app().scenes->sceneNameOf(SceneSlot::Current); }

    // Sends the game to a screen as the menu or the title would, then plays the monkey on it
    // and takes the way out. Returns "" or what went wrong.
    std::string visit(const std::string& screen) {
        for (int i = 0; i < 2 && h_->app().quitting(); ++i) {
            // The monkey said yes to the quit question: start again on the save it left.
            restart();
            if (h_->game().store.storeWasNew() || h_->game().store.dataStore().newestBackup())
                return "the save written at quit did not read back whole";
            settle();
        }
        settle();
        MyData& md = h_->md();
        if (screen.rfind("scene", 0) == 0 && std::isdigit(static_cast<unsigned char>(screen[5])))
            md.scene = std::stoi(screen.substr(5));
        if (screen == "sceneMenu") md.whichMenu = rng_() % 2 ? "menu1" : "menu2";
        note("go " + screen);
        // A screen is never sent to itself in the game; the monkey plays on where it is.
        if (current() != screen) h_->app().scenes->switchScene(screen);
        if (!waitFor([&] { return current() == screen; }, kWayOutMs))
            return "never arrived at " + screen;
        const double end = h_->app().now() + kVisitMs;
        while (h_->app().now() < end && !h_->app().quitting()) act();
        if (h_->app().quitting()) return "";
        return wayOut();
    }

    double virtualMs() const { return elapsedMs_ + h_->app().now(); }
    int actions() const { return actions_; }
    int restarts() const { return restarts_; }

    std::string history() const {
        std::ostringstream out;
        for (const std::string& a : log_) out << "  " << a << "\n";
        return out.str();
    }

  private:
    void restart() {
        if (h_) elapsedMs_ += h_->app().now(), ++restarts_;
        h_.reset();
        HarnessOptions options;
        options.dataDir = dir_;
        options.lang = rng_() % 2 ? "de" : "en";
        options.seed = rng_();
        h_ = std::make_unique<Harness>(options);
        h_->waitMs(6500);  // past the splash
    }

    template <class Done>
    bool waitFor(Done done, double maxMs) {
        for (double ms = 0; ms < maxMs && !done(); ms += 50) h_->waitMs(50);
        return done();
    }

    // Lets a change of screens and the guide's flight finish, and closes a message box. A screen
    // may still be about to leave (a button spins, then the screen switches): only once it has
    // stayed put for a while may the monkey send the game elsewhere, as the game never switches
    // twice at once.
    void settle() {
        Guide& guide = *h_->game().guide;
        const auto quiet = [&] {
            if (messageBoxOpen(h_->app())) h_->back();
            return !h_->app().scenes->inTransition() && !h_->md().activeScene && !guide.guideBusy &&
                   !messageBoxOpen(h_->app());
        };
        for (int tries = 0; tries < 5; ++tries) {
            waitFor(quiet, kWayOutMs);
            const std::string here = current();
            h_->waitMs(kStillMs);
            if (current() == here && quiet()) return;
        }
    }

    void note(std::string what) {
        ++actions_;
        std::ostringstream at;
        const Guide* guide = h_->game().guide.get();
        at << static_cast<long long>(h_->app().now()) << " ms " << current() << " [busy "
           << (guide && guide->guideBusy) << ", dialog " << h_->md().buttyOnScreen << ", input "
           << h_->md().inputAllowed << ", active " << h_->md().activeScene << ", overlay '"
           << h_->app().scenes->sceneNameOf(SceneSlot::Overlay) << "']: " << what;
        log_.push_back(at.str());
        if (log_.size() > 30) log_.pop_front();
    }

    float coord(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    // A visible node's centre: most taps land on something, as a child's do.
    bool pickNode(const json& node, float& x, float& y, int& seen) {
        if (!node["visible"].get<bool>()) return false;
        bool picked = false;
        const json& b = node["bounds"];
        const float w = b[2], hgt = b[3];
        if (w > 4 && hgt > 4 && w < 1500 &&
            std::uniform_int_distribution<int>(0, seen++)(rng_) == 0) {
            x = b[0].get<float>() + w / 2, y = b[1].get<float>() + hgt / 2;
            picked = true;
        }
        for (const json& c : node["children"]) picked = pickNode(c, x, y, seen) || picked;
        return picked;
    }

    void act() {
        const int what = std::uniform_int_distribution<int>(0, 99)(rng_);
        if (what < 30) {
            const float x = coord(-100, 1300), y = coord(-50, 850);
            note("tap " + std::to_string(int(x)) + " " + std::to_string(int(y)));
            h_->tap(x, y);
        } else if (what < 60) {
            float x = 600, y = 400;
            int seen = 0;
            pickNode(h_->state()["nodes"], x, y, seen);
            note("tap node at " + std::to_string(int(x)) + " " + std::to_string(int(y)));
            h_->tap(x, y);
        } else if (what < 75) {
            const float x1 = coord(0, 1200), y1 = coord(0, 800);
            const float x2 = coord(-100, 1300), y2 = coord(-50, 850);
            const double ms = coord(50, 1200);
            note("drag " + std::to_string(int(x1)) + " " + std::to_string(int(y1)) + " to " +
                 std::to_string(int(x2)) + " " + std::to_string(int(y2)));
            h_->drag(x1, y1, x2, y2, ms);
        } else if (what < 80) {
            note("back");
            h_->back();
        } else {
            const double ms = coord(50, 2500);
            note("wait " + std::to_string(int(ms)));
            h_->waitMs(ms);
        }
    }

    // The back key; on a screen with the guide, her back bubble. The title's back key asks
    // whether to quit, which is its way out.
    std::string wayOut() {
        const std::string from = current();
        note("way out");
        const double start = h_->app().now();
        double lastBack = -1e9, lastBubble = -1e9;
        Guide& guide = *h_->game().guide;
        const bool fromTitle = from == "sceneTitle";
        while (h_->app().now() - start < kWayOutMs) {
            if (current() != from || h_->app().quitting()) return "";
            NodePtr bubble = guide.guide().backBubble.lock();
            const bool bubbleReady = !fromTitle && h_->md().buttyOnScreen && !guide.guideBusy &&
                                     bubble && bubble->isVisible;
            const double now = h_->app().now();
            if (messageBoxOpen(h_->app())) {
                h_->back();  // closes it without a choice
                if (fromTitle) return "";
            } else if (bubbleReady && now - lastBubble > 3000) {
                const Bounds b = bubble->contentBounds();
                h_->tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                lastBubble = now;
            } else if ((fromTitle || !guide.guideBusy) && now - lastBack > 1000 &&
                       now - lastBubble > 3000) {
                // Also when her bubble led nowhere: a child tries the back key next.
                h_->back();
                lastBack = now;
            }
            h_->waitMs(100);
        }
        std::ostringstream why;
        why << "could not leave " << from << " within " << kWayOutMs << " ms (activeScene "
            << h_->md().activeScene << ", guide dialog " << h_->md().buttyOnScreen
            << ", guide busy " << guide.guideBusy << ", input allowed " << h_->md().inputAllowed
            << ", overlay '" << h_->app().scenes->sceneNameOf(SceneSlot::Overlay) << "', tweens "
            << h_->app().tweens.count();
        if (NodePtr g = guide.guide().group.lock())
            why << ", guide at " << g->x << " " << g->y << " scale " << g->xScale;
        if (NodePtr b = guide.guide().backBubble.lock())
            why << ", back bubble visible " << b->isVisible << " scale " << b->xScale;
        why << ")";
        return why.str();
    }

    std::mt19937_64 rng_;
    fs::path dir_;
    std::unique_ptr<Harness> h_;
    std::deque<std::string> log_;
    double elapsedMs_ = 0;
    int actions_ = 0;
    int restarts_ = 0;
};

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, EveryScreenSurvivesAndLetsTheChildOut) {
    const std::uint64_t seed = envNumber("NUMBOLO_MONKEY_SEED", 20270101) + GetParam();
    const std::uint64_t rounds = envNumber("NUMBOLO_MONKEY_ROUNDS", 1);
    std::cout << "monkey seed " << seed << ", " << rounds << " round(s)" << std::endl;
    const ScratchFolder dir("numbolo-monkey");
    ASSERT_FALSE(dir.path.empty());
    Monkey monkey(seed, dir.path);
    std::mt19937_64 order(seed);
    for (std::uint64_t round = 0; round < rounds; ++round) {
        std::vector<std::string> screens = screensToVisit();
        std::shuffle(screens.begin(), screens.end(), order);
        for (const std::string& screen : screens) {
            const std::string fault = monkey.visit(screen);
            ASSERT_EQ(fault, "") << "seed " << seed << "\n" << monkey.history();
        }
    }
    std::cout << "monkey seed " << seed << ": " << monkey.actions() << " actions in "
              << monkey.virtualMs() / 60000 << " virtual minutes, " << monkey.restarts()
              << " quits and restarts" << std::endl;
    if (std::getenv("NUMBOLO_MONKEY_VERBOSE")) std::cout << monkey.history();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace numbolo
