// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace numbolo {

namespace {

using nlohmann::json;

int clampIndex(int k, int count) {
    return std::clamp(k, 1, count) - 1;
}

std::string gameKey(int sceneNumber) {
    return std::to_string(sceneNumber);
}

int defaultLevel(int exercise) {
    return exercise == 1 ? 1 : 0;
}

void bindTree(ProgressRoot& root, ChangeSink* sink) {
    for (PlayerRecord& player : root.players) {
        player.name.bind(sink);
        player.num_range.bind(sink);
        player.soundOn.bind(sink);
        player.language.bind(sink);
        for (RangeRecord& range : player.range) {
            for (ExerciseProgress& exercise : range.scene) exercise.level.bind(sink);
        }
    }
    for (HighscoreTable& table : root.highscore) {
        for (HighscoreRecord& record : table.scene) {
            record.score.bind(sink);
            record.player.bind(sink);
        }
    }
    root.app_info.version.bind(sink);
    root.app_info.last_player.bind(sink);
}

void fillDefaults(ProgressRoot& root) {
    for (int k = 1; k <= kPlayerCount; ++k) {
        PlayerRecord& player = root.player(k);
        player.name = "Player" + std::to_string(k);
        player.num_range = 1;
        player.soundOn = true;
        player.language = std::nullopt;
        for (RangeRecord& range : player.range) {
            for (int e = 1; e <= kExerciseCount; ++e) range.exercise(e).level = defaultLevel(e);
        }
    }
    for (HighscoreTable& table : root.highscore) {
        for (HighscoreRecord& record : table.scene) {
            record.score = 0;
            record.player = 1;
        }
    }
    root.app_info.version = "1.0";
    root.app_info.last_player = 1;
}

// Reads stored values with their type and range checked, noting every value it had to replace.
class Mender {
  public:
    bool mended = false;

    const json* member(const json* object, const char* key) {
        if (object == nullptr || !object->is_object()) return nullptr;
        const auto it = object->find(key);
        return it == object->end() ? nullptr : &*it;
    }

    // Element i of an array that must hold exactly `count` elements.
    const json* element(const json* array, std::size_t i, std::size_t count) {
        if (array == nullptr || !array->is_array()) {
            mended = true;
            return nullptr;
        }
        if (array->size() != count && i == 0) mended = true;
        return i < array->size() ? &(*array)[i] : nullptr;
    }

    int integer(const json* value, int lo, int hi, int fallback) {
        if (const auto v = asInteger(value); v && *v >= lo && *v <= hi) {
            return static_cast<int>(*v);
        }
        mended = true;
        return fallback;
    }

    // A count that only grows (a level, a score): one above the top is taken as the top, so a
    // finished exercise stays finished.
    int count(const json* value, int lo, int hi, int fallback) {
        if (const auto v = asInteger(value); v && *v > hi) {
            mended = true;
            return hi;
        }
        return integer(value, lo, hi, fallback);
    }

    bool boolean(const json* value, bool fallback) {
        if (value != nullptr && value->is_boolean()) return value->get<bool>();
        mended = true;
        return fallback;
    }

    std::string text(const json* value, const std::string& fallback) {
        if (value != nullptr && value->is_string()) return value->get<std::string>();
        mended = true;
        return fallback;
    }

    // Absent is valid; anything but "de" or "en" reads as absent.
    std::optional<std::string> language(const json* value) {
        if (value == nullptr) return std::nullopt;
        if (value->is_string()) {
            const std::string& code = value->get_ref<const std::string&>();
            if (code == "de" || code == "en") return code;
        }
        mended = true;
        return std::nullopt;
    }

  private:
    // Integral values only, saturated to the 64-bit range; an integral value written with a
    // fraction is taken but rewritten.
    std::optional<std::int64_t> asInteger(const json* value) {
        constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
        if (value == nullptr) return std::nullopt;
        if (value->is_number_unsigned()) {
            const auto v = value->get<std::uint64_t>();
            return v > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(v);
        }
        if (value->is_number_integer()) return value->get<std::int64_t>();
        if (value->is_number_float()) {
            const double d = value->get<double>();
            if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
            mended = true;
            if (std::fabs(d) >= 9.0e18)
                return d > 0 ? kMax : std::numeric_limits<std::int64_t>::min();
            return static_cast<std::int64_t>(d);
        }
        return std::nullopt;
    }
};

}  // namespace

ExerciseProgress& RangeRecord::exercise(int e) {
    return scene[clampIndex(e, kExerciseCount)];
}
const ExerciseProgress& RangeRecord::exercise(int e) const {
    return scene[clampIndex(e, kExerciseCount)];
}

RangeRecord& PlayerRecord::rangeRecord(int r) {
    return range[clampIndex(r, kRangeCount)];
}
const RangeRecord& PlayerRecord::rangeRecord(int r) const {
    return range[clampIndex(r, kRangeCount)];
}

HighscoreRecord& HighscoreTable::game(int sceneNumber) {
    return scene[clampIndex(sceneNumber - kFirstGameScene + 1, static_cast<int>(scene.size()))];
}
const HighscoreRecord& HighscoreTable::game(int sceneNumber) const {
    return scene[clampIndex(sceneNumber - kFirstGameScene + 1, static_cast<int>(scene.size()))];
}

PlayerRecord& ProgressRoot::player(int k) {
    return players[clampIndex(k, kPlayerCount)];
}
const PlayerRecord& ProgressRoot::player(int k) const {
    return players[clampIndex(k, kPlayerCount)];
}

HighscoreTable& ProgressRoot::highscoreTable(int r) {
    return highscore[clampIndex(r, kRangeCount)];
}
const HighscoreTable& ProgressRoot::highscoreTable(int r) const {
    return highscore[clampIndex(r, kRangeCount)];
}

json toJson(const ProgressRoot& root) {
    json players = json::array();
    for (const PlayerRecord& player : root.players) {
        json ranges = json::array();
        for (const RangeRecord& range : player.range) {
            json scenes = json::array();
            for (const ExerciseProgress& exercise : range.scene) {
                scenes.push_back({{"level", exercise.level.get()}});
            }
            ranges.push_back({{"scene", std::move(scenes)}});
        }
        json record = {{"name", player.name.get()},
                       {"num_range", player.num_range.get()},
                       {"soundOn", player.soundOn.get()},
                       {"range", std::move(ranges)}};
        if (player.language.get()) record["language"] = *player.language.get();
        players.push_back(std::move(record));
    }
    json tables = json::array();
    for (const HighscoreTable& table : root.highscore) {
        json games = json::object();
        for (int s = kFirstGameScene; s <= kLastGameScene; ++s) {
            const HighscoreRecord& record = table.game(s);
            games[gameKey(s)] = {{"score", record.score.get()}, {"player", record.player.get()}};
        }
        tables.push_back({{"scene", std::move(games)}});
    }
    return {{"players", std::move(players)},
            {"highscore", std::move(tables)},
            {"app_info",
             {{"version", root.app_info.version.get()},
              {"last_player", root.app_info.last_player.get()}}}};
}

bool fromJson(const json& stored, ProgressRoot& root) {
    Mender m;
    const json* top = stored.is_object() ? &stored : nullptr;
    if (top == nullptr) m.mended = true;

    const json* players = m.member(top, "players");
    for (int k = 1; k <= kPlayerCount; ++k) {
        PlayerRecord& player = root.player(k);
        const json* p = m.element(players, k - 1, kPlayerCount);
        player.name = m.text(m.member(p, "name"), "Player" + std::to_string(k));
        player.num_range = m.integer(m.member(p, "num_range"), 1, kRangeCount, 1);
        player.soundOn = m.boolean(m.member(p, "soundOn"), true);
        player.language = m.language(m.member(p, "language"));
        const json* ranges = m.member(p, "range");
        for (int r = 1; r <= kRangeCount; ++r) {
            const json* scenes = m.member(m.element(ranges, r - 1, kRangeCount), "scene");
            for (int e = 1; e <= kExerciseCount; ++e) {
                const json* level = m.member(m.element(scenes, e - 1, kExerciseCount), "level");
                // Exercise 1 is never locked.
                player.rangeRecord(r).exercise(e).level =
                    m.count(level, e == 1 ? 1 : 0, kTopLevel, defaultLevel(e));
            }
        }
    }

    const json* tables = m.member(top, "highscore");
    for (int r = 1; r <= kRangeCount; ++r) {
        const json* games = m.member(m.element(tables, r - 1, kRangeCount), "scene");
        if (games == nullptr || !games->is_object()) m.mended = true;
        for (int s = kFirstGameScene; s <= kLastGameScene; ++s) {
            HighscoreRecord& record = root.highscoreTable(r).game(s);
            const json* g = m.member(games, gameKey(s).c_str());
            record.score = m.count(m.member(g, "score"), 0, std::numeric_limits<int>::max(), 0);
            record.player = m.integer(m.member(g, "player"), 1, kPlayerCount, 1);
        }
    }

    const json* info = m.member(top, "app_info");
    root.app_info.version = m.text(m.member(info, "version"), "1.0");
    root.app_info.last_player = m.integer(m.member(info, "last_player"), 1, kPlayerCount, 1);

    // Members the tree does not know of, or extra elements, are dropped: that too is a mend.
    return m.mended || toJson(root) != stored;
}

ProgressStore::ProgressStore(std::filesystem::path file, DataStore::NowMs nowMs)
    : store_(std::move(file), std::move(nowMs)) {
    fillDefaults(root_);  // unbound: the tree always has its full shape, yet nothing is changed
    bindTree(root_, &store_);
    store_.setEncoder([this] { return numbolo::toJson(root_); });
}

void ProgressStore::open() {
    std::optional<json> stored = store_.readFile();
    wasNew_ = !stored.has_value();
    if (wasNew_) return;
    bindTree(root_, nullptr);
    const bool mended = fromJson(*stored, root_);
    bindTree(root_, &store_);
    // The file as it was stays beside the mended one; without that copy it is not replaced.
    if (mended && store_.keepFileAsRead()) store_.changed();
}

bool ProgressStore::storeWasNew() const {
    return wasNew_ && store_.writeCount() == 0;
}

void ProgressStore::initializeAutoStore() {
    if (!storeWasNew()) return;
    fillDefaults(root_);
}

}  // namespace numbolo
