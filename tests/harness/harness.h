// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real game headless on the virtual clock: taps, drags, the back key, time,
// screenshots and a dump of what is on screen, in the store and in the sound log.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/game.h"
#include "harness/files.h"

namespace numbolo {

struct HarnessOptions {
    int width = 1200, height = 800;
    std::string lang = "de";  // the device language
    uint64_t seed = 1;
    std::filesystem::path dataDir;    // "" makes a fresh temporary folder
    std::filesystem::path resources;  // "" uses the built resources
    bool start = true;                // run start-up (else the test builds its own screen)
    // Every frame is drawn by one lasting renderer, as in a window (shots use the same one),
    // so what it keeps between frames shows.
    bool drawEveryFrame = false;
    double frameMs = 1000.0 / 60.0;  // virtual time per frame: one logic step unless changed
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    App& app() { return *app_; }
    Game& game() { return *game_; }
    MyData& md() { return game_->mydata; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The ids of the screen and of the overlay on show ("" for none).
    std::string current() const;
    std::string overlay() const;
    // The view of screen `id`, or null when it is not built.
    NodePtr view(const std::string& id);
    // Screen "scene<number>" as its own class, or null.
    template <class S>
    S* screen(int number) {
        return dynamic_cast<S*>(app_->scenes->scene("scene" + std::to_string(number)));
    }

    void startUp();
    void frames(int n);
    void waitMs(double ms);  // whole frames, at least ms of virtual time
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double ms);
    void back();
    // Taps the middle of a node where it stands on the screen; false when there is none.
    [[nodiscard]] bool tapNode(const NodePtr& node);
    // The same for the first node of that name on the stage (see findNode).
    [[nodiscard]] bool tapNode(const std::string& name);
    // The middle of the top-most visible node of that name, or none when none shows.
    std::optional<Point> whereShown(const std::string& name);
    // Taps the top-most visible node of that name; false when none shows.
    [[nodiscard]] bool tapNamed(const std::string& name);
    // Presses and releases it without running a frame: the clock moves only where a test says.
    [[nodiscard]] bool pressAndRelease(const std::string& name);

    // Runs frames until the game's clock reaches `ms`, calling `everyFrame` after each.
    void runUntil(double ms, const std::function<void()>& everyFrame = {});
    // Runs until `done` holds, looking every `stepMs` of virtual time for at most `maxMs`;
    // whether it holds in the end.
    [[nodiscard]] bool waitFor(const std::function<bool()>& done, double maxMs = 20000,
                               double stepMs = 50);
    // The same, looking after every frame for at most `maxFrames` frames.
    [[nodiscard]] bool waitForFrames(const std::function<bool()>& done, int maxFrames = 900);

    // Waits for the guide's dialog to rest, taps the guide as a child would, and waits until
    // play takes touches; whether all of it came.
    [[nodiscard]] bool closeGuideDialog(double inputWithinMs = 20000);

    // Plays so far of a sound whose file name holds `part`, on `channel` when that is not 0.
    int plays(const std::string& part, int channel = 0) const;

    // Waits past the splash, then opens exercise `number` at a stored level and number range,
    // as the menu would, and runs until it is the screen on show; whether it came.
    [[nodiscard]] bool openExercise(int number, int storedLevel, int range);
    // The same, and the screen as its own class (null when it is not one).
    template <class S>
    S* openExercise(int number, int storedLevel, int range) {
        return openExercise(number, storedLevel, range) ? screen<S>(number) : nullptr;
    }
    // Waits for the title, then switches to screen `id` with `menu` as the chosen menu, as the
    // title's controls would, and runs `settleMs`; whether `id` is then on show.
    [[nodiscard]] bool openFromTitle(const std::string& id, const std::string& menu = "menu1",
                                     double settleMs = 700);
    // Waits for the title, then switches straight to mini-game `number` ("scene10".."scene14")
    // and runs until it is the screen on show; false when it did not come. A first visit then
    // opens the guide's dialog.
    [[nodiscard]] bool openGame(int number);

    bool shot(const std::filesystem::path& png);
    // Renders the frame; keeps it as NAME in $NUMBOLO_SHOTS when that is set (for looking).
    bool keepShot(const std::string& name);
    nlohmann::json state();
    nlohmann::json storedFile() const;  // progress.json as on disk, or null

  private:
    HarnessOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<App> app_;
    std::unique_ptr<Game> game_;
};

nlohmann::json nodeTree(const Node& node);
// Advances a store's virtual clock `now` to `until` in 10 ms frames, polling it every frame.
template <class Store>
void pollUntil(Store& store, double& now, double until) {
    for (; now <= until; now += 10) store.poll();
    now = until;
}
// The first node of that name in `root`'s tree, `root` first, each node before its children.
NodePtr findNode(const NodePtr& root, const std::string& name);
// The first text of a node of that name in `root`'s tree, or "" when there is none.
std::string textOf(const NodePtr& root, const std::string& name);
// The top-most visible node of that name in a dump of the tree, front to back, or null.
const nlohmann::json* findShown(const nlohmann::json& tree, const std::string& name);

}  // namespace numbolo
