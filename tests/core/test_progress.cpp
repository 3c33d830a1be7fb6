// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/progress.h"
#include "harness/harness.h"
#include "harness/scratch_folder.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives a ProgressStore against a real progress.json in a scratch folder, with a clock that the
// tests move by hand. A test puts a file in place or leaves it out, calls start(), looks at the
// tree in memory through root(), then lets runUntil() advance the clock and looks at what reached
// the disk. playedTree() supplies a valid file with progress in it, and expectDefaultTree()
// describes a fresh one. The file must be complete before start(), because that is where it is
// read and mended.
class ProgressTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running. With an empty scratch path, file
    // would become a bare "progress.json" in the working directory.
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        dir = scratch.path;
        file = dir / "progress.json";
    }

    // Start-up as the app does it: open, then fill the defaults of a new store.
    ProgressStore& start() {
        // Some tests call start() in a loop on one fixture. Going back to zero makes their
        // runUntil(1000) count from the new store's start.
        now = 0;
        // The lambda captures this and reads now at the moment of the call, so moving the member
        // moves the store's time with no further notice.
        store = std::make_unique<ProgressStore>(file, [this] { return now; });
        store->open();
        store->initializeAutoStore();
        return *store;
    }

    // The time is absolute, not a span: runUntil(990) followed by runUntil(1000) moves on by 10
    // ms.
    void runUntil(double until) { pollUntil(*store, now, until); }

    // Reads the file afresh, so a comparison sees what was really written and not the store's own
    // memory.
    json onDisk() const { return readJson(file); }

    // Empties the folder but for progress.json. Tests that loop over several bad files need it,
    // since they expect the backup of the current file under number 1.
    void clearBackups() {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // The iterator's paths start with dir just as file does, so a plain comparison finds
            // the one to keep. remove_all also takes folders with content.
            if (entry.path() != file) fs::remove_all(entry.path());
        }
    }

    // A valid tree with some progress, so that a mend can be seen to keep what is valid.
    static json playedTree() {
        // The default root gives only the shape here. The loops below set the values outright, so
        // that the expectations don't lean on the defaults under test.
        ProgressRoot root;
        json tree = toJson(root);
        // JSON arrays count from 0 while the accessors count from 1: players[1] here is player(2)
        // in the checks, and range[1]["scene"][2] is rangeRecord(2).exercise(3).
        for (int k = 0; k < kPlayerCount; ++k) {
            tree["players"][k]["name"] = "Player" + std::to_string(k + 1);
            tree["players"][k]["num_range"] = 1;
            tree["players"][k]["soundOn"] = true;
            for (int r = 0; r < kRangeCount; ++r) {
                for (int e = 0; e < kExerciseCount; ++e) {
                    // The first exercise of a range starts at level 1, the other ones at 0, which
                    // stands for locked.
                    tree["players"][k]["range"][r]["scene"][e]["level"] = e == 0 ? 1 : 0;
                }
            }
        }
        for (int r = 0; r < kRangeCount; ++r) {
            // The games of a table are members of an object, so their numbers are text keys:
            // game(11) is found under "11".
            for (const char* g : {"10", "11", "12", "13", "14"}) {
                tree["highscore"][r]["scene"][g] = {{"score", 0}, {"player", 1}};
            }
        }
        tree["app_info"] = {{"version", "1.0"}, {"last_player", 4}};
        // From here on the values differ from the defaults (num_range 2 against 1, level 3 against
        // 0, score 42 against 0), so a mend that resets too much shows up.
        tree["players"][1]["num_range"] = 2;
        tree["players"][1]["language"] = "de";
        tree["players"][1]["soundOn"] = false;
        tree["players"][1]["range"][1]["scene"][2]["level"] = 3;
        tree["highscore"][1]["scene"]["11"] = {{"score", 42}, {"player", 3}};
        return tree;
    }

    // Members are destroyed in reverse order, so the store goes first, while its clock and the
    // folder still exist.
    ScratchFolder scratch{"numbolo-progress"};
    fs::path dir, file;
    // The store's time in milliseconds.
    double now = 0;
    std::unique_ptr<ProgressStore> store;
};

// Searches the tree depth first and stops at the first hit. The parser keeps 1 as an integer and
// 1.0 as a float, so a level written as 1.0 is found, while the version text "1.0" doesn't count.
bool hasFraction(const json& value) {
    if (value.is_number_float()) return true;
    if (value.is_structured()) {
        for (const json& item : value) {
            if (hasFraction(item)) return true;
        }
    }
    return false;
}

// ASSERT leaves only this helper, not the test that called it. A caller that must stop as well
// wraps the call in ASSERT_NO_FATAL_FAILURE.
void expectDefaultTree(const json& tree) {
    ASSERT_TRUE(tree.is_object());
    // The sizes are plain numbers, so a changed count constant fails here instead of moving the
    // expectation along.
    ASSERT_EQ(tree["players"].size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const json& p = tree["players"][k];
        EXPECT_EQ(p["name"], "Player" + std::to_string(k + 1));
        EXPECT_EQ(p["num_range"], 1);
        EXPECT_EQ(p["soundOn"], true);
        EXPECT_FALSE(p.contains("language"));
        ASSERT_EQ(p["range"].size(), 2u);
        for (const json& range : p["range"]) {
            std::vector<int> levels;
            for (const json& e : range["scene"]) levels.push_back(e["level"].get<int>());
            // Comparing the whole list also fixes its length at eight exercises.
            EXPECT_EQ(levels, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
        }
    }
    ASSERT_EQ(tree["highscore"].size(), 2u);
    for (const json& table : tree["highscore"]) {
        EXPECT_EQ(table["scene"].size(), 5u);
        for (const char* g : {"10", "11", "12", "13", "14"}) {
            EXPECT_EQ(table["scene"][g], (json{{"score", 0}, {"player", 1}})) << g;
        }
    }
    EXPECT_EQ(tree["app_info"], (json{{"version", "1.0"}, {"last_player", 1}}));
}

TEST_F(ProgressTest, FirstStartWritesTheDefaultTreeASecondLater) {
    start();
    EXPECT_TRUE(store->storeWasNew());
    // One step short of the delay: a new store has its defaults in memory but no file yet.
    runUntil(990);
    EXPECT_FALSE(fs::exists(file));
    runUntil(1000);
    EXPECT_EQ(store->dataStore().writeCount(), 1);
    // The store stops being new once its first write is done.
    EXPECT_FALSE(store->storeWasNew());
    ASSERT_NO_FATAL_FAILURE(expectDefaultTree(onDisk()));
    EXPECT_FALSE(hasFraction(onDisk())) << "integers are written without a fraction";
    // Nine more seconds without a change must bring no second write.
    runUntil(10000);
    EXPECT_EQ(store->dataStore().writeCount(), 1);
}

TEST_F(ProgressTest, ValidFileIsTakenAsItIsAndNotWritten) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // start() reads it.
    std::ofstream(file) << playedTree().dump();
    start();
    EXPECT_FALSE(store->storeWasNew());
    const ProgressRoot& root = store->root();
    EXPECT_EQ(root.player(2).num_range, 2);
    EXPECT_EQ(root.player(2).language.get(), std::optional<std::string>("de"));
    EXPECT_FALSE(root.player(2).soundOn);
    EXPECT_EQ(root.player(2).rangeRecord(2).exercise(3).level, 3);
    EXPECT_EQ(root.highscoreTable(2).game(11).score, 42);
    EXPECT_EQ(root.highscoreTable(2).game(11).player, 3);
    EXPECT_EQ(root.app_info.last_player, 4);
    // Compares the whole tree, which covers the members not named above.
    EXPECT_EQ(store->toJson(), playedTree());
    runUntil(10000);
    EXPECT_EQ(store->dataStore().writeCount(), 0);
}

TEST_F(ProgressTest, MisshapenFilesAreMendedMemberByMemberAndWrittenBack) {
    using Spoil = std::function<void(json&)>;
    using Check = std::function<void(const ProgressRoot&)>;
    struct Case {
        const char* name;
        Spoil spoil;
        Check check;
    };
    // Three values in separate branches of the tree. A case uses this check when its damage lies
    // elsewhere, to show that the mend left them alone.
    const auto keepsPlayed = [](const ProgressRoot& r) {
        EXPECT_EQ(r.player(2).num_range, 2);
        EXPECT_EQ(r.player(2).rangeRecord(2).exercise(3).level, 3);
        EXPECT_EQ(r.highscoreTable(2).game(11).score, 42);
    };
    // Levels and scores outside their range go to the nearest limit, while last_player and
    // num_range fall back to their default. A level of 2.5 becomes 0, but 3.0 is taken as 3.
    const Case cases[] = {
        {"empty object", [](json& t) { t = json::object(); },
         [](const ProgressRoot& r) { expectDefaultTree(toJson(r)); }},
        {"five players", [](json& t) { t["players"].erase(5); },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             EXPECT_EQ(r.player(6).name.get(), "Player6");
             EXPECT_EQ(r.player(6).rangeRecord(1).exercise(1).level, 1);
         }},
        {"seven players", [](json& t) { t["players"].push_back(t["players"][0]); }, keepsPlayed},
        {"last_player 9", [](json& t) { t["app_info"]["last_player"] = 9; },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             // 9 becomes the default 1, not the nearest player 6.
             EXPECT_EQ(r.app_info.last_player, 1);
         }},
        {"num_range 3", [](json& t) { t["players"][1]["num_range"] = 3; },
         [](const ProgressRoot& r) {
             // Here too the default is taken, not the upper limit 2.
             EXPECT_EQ(r.player(2).num_range, 1);
             EXPECT_EQ(r.player(2).language.get(), std::optional<std::string>("de"));
         }},
        {"level 5", [](json& t) { t["players"][1]["range"][1]["scene"][2]["level"] = 5; },
         [](const ProgressRoot& r) {
             EXPECT_EQ(r.player(2).rangeRecord(2).exercise(3).level, 4) << "done, not locked";
             EXPECT_EQ(r.player(2).num_range, 2);
         }},
        {"level 2^63",
         [](json& t) { t["players"][1]["range"][1]["scene"][2]["level"] = 1ull << 63; },
         [](const ProgressRoot& r) { EXPECT_EQ(r.player(2).rangeRecord(2).exercise(3).level, 4); }},
        {"level -2^63 and level 1e300",
         [](json& t) {
             // Both values lie outside int, and casting 1e300 to an integer is undefined in C++,
             // so the range has to be judged before the conversion.
             t["players"][1]["range"][1]["scene"][2]["level"] = std::numeric_limits<int64_t>::min();
             t["players"][1]["range"][1]["scene"][3]["level"] = 1e300;
         },
         [](const ProgressRoot& r) {
             EXPECT_EQ(r.player(2).rangeRecord(2).exercise(3).level, 0);
             EXPECT_EQ(r.player(2).rangeRecord(2).exercise(4).level, 4);
         }},
        {"exercise 1 locked", [](json& t) { t["players"][0]["range"][0]["scene"][0]["level"] = 0; },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             // 0 is a valid level for the other exercises, but the first one must stay open, so it
             // is raised to 1.
             EXPECT_EQ(r.player(1).rangeRecord(1).exercise(1).level, 1);
         }},
        {"language fr", [](json& t) { t["players"][1]["language"] = "fr"; },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             // An unknown language is removed, not replaced by a known one.
             EXPECT_FALSE(r.player(2).language.get().has_value());
         }},
        {"language path", [](json& t) { t["players"][1]["language"] = "../x"; },
         [](const ProgressRoot& r) { EXPECT_FALSE(r.player(2).language.get().has_value()); }},
        {"missing best score", [](json& t) { t["highscore"][1]["scene"].erase("12"); },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             EXPECT_EQ(r.highscoreTable(2).game(12).score, 0);
             EXPECT_EQ(r.highscoreTable(2).game(12).player, 1);
         }},
        {"missing high-score tables", [](json& t) { t.erase("highscore"); },
         [](const ProgressRoot& r) {
             EXPECT_EQ(r.player(2).num_range, 2);
             EXPECT_EQ(r.highscoreTable(2).game(11).score, 0);
         }},
        {"string for a number", [](json& t) { t["highscore"][1]["scene"]["11"]["score"] = "42"; },
         [](const ProgressRoot& r) {
             // The text "42" is not converted. Only the score is reset, and the holder next to it
             // stays 3.
             EXPECT_EQ(r.highscoreTable(2).game(11).score, 0);
             EXPECT_EQ(r.highscoreTable(2).game(11).player, 3);
         }},
        {"non-integer level",
         [](json& t) { t["players"][1]["range"][1]["scene"][2]["level"] = 2.5; },
         [](const ProgressRoot& r) { EXPECT_EQ(r.player(2).rangeRecord(2).exercise(3).level, 0); }},
        {"integral level with fraction",
         [](json& t) { t["players"][1]["range"][1]["scene"][2]["level"] = 3.0; }, keepsPlayed},
        {"negative score", [](json& t) { t["highscore"][1]["scene"]["11"]["score"] = -5; },
         [](const ProgressRoot& r) { EXPECT_EQ(r.highscoreTable(2).game(11).score, 0); }},
        {"huge score", [](json& t) { t["highscore"][1]["scene"]["11"]["score"] = 1ull << 40; },
         [](const ProgressRoot& r) {
             // 2^40 is too big for int and its low 32 bits are all zero, so plain narrowing would
             // turn the best score into 0.
             EXPECT_EQ(r.highscoreTable(2).game(11).score, std::numeric_limits<int>::max());
             EXPECT_EQ(r.highscoreTable(2).game(11).player, 3);
         }},
        {"player not an object", [](json& t) { t["players"][1] = 5; },
         [](const ProgressRoot& r) {
             // Nothing in a 5 can be kept, so the whole player returns to defaults, the name
             // included.
             EXPECT_EQ(r.player(2).name.get(), "Player2");
             EXPECT_EQ(r.player(2).num_range, 1);
         }},
        {"wrong types everywhere",
         [](json& t) {
             // Four kinds of mismatch: text for a bool, an object for an array, an array for an
             // object, and null for an object. They all avoid player 2 and table 2, so keepsPlayed
             // still holds.
             t["players"][0]["soundOn"] = "yes";
             t["players"][0]["range"] = json::object();
             t["highscore"][0]["scene"] = json::array();
             t["app_info"] = nullptr;
         },
         [&](const ProgressRoot& r) {
             keepsPlayed(r);
             EXPECT_TRUE(r.player(1).soundOn);
             EXPECT_EQ(r.app_info.version.get(), "1.0");
         }},
        {"unknown member", [](json& t) { t["players"][0]["colour"] = "red"; }, keepsPlayed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json tree = playedTree();
        c.spoil(tree);
        clearBackups();
        const std::string asStored = tree.dump();
        std::ofstream(file, std::ios::trunc) << asStored;
        start();
        // The backup must exist right after start(), before the clock moves and the file is
        // replaced. It is compared as text, byte for byte.
        EXPECT_EQ(readFile(store->dataStore().backupFile(1)), asStored) << "kept before the mend";
        EXPECT_FALSE(store->storeWasNew());
        c.check(store->root());
        runUntil(1000);
        EXPECT_EQ(store->dataStore().writeCount(), 1) << "a mend is a change";
        const json written = onDisk();
        EXPECT_EQ(written, store->toJson());
        // Runs the same check on the written file, read into a new root. fromJson returns whether
        // it had to mend something, so false shows that one mend is enough.
        c.check([&] {
            ProgressRoot reread;
            EXPECT_FALSE(fromJson(written, reread)) << "the mended tree needs no further mend";
            return reread;
        }());
        EXPECT_FALSE(fs::exists(store->dataStore().backupFile(2)));
    }
}

TEST_F(ProgressTest, MendedFileIsNotReplacedWhenNoBackupCanBeKept) {
    json tree = playedTree();
    tree["players"][1]["range"][1]["scene"][2]["level"] = 9;
    const std::string asStored = tree.dump();
    std::ofstream(file) << asStored;
    // A folder under this name makes opening the temporary file for writing fail.
    fs::create_directories(dir / "progress.json.bad.1.tmp");  // the backup cannot be written
    start();
    EXPECT_EQ(store->root().player(2).rangeRecord(2).exercise(3).level, 4);
    // A later change by the player must not bring about the write either: the only copy of the
    // stored text stays as it was.
    store->root().player(1).soundOn = false;
    runUntil(10000);
    EXPECT_EQ(store->dataStore().writeCount(), 0);
    EXPECT_EQ(readFile(file), asStored);
}

TEST_F(ProgressTest, UndecodableFileIsKeptAsideAndReplacedByDefaults) {
    // The first text breaks off, the other two are valid JSON but not objects. They count as a new
    // store, unlike an empty object, which is mended.
    for (const std::string broken : {"{\"players\": [{\"name\": ", "[1, 2, 3]", "null"}) {
        SCOPED_TRACE(broken);
        clearBackups();
        std::ofstream(file, std::ios::trunc) << broken;
        start();
        EXPECT_TRUE(store->storeWasNew());
        EXPECT_EQ(readFile(store->dataStore().backupFile(1)), broken);
        runUntil(1000);
        ASSERT_NO_FATAL_FAILURE(expectDefaultTree(onDisk()));
    }
}

TEST_F(ProgressTest, EveryAssignmentIsAChangeEvenOfAnEqualValue) {
    std::ofstream(file) << playedTree().dump();
    start();
    ProgressRoot& root = store->root();
    // The values equal the stored ones, except for the language, which player 4 doesn't have yet.
    const std::vector<std::pair<const char*, std::function<void()>>> assignments = {
        {"level", [&] { root.player(6).rangeRecord(2).exercise(8).level = 0; }},
        {"num_range", [&] { root.player(1).num_range = 1; }},
        {"soundOn", [&] { root.player(3).soundOn = true; }},
        {"language", [&] { root.player(4).language = "en"; }},
        {"name", [&] { root.player(5).name = "Player5"; }},
        {"score", [&] { root.highscoreTable(2).game(14).score = 0; }},
        {"holder", [&] { root.highscoreTable(1).game(10).player = 1; }},
        {"version", [&] { root.app_info.version = "1.0"; }},
        {"last_player", [&] { root.app_info.last_player = 4; }},
    };
    int writes = 0;
    for (const auto& [name, assign] : assignments) {
        SCOPED_TRACE(name);
        const int readBefore = root.player(2).num_range;  // reading is no change
        EXPECT_EQ(readBefore, 2);
        EXPECT_FALSE(store->dataStore().hasUnsavedChanges());
        assign();
        EXPECT_TRUE(store->dataStore().hasUnsavedChanges());
        // flush() writes without waiting for the clock and must clear the unsaved mark, or the
        // next pass would fail at its first check.
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->dataStore().writeCount(), ++writes);
    }
    EXPECT_EQ(onDisk()["players"][3]["language"], "en");
}

TEST_F(ProgressTest, BadIndicesClampIntoRange) {
    start();
    ProgressRoot& root = store->root();
    // Comparing addresses shows that a bad index gives the nearest valid element itself, not a
    // copy: 0 gives player 1, and 99 gives player 6.
    EXPECT_EQ(&root.player(0), &root.player(1));
    EXPECT_EQ(&root.player(99), &root.player(6));
    EXPECT_EQ(&root.highscoreTable(-1), &root.highscoreTable(1));
    EXPECT_EQ(&root.highscoreTable(3), &root.highscoreTable(2));
    EXPECT_EQ(&root.highscoreTable(1).game(9), &root.highscoreTable(1).game(10));
    EXPECT_EQ(&root.highscoreTable(1).game(15), &root.highscoreTable(1).game(14));
    // Guards against an accessor that maps valid numbers onto one element, which would pass the
    // checks above.
    EXPECT_NE(&root.highscoreTable(1).game(12), &root.highscoreTable(1).game(13));
    EXPECT_EQ(&root.player(1).rangeRecord(5), &root.player(1).rangeRecord(2));
    EXPECT_EQ(&root.player(1).rangeRecord(1).exercise(0),
              &root.player(1).rangeRecord(1).exercise(1));
    EXPECT_EQ(&root.player(1).rangeRecord(1).exercise(9),
              &root.player(1).rangeRecord(1).exercise(8));
}

}  // namespace
}  // namespace numbolo
