// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the shipped files from wherever the program lies, and refusing to start without them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "platform/desktop/start_check.h"
#include "platform/storage/folders.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;
// Builds small folder trees and checks which resource folder start-up picks, what it reports as
// missing, and where saves go. Each test walks a table, so a new situation is usually one more
// row. The two tests that touch the disk give each row its own TempDir, so one row's files cannot
// help or break the next. The shipped resources are only read, to get a real title level that the
// second test copies and then damages. The save folder test uses no disk and no process
// environment, just a map behind a lookup function.
const fs::path kRes = NUMBOLO_TEST_RES_DIR;

// Owns one folder for as long as it is in scope. The destructor also runs when an ASSERT leaves
// the test early, so a failing row cleans up too.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("numbolo-start-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed delete instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(StartCheck, ResourcesAreFoundBesideTheProgramThenAroundItThenWhereTheBuildInstalls) {
    struct Layout {
        const char* name;
        const char* program;                    // the program's folder
        std::vector<const char*> sceneFolders;  // all relative to a temporary root
        const char* expected;                   // "" finds none
    };
    const Layout layouts[] = {
        {"build tree", "build", {"build/res/scenes"}, "build/res"},
        {"install moved to a new prefix", "p/bin", {"p/share/numbolo/scenes"}, "p/share/numbolo"},
        {"build tree wins over an install around it",
         "p/bin",
         {"p/bin/res/scenes", "p/share/numbolo/scenes"},
         "p/bin/res"},
        {"configured install only", "p/bin", {"usr/share/numbolo/scenes"}, "usr/share/numbolo"},
        {"moved install wins over the configured one",
         "p/bin",
         {"p/share/numbolo/scenes", "usr/share/numbolo/scenes"},
         "p/share/numbolo"},
        {"a folder without scenes does not count",
         "p/bin",
         {"p/bin/res", "p/share/numbolo", "usr/share/numbolo/scenes"},
         "usr/share/numbolo"},
        {"nothing anywhere", "p/bin", {}, ""},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        TempDir root;
        // The program's folder exists in every row, even where no resources lie beside it.
        fs::create_directories(root.path / l.program);
        // Parents are created too: "p/bin/res/scenes" also makes "p/bin/res", whereas a row
        // listing "p/bin/res" alone gives a resource folder with no scenes in it.
        for (const char* dir : l.sceneFolders) fs::create_directories(root.path / dir);
        // SDL names the program's folder with a trailing separator.
        const fs::path found = AppFolders::findResources(AppFolders::resourceCandidates(
            root.path / l.program / "", root.path / "usr/share/numbolo"));
        // Paths compare element by element, without asking the disk, so the result must come back
        // already normalised: a "p/bin/../share/numbolo" would not equal "p/share/numbolo".
        EXPECT_EQ(found, *l.expected ? (root.path / l.expected).lexically_normal() : fs::path());
    }
}

// A copy of the parts start-up looks at, with one thing broken.
TEST(StartCheck, AnIncompleteResourceFolderNamesWhatIsMissing) {
    std::ifstream in(kRes / "scenes/scene0.json");
    const std::string title((std::istreambuf_iterator<char>(in)), {});
    // An unreadable file gives an empty string here, and then the complete and truncated rows
    // would no longer differ. Stop before that.
    ASSERT_GT(title.size(), 1000u);
    struct Case {
        const char* name;
        // Gets the finished healthy folder and spoils one thing in it. The manifest keeps the
        // sizes of the healthy files unless the row changes the manifest itself.
        std::function<void(const fs::path&)> breakIt;
        const char* mentioned;  // "" expects no problem
    };
    const Case cases[] = {
        {"complete", [](const fs::path&) {}, ""},
        {"no sounds folder", [](const fs::path& f) { fs::remove_all(f / "sounds"); }, "sounds"},
        {"no title level", [](const fs::path& f) { fs::remove(f / "scenes/scene0.json"); },
         "scene0.json is missing"},
        {"truncated title level",
         [&](const fs::path& f) {
             // Opening for output empties the file first, so half the level replaces the whole.
             // The temporary stream closes at the end of the statement, before anything checks the
             // folder.
             std::ofstream(f / "scenes/scene0.json") << title.substr(0, title.size() / 2);
         },
         "scene0.json is damaged"},
        {"title level without layers",
         [](const fs::path& f) { std::ofstream(f / "scenes/scene0.json") << "{}"; },
         "scene0.json is damaged"},
        {"title level is a folder",
         [](const fs::path& f) {
             // The file has to go first, because a directory cannot be created where a regular
             // file has the name.
             fs::remove(f / "scenes/scene0.json");
             fs::create_directories(f / "scenes/scene0.json");
         },
         "scene0.json is missing"},
        {"no folder at all", [](const fs::path& f) { fs::remove_all(f); }, "no folder"},
        {"an empty picture",
         [](const fs::path& f) { std::ofstream(f / "images/sheet.png", std::ios::trunc); },
         "sheet.png is empty"},
        {"a picture cut short",
         [](const fs::path& f) { std::ofstream(f / "images/sheet.png") << "PNG"; },
         "sheet.png has 3 bytes instead of 6"},
        {"a picture gone", [](const fs::path& f) { fs::remove(f / "images/sheet.png"); },
         "sheet.png is missing"},
        {"no list of files", [](const fs::path& f) { fs::remove(f / "manifest.txt"); },
         "manifest.txt is missing"},
        {"a list that points outside",
         [](const fs::path& f) { std::ofstream(f / "manifest.txt") << "6\t../outside.png\n"; },
         "manifest.txt is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const fs::path folder = root.path / "res";
        for (const char* part : {"scenes", "images", "sounds", "fonts"})
            fs::create_directories(folder / part);
        std::ofstream(folder / "scenes/scene0.json") << title;
        // Six bytes, to match the 6 in the manifest below. The content is no real picture, yet the
        // complete row expects no problem, so keep text and number in step.
        std::ofstream(folder / "images/sheet.png") << "PNG...";
        // Each entry is a size in bytes, a tab and a path relative to the resource folder. The
        // level's size is taken from the string just written, so it follows the shipped file when
        // that changes.
        std::ofstream(folder / "manifest.txt") << "# made by the build\n"
                                               << "6\timages/sheet.png\n"
                                               << title.size() << "\tscenes/scene0.json\n";
        c.breakIt(folder);
        const std::vector<std::string> problems = missingResources(folder, {"scene0"});
        if (!*c.mentioned) {
            // The message after << is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty());
        // One breakage may be reported in several lines, so the expected words may stand in any of
        // them.
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_NE(all.find(c.mentioned), std::string::npos) << all;
    }
    // An empty path is what the search gives when it finds nothing, so it has to count as a
    // problem too.
    EXPECT_FALSE(missingResources("", {"scene0"}).empty());
}

// The save folder: an empty or relative XDG_DATA_HOME counts as unset, as the XDG rules say;
// a usable one (or none) is left to SDL, which finds the saves of earlier runs there.
TEST(StartCheck, SaveFolderTakesAnEmptyOrRelativeDataHomeAsUnset) {
    using Env = std::map<std::string, std::string>;
    // The fallback under HOME, expected when XDG_DATA_HOME is set but unusable.
    const std::string own = "/home/kid/.local/share/numbolo/numbolo";
    // The last two rows cover NUMBOLO_DATA_DIR: a set one wins over the fallback, an empty one
    // changes nothing.
    struct Case {
        Env env;
        std::string folder;  // "" leaves it to SDL
    } cases[] = {
        {{{"HOME", "/home/kid"}}, ""},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/data/kid"}}, ""},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", ""}}, own},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "share"}}, own},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "./x"}}, own},
        {{{"XDG_DATA_HOME", ""}}, ""},  // no home to go to: as before
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", ""}, {"NUMBOLO_DATA_DIR", "/tmp/s"}}, "/tmp/s"},
        {{{"HOME", "/home/kid"}, {"NUMBOLO_DATA_DIR", ""}}, ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // Answers like getenv: null for an unset name, "" for one set to nothing. The rows depend
        // on that difference. The pointer stays valid because the row's map outlives the call.
        const fs::path folder = AppFolders::documentsFromEnvironment([&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(folder.string(), c.folder);
    }
}

}  // namespace
}  // namespace numbolo
