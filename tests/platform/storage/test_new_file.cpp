// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game writes, with something hostile standing at its name or at its temporary's:
// the write never waits, never reaches outside the folder, and either puts the new file in place
// or leaves the old one as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "harness/harness.h"
#include "platform/desktop/capture.h"
#include "platform/storage/data_store.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;

// Runs three ways of writing a file against five kinds of obstacle, each set once at the final
// name and once at the name with ".tmp" added, which makes 30 rounds. The rounds share one data
// folder and one folder beside it, so each clears both names, plants its obstacle, writes, and
// then looks at the final file, the temporary and the folder outside.
void spit(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct Hostile {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    bool writable;  // whether the new file can be put in place
};

struct Writer {
    const char* name;
    fs::path file;
    std::function<bool()> write;
};

TEST(NewFile, WritesNeverWaitFollowOrReachOutsideTheFolder) {
    // A FIFO would block an ordinary open for good: the alarm ends a hanging run.
    alarm(120);
    Harness h{HarnessOptions{.start = false}};
    const fs::path docs = h.dataDir();
    const fs::path outside = docs.parent_path() / (docs.filename().string() + "-outside");
    fs::create_directories(outside / "folder");
    spit(outside / "victim.txt", "victim");
    spit(docs / "source.png.txt", "default picture");

    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(picture);
    DataStore store(docs / "progress.json", [] { return 0.0; });
    store.setEncoder([] { return nlohmann::json{{"value", 2}}; });

    const Writer writers[] = {
        {"the save", docs / "progress.json",
         [&] {
             store.changed();
             return store.flush();
         }},
        {"a player picture", docs / "player1_de.png",
         [&] { return saveImage(h.app(), picture.get(), "player1_de.png"); }},
        {"a default picture copied", docs / "player2_en.png",
         [&] {
             return h.md().copyFile("source.png.txt", Folder::Documents, "player2_en.png",
                                    Folder::Documents, true) == CopyResult::Copied;
         }},
    };
    // Only the folder is marked as not writable: a regular file cannot be renamed over a
    // directory, while a FIFO or a link can be replaced without being opened or followed.
    const Hostile hostiles[] = {
        {"a FIFO",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }, true},
        {"a link to a file outside",
         [](const fs::path& at, const fs::path& out) {
             fs::create_symlink(out / "victim.txt", at);
         },
         true},
        {"a link to a folder outside",
         [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "folder", at); },
         true},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
        {"a dangling link",
         [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "gone", at); },
         true},
    };

    for (const Writer& w : writers) {
        fs::path temp = w.file;
        temp += ".tmp";
        for (const Hostile& hostile : hostiles) {
            for (const bool atTemporary : {true, false}) {
                SCOPED_TRACE(std::string(w.name) + ", " + hostile.name + " at the " +
                             (atTemporary ? "temporary" : "final") + " name");
                // remove_all deletes a link itself and not what it points to, so the outside
                // folder survives for the next round.
                fs::remove_all(w.file), fs::remove_all(temp);
                // With the obstacle at the temporary name, an old file stands at the final one, so
                // the checks can tell a replaced file from a kept one.
                if (atTemporary) spit(w.file, "old");
                hostile.make(atTemporary ? temp : w.file, outside);
                // True only for the folder at the final name. The folder at the temporary name
                // goes to the last branch, where "old" must still be readable.
                const bool finalWasFolder = !atTemporary && !hostile.writable;

                EXPECT_EQ(w.write(), hostile.writable);
                if (hostile.writable) {
                    // symlink_status does not follow links: a link left here that leads to a
                    // regular file fails the check.
                    EXPECT_EQ(fs::symlink_status(w.file).type(), fs::file_type::regular);
                    EXPECT_NE(readFile(w.file), "old");
                    // A plain exists(temp) would call a dangling link absent.
                    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
                } else if (finalWasFolder) {
                    EXPECT_TRUE(fs::is_directory(w.file)) << "left as it was";
                } else {
                    EXPECT_EQ(readFile(w.file), "old") << "the old file is kept";
                }
                EXPECT_EQ(readFile(outside / "victim.txt"), "victim");
                EXPECT_TRUE(fs::is_empty(outside / "folder"));
                // A write that followed the dangling link would have created this file.
                EXPECT_FALSE(fs::exists(outside / "gone"));
            }
        }
    }
    fs::remove_all(outside);
    // Cancels the pending alarm, which would otherwise end later tests in the same process.
    alarm(0);
}

}  // namespace
}  // namespace numbolo
