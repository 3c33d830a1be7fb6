// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game owns its data folder; a second one learns so without writing anything,
// and is told in the language of the player who played last.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/single_copy.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;

TEST(SingleCopy, TheFolderLockIsHeldByOneOwnerAndFreedWithIt) {
    Harness h{HarnessOptions{.start = false}};
    const fs::path folder = h.dataDir() / "save";
    {
        const DataFolderLock first = DataFolderLock::take(folder);
        EXPECT_EQ(first.state(), DataFolderLock::State::owned);
        // Another process sees it held (flock is per open file, so a new open is another owner).
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(DataFolderLock::take(folder).heldByAnother() ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(DataFolderLock::take(folder).state(), DataFolderLock::State::owned)
        << "free again once its owner is gone";

    // Something odd at the lock file's name is neither followed nor a reason not to play.
    fs::remove(folder / DataFolderLock::kFileName);
    fs::create_symlink("/dev/null", folder / DataFolderLock::kFileName);
    EXPECT_EQ(DataFolderLock::take(folder).state(), DataFolderLock::State::unavailable);
}

TEST(SingleCopy, TheMessageSpeaksTheStoredLanguageOfTheLastPlayerElseTheDevicesOne) {
    Harness h{HarnessOptions{.start = false}};
    const fs::path docs = h.dataDir() / "other";
    fs::create_directories(docs);
    auto save = [&](const std::string& text) { std::ofstream(docs / "progress.json") << text; };
    struct Case {
        const char* name;
        const char* save;  // nullptr: no file
        const char* device;
        const char* lang;
    };
    const Case cases[] = {
        {"no save, German device", nullptr, "de", "de"},
        {"no save, French device", nullptr, "fr", "en"},
        {"last player 2 speaks English",
         R"({"app_info": {"last_player": 2}, "players": [{"language": "de"}, {"language": "en"}]})",
         "de", "en"},
        {"last player 1 speaks German",
         R"({"app_info": {"last_player": 1}, "players": [{"language": "de"}]})", "en", "de"},
        {"last player without a language", R"({"app_info": {"last_player": 1}, "players": [{}]})",
         "de", "de"},
        {"broken save", "{\"players\": [", "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(docs / "progress.json");
        if (c.save) save(c.save);
        const auto before = c.save ? readFile(docs / "progress.json") : "";
        EXPECT_EQ(alreadyRunningLanguage(docs, c.device), c.lang);
        if (c.save) {
            EXPECT_EQ(readFile(docs / "progress.json"), before) << "read only";
        }
    }
}

}  // namespace
}  // namespace numbolo
