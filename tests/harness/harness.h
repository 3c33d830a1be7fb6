// Runs the real game headless on the virtual clock: taps, drags, the back key, time,
// screenshots and a dump of what is on screen, in the store and in the sound log.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game.h"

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
    double frameMs = 1000.0 / 60.0;   // virtual time per frame: one logic step unless changed
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    App& app() { return *app_; }
    Game& game() { return *game_; }
    MyData& md() { return game_->mydata; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void startUp();
    void frames(int n);
    void waitMs(double ms);  // whole frames, at least ms of virtual time
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double ms);
    void back();

    // Waits past the splash, then opens exercise `number` at a stored level and number range,
    // as the menu would, and runs until it is the screen on show.
    void openExercise(int number, int storedLevel, int range);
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

}  // namespace numbolo
