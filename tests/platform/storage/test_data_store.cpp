// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/scratch_folder.h"
#include "platform/storage/data_store.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks when a data store writes, what it accepts when reading, and what stays on disk when a
// read or write fails. Each test works in a scratch folder with a clock that moves only when the
// test moves it. Assigning the tracked value tells the bound store that something changed; polling
// then lets its timers run out, and flush writes without waiting for them. A write takes the
// encoder's tree and goes by way of progress.json.tmp, so the main file is either the old or the
// new one. A store must therefore be made and bound before the value is assigned.
void spit(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class DataStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        dir = scratch.path;
        file = dir / "progress.json";
    }
    // Runs even when a failed ASSERT has left the test early, so a file without permissions does
    // not stay that way.
    void TearDown() override { allowFile(); }

    void clearFolder() {
        allowFile();
        // Empties the folder but keeps it. remove_all takes away a symlink itself, not what it
        // points to.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    }

    // Undoes a test's chmod; never follows a link (it may point at a device).
    void allowFile() {
        // With the error code a file that does not exist is no failure: its type is simply not
        // regular, and nothing is changed.
        std::error_code ec;
        if (fs::symlink_status(file, ec).type() == fs::file_type::regular)
            fs::permissions(file, fs::perms::owner_all, ec);
    }

    // A store over one tracked number, on the virtual clock.
    DataStore& makeStore(const fs::path& where) {
        // Replaces and destroys the store of an earlier round, so the value has to be bound again
        // below. The clock reads the fixture's now at each call.
        store = std::make_unique<DataStore>(where, [this] { return now; });
        store->setEncoder([this] { return json{{"value", value.get()}}; });
        value.bind(store.get());
        return *store;
    }

    void runUntil(double until) { pollUntil(*store, now, until); }

    ScratchFolder scratch{"numbolo-store"};
    fs::path dir, file;
    double now = 0;
    Tracked<int> value;
    std::unique_ptr<DataStore> store;
};

// Two timers compete: one second after the newest change, and four seconds after the first change
// not yet written. Whichever is due first writes and clears both.
TEST_F(DataStoreTest, WritesAfterQuietSecondOrAtLatestFourSecondsAfterFirstUnsavedChange) {
    struct Case {
        const char* name;
        std::vector<double> changes;
        std::vector<double> writes;
    };
    std::vector<double> stream;  // a change every 300 ms, never pausing for a second
    for (double t = 0; t <= 9900; t += 300) stream.push_back(t);
    // In the stream the change at 0 forces a write at 4000. The next change, at 4200, forces one
    // at 8200. The one at 8400 would be due at 12400, but the stream stops at 9900 and the quiet
    // second ends first, at 10900.
    const Case cases[] = {
        {"one change", {0}, {1000}},
        {"one burst, one write", {0, 300, 600, 900}, {1900}},
        {"two bursts", {0, 500, 3000, 3200}, {1500, 4200}},
        {"just over a second apart", {0, 1100}, {1000, 2100}},
        {"never-pausing stream", stream, {4000, 8200, 10900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = 0;
        fs::remove(file);
        makeStore(file);
        std::vector<double> writes;
        std::size_t next = 0;
        int lastChange = -1;
        // Runs more than four seconds past the last expected write, so a stray later one would be
        // caught.
        for (; now <= 15000; now += 10) {
            // Comparing doubles with == is exact here, as now takes whole steps of 10. A change
            // time that is not a multiple of 10 would never be reached and would hold up those
            // after it.
            if (next < c.changes.size() && c.changes[next] == now) {
                lastChange = static_cast<int>(next);
                value = lastChange;
                ++next;
            }
            // The count before and after the poll tells at which moment a write happened.
            const int before = store->writeCount();
            store->poll();
            if (store->writeCount() != before) {
                writes.push_back(now);
                // Each write holds the newest value.
                EXPECT_EQ(json::parse(readFile(file))["value"], lastChange) << "at " << now;
            }
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
}

TEST_F(DataStoreTest, ReadFileTakesOnlyAnObjectAndKeepsAnythingElseAside) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        bool object;
    };
    // A valid object followed by spaces, 12 bytes over the cap, so only its size can be the reason
    // for refusing it.
    const std::string tooLarge = "{\"value\": 3}" + std::string(DataStore::kMaxFileBytes, ' ');
    // The bytes in "not text" come with their length of 4 because one of them is zero, where a
    // plain C string would end.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", "", false},
        {"broken JSON", "{\"players\": [", false},
        {"not text", std::string("\xff\xfe\x00\x01", 4), false},
        {"top level array", "[1, 2]", false},
        {"top level number", "42", false},
        {"larger than the cap", tooLarge, false},
        {"object", "{\"value\": 3}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        if (c.content) spit(file, *c.content);
        const std::optional<json> tree = makeStore(file).readFile();
        EXPECT_EQ(tree.has_value(), c.object);
        // Still writable after bad content, since that has been moved out of the way and a new
        // file would overwrite nothing.
        EXPECT_TRUE(store->writable());
        if (c.object) {
            EXPECT_EQ((*tree)["value"], 3);
            EXPECT_TRUE(fs::exists(file));
        }
        const bool keptAside = c.content && !c.object;
        EXPECT_EQ(fs::exists(store->backupFile(1)), keptAside);
        if (keptAside) {
            EXPECT_EQ(readFile(store->backupFile(1)), *c.content);
            // Moved, not copied: the bad file no longer has the main name.
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

TEST_F(DataStoreTest, BackupsNeverReplaceEachOtherAndTheNewestFewAreKept) {
    // Folders in the way of the old and of a numbered backup name.
    fs::create_directory(dir / "progress.json.bad");
    fs::create_directory(dir / "progress.json.bad.2");
    // The folder occupies number 2, so "broken 1" becomes backup 3 and "broken 8" backup 10; the
    // copy made further down gets 11. Numbers go on rising and are not used again.
    for (int i = 1; i <= 8; ++i) {
        spit(file, "broken " + std::to_string(i));
        EXPECT_FALSE(makeStore(file).readFile().has_value());
        EXPECT_EQ(readFile(*store->newestBackup()), "broken " + std::to_string(i));
    }
    std::vector<std::string> kept;
    // Going up by number lists the backups from oldest to newest. Five are left, numbers 6 to 10.
    for (int n = 3; n <= 10; ++n) {
        if (fs::is_regular_file(store->backupFile(n)))
            kept.push_back(readFile(store->backupFile(n)));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"broken 4", "broken 5", "broken 6", "broken 7",
                                              "broken 8"}));
    EXPECT_TRUE(fs::is_directory(dir / "progress.json.bad"));

    // A readable object is copied as it was read, beside the file.
    spit(file, "{\"value\": 1, \"old\": true}");
    ASSERT_TRUE(makeStore(file).readFile().has_value());
    // Needs the successful readFile just before it on the same store, as it keeps what that call
    // read.
    ASSERT_TRUE(store->keepFileAsRead());
    EXPECT_EQ(readFile(store->backupFile(11)), readFile(file));
    EXPECT_TRUE(store->writable());
}

// Only what a process cannot read even as root: the tests may run as root.
TEST_F(DataStoreTest, FileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Opening a FIFO without a writer can block and /dev/zero has no end, so readFile must turn
    // both down by their kind and not by trying to read them through.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a symlink to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"no permission",
         [&] {
             spit(file, "{\"value\": 1}");
             fs::permissions(file, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        c.make();
        // With its permissions removed the file may still be readable, as it is for root; then
        // there is nothing unreadable to test.
        if (std::string(c.name) == "no permission" && ::access(file.c_str(), R_OK) == 0) continue;
        // Looks at the link itself, so a link replaced by a regular file would show as a different
        // type below.
        const fs::file_status before = fs::symlink_status(file);
        EXPECT_FALSE(makeStore(file).readFile().has_value());
        EXPECT_FALSE(store->writable());
        // From the second round on the value is already 7, so an assignment has to count as a
        // change even when the number stays the same.
        value = 7;
        // Counted from now, which is not reset between rounds; ten seconds are well past both
        // timers.
        runUntil(now + 10000);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->writeCount(), 0);
        EXPECT_TRUE(store->hasUnsavedChanges());
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        EXPECT_FALSE(store->newestBackup().has_value());
        EXPECT_FALSE(fs::exists(dir / "progress.json.tmp"));
    }
}

TEST_F(DataStoreTest, FailedWriteKeepsTreeDirtyAndRetriesASecondLater) {
    fs::create_directory(dir / "progress.json.tmp");  // in the way: every write fails
    makeStore(file);
    EXPECT_FALSE(store->readFile().has_value());

    value = 7;
    // The quiet second ends at 1000 and the write fails on the folder. The next try is due a
    // second after that, at 2000.
    runUntil(1000);
    EXPECT_EQ(store->writeCount(), 0);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(file));

    fs::remove(dir / "progress.json.tmp");
    // Ten milliseconds before the retry: removing the obstacle does not by itself set off a write.
    runUntil(1990);
    EXPECT_EQ(store->writeCount(), 0) << "waits for the next timer";
    runUntil(2000);
    EXPECT_EQ(store->writeCount(), 1);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(json::parse(readFile(file))["value"], 7);
}

TEST_F(DataStoreTest, FlushWritesPendingChangesAtOnceAndOnlyThen) {
    makeStore(dir / "new" / "folder" / "progress.json");  // folders are made as needed
    // Having nothing to write counts as success.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->writeCount(), 0) << "nothing unsaved, nothing written";

    value = 5;
    now = 10;
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->writeCount(), 1);
    EXPECT_EQ(json::parse(readFile(dir / "new" / "folder" / "progress.json"))["value"], 5);
    // The change at 0 would have been due at 1000 by the quiet timer and at 4000 by the other;
    // both moments pass without a second write.
    runUntil(6000);
    EXPECT_EQ(store->writeCount(), 1) << "the flush cancelled both timers";
}

TEST_F(DataStoreTest, WriteKilledHalfwayLeavesOldOrNewFileWhole) {
    makeStore(file);
    value = 1;
    ASSERT_TRUE(store->flush());
    const std::string oldText = readFile(file);

    // A tree of several megabytes takes long enough to encode and write to be killed midway.
    json big = json::array();
    for (int i = 0; i < 200000; ++i) big.push_back("entry number " + std::to_string(i));
    // This encoder ignores the tracked value and gives 2 itself; the assignment in the child only
    // marks the store as changed.
    store->setEncoder([&big] { return json{{"value", 2}, {"big", big}}; });

    int oldSurvived = 0;
    // The delays spread the kill from before the write has begun to when it may well be over.
    for (int delayUs : {0, 1000, 5000, 20000, 50000, 100000, 200000}) {
        SCOPED_TRACE(delayUs);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child changes its own copy of the store, so the parent's has nothing unsaved. _exit
        // keeps the child from running on into the rest of the test program.
        if (child == 0) {
            value = 2;
            store->flush();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // Without exceptions, broken text parses to a discarded value, which is not an object and
        // so fails the next check.
        const json onDisk = json::parse(readFile(file), nullptr, false);
        ASSERT_TRUE(onDisk.is_object()) << "the file is never half written";
        ASSERT_TRUE(onDisk["value"] == 1 || onDisk["value"] == 2);
        if (onDisk["value"] == 1) {
            ++oldSurvived;
            EXPECT_EQ(readFile(file), oldText);
        } else {
            EXPECT_EQ(onDisk["big"].size(), big.size());
            spit(file, oldText);  // start the next round from the old file again
        }
    }
    // If the new file were there each time, every kill would have come too late and the rounds
    // would show nothing about interrupted writes.
    EXPECT_GT(oldSurvived, 0);

    // A stray temporary file from a killed write is ignored and overwritten.
    spit(dir / "progress.json.tmp", "{\"value\": ");
    // A second store on the same file, as after a restart. It is not bound to the tracked value,
    // so changed() has to be called by hand before the flush.
    DataStore again(file, [this] { return now; });
    EXPECT_EQ((*again.readFile())["value"], 1);
    again.setEncoder([] { return json{{"value", 3}}; });
    again.changed();
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(json::parse(readFile(file))["value"], 3);
    EXPECT_FALSE(fs::exists(dir / "progress.json.tmp"));
}

}  // namespace
}  // namespace numbolo
