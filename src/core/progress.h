// SPDX-License-Identifier: GPL-3.0-or-later
// The stored progress tree (progress.json): six players with their settings and progress in both
// number ranges, the mini-games' best scores per number range, and the player chosen last.
// Every assignment into the tree is a change that the store writes about a second later.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/screen_table.h"
#include "platform/storage/data_store.h"

namespace numbolo {

constexpr int kPlayerCount = 6;
constexpr int kRangeCount = 2;
// The stored tree has an entry per exercise and a best score per mini-game of the screen table.
constexpr int kExerciseCount = screenCount(ScreenKind::Exercise);
constexpr int kGameCount = screenCount(ScreenKind::MiniGame);
constexpr int kFirstGameScene = nthScreen(ScreenKind::MiniGame, 1)->number;
constexpr int kLastGameScene = nthScreen(ScreenKind::MiniGame, kGameCount)->number;
constexpr int kTopLevel = 4;  // all three levels finished

struct ExerciseProgress {
    Tracked<int> level;  // 0 locked; 1..3 the level now played; 4 all awards won
};

struct RangeRecord {
    std::array<ExerciseProgress, kExerciseCount> scene;
    ExerciseProgress& exercise(int e);  // 1-based, clamped
    const ExerciseProgress& exercise(int e) const;
};

struct PlayerRecord {
    Tracked<std::string> name;
    Tracked<int> num_range;  // 1 numbers to 10, 2 numbers to 20
    Tracked<bool> soundOn;
    Tracked<std::optional<std::string>> language;  // "de" or "en"; none until set
    std::array<RangeRecord, kRangeCount> range;
    RangeRecord& rangeRecord(int r);  // 1-based, clamped
    const RangeRecord& rangeRecord(int r) const;
};

struct HighscoreRecord {
    Tracked<int> score;
    Tracked<int> player;  // 1..6, the holder
};

struct HighscoreTable {
    std::array<HighscoreRecord, kGameCount> scene;  // keyed by the games' numbers, "10".."14"
    HighscoreRecord& game(int sceneNumber);         // 10..14, clamped
    const HighscoreRecord& game(int sceneNumber) const;
};

struct AppInfo {
    Tracked<std::string> version;
    Tracked<int> last_player;  // 1..6
};

struct ProgressRoot {
    std::array<PlayerRecord, kPlayerCount> players;
    std::array<HighscoreTable, kRangeCount> highscore;
    AppInfo app_info;
    PlayerRecord& player(int k);  // 1-based, clamped
    const PlayerRecord& player(int k) const;
    HighscoreTable& highscoreTable(int r);  // 1-based, clamped
    const HighscoreTable& highscoreTable(int r) const;
};

// The tree as stored, and back. fromJson never throws: it keeps every valid member, puts the
// default where one is missing, of the wrong type or out of range (a level or score above the
// top is taken as the top), and returns true when it had to mend anything. It assigns through the
// tree, so call it on an unbound tree.
nlohmann::json toJson(const ProgressRoot& root);
bool fromJson(const nlohmann::json& stored, ProgressRoot& root);

// Owns the data store and the tree bound to it. Neither copied nor moved: references into the
// tree stay valid for the store's whole life.
class ProgressStore {
  public:
    ProgressStore(std::filesystem::path file, DataStore::NowMs nowMs);
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Reads the file; a misshapen tree is mended and, once the file as read is kept in a backup,
    // the mended tree is written back.
    void open();
    // True when no readable tree was found at opening and nothing has been written since.
    bool storeWasNew() const;
    // Fills the whole default tree when the store is new; otherwise does nothing.
    void initializeAutoStore();

    ProgressRoot& root() { return root_; }
    const ProgressRoot& root() const { return root_; }
    nlohmann::json toJson() const { return numbolo::toJson(root_); }

    void poll() { store_.poll(); }
    bool flush() { return store_.flush(); }
    const DataStore& dataStore() const { return store_; }

  private:
    DataStore store_;
    ProgressRoot root_;
    bool wasNew_ = true;
};

}  // namespace numbolo
