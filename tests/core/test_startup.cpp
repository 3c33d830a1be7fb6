// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: language, font and number range from the device and the store, the letterbox
// metrics for each window shape, and the shared data helpers.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "harness/harness.h"

using namespace numbolo;

TEST(StartUp, DeviceLanguageAndStoredPlayerChooseLangFontAndRange) {
    struct Case {
        std::string device;
        std::optional<int> storedPlayer;  // a stored tree whose last player is this one
        std::optional<std::string> storedLanguage;
        int storedRange;
        int player, range;
        std::string lang;
    } cases[] = {
        {"de", {}, {}, 1, 1, 1, "de"},  {"fr", {}, {}, 1, 1, 1, "en"},
        {"", {}, {}, 1, 1, 1, "en"},    {"de", 4, "en", 2, 4, 2, "en"},
        {"en", 3, "de", 1, 3, 1, "de"}, {"de", 5, {}, 2, 5, 2, "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + " " + std::to_string(c.storedPlayer.value_or(0)));
        std::filesystem::path dir;
        {
            Harness first{HarnessOptions{.lang = "de"}};
            dir = first.dataDir();
        }
        Harness seed{HarnessOptions{.start = false}};
        if (c.storedPlayer) {
            // Write a tree with that player last and its language and range.
            Harness writer{HarnessOptions{.start = true}};
            auto& root = writer.game().store.root();
            root.app_info.last_player = *c.storedPlayer;
            root.player(*c.storedPlayer).num_range = c.storedRange;
            root.player(*c.storedPlayer).language = c.storedLanguage;
            writer.game().store.flush();
            Harness h{HarnessOptions{.lang = c.device, .dataDir = writer.dataDir()}};
            EXPECT_EQ(h.md().activePlayer, c.player);
            EXPECT_EQ(int(h.md().dataPlayer->num_range), c.range);
            EXPECT_EQ(h.md().data, &h.game().store.root().player(c.player).rangeRecord(c.range));
            EXPECT_EQ(h.md().lang, c.lang);
            EXPECT_EQ(h.md().fontName, MyData::fontFor(c.lang));
            // Start-up stores no language of its own.
            EXPECT_EQ(h.game().store.root().player(c.player).language.get(), c.storedLanguage);
        } else {
            Harness h{HarnessOptions{.lang = c.device}};
            EXPECT_TRUE(h.game().store.storeWasNew());
            EXPECT_EQ(h.md().activePlayer, 1);
            EXPECT_EQ(h.md().lang, c.lang);
            EXPECT_EQ(h.md().fontName,
                      c.lang == "de" ? "Comic Neue DE Bold" : "Comic Neue EN Bold");
            EXPECT_TRUE(h.md().activeScene);
            // The defaults are written about a second after the last change of the burst: the
            // title, prepared 700 ms into the splash, fills in every player's language.
            h.waitMs(1800);
            EXPECT_TRUE(h.storedFile().is_object());
        }
    }
}

TEST(StartUp, LetterboxMetricsForWindowShapes) {
    struct Case {
        int w, h;
        float leftX, topY;
    } cases[] = {
        {1200, 800, 0, 0},         // 3:2 edge to edge
        {1920, 1080, -111.1f, 0},  // 16:9: more on the left and right
        {1024, 768, 0, -50},       // 4:3: more at the top and bottom
        {2520, 1080, -111.1f, 0},  // 21:9 is clamped to 16:9, black beyond
        {1000, 1000, 0, -50},      // squarer than 4:3 is clamped to 4:3
    };
    for (const auto& c : cases) {
        Harness h{HarnessOptions{.width = c.w, .height = c.h}};
        EXPECT_NEAR(h.md().leftX, c.leftX, 0.1f) << c.w << "x" << c.h;
        EXPECT_NEAR(h.md().rightX, 1200 - c.leftX, 0.1f);
        EXPECT_NEAR(h.md().topY, c.topY, 0.1f);
        EXPECT_NEAR(h.md().bottomY, 800 - c.topY, 0.1f);
        EXPECT_EQ(h.md().lB, 0);
    }
}

TEST(MyDataOps, GetRandomListIsDistinctInRangeAndClamped) {
    Harness h;
    for (auto [count, max] : {std::pair{8, 8}, {8, 10}, {2, 3}, {0, 5}, {8, 20}, {9, 4}}) {
        auto list = h.md().getRandomList(count, max);
        EXPECT_EQ(int(list.size()), std::min(count, max));
        std::set<int> seen(list.begin(), list.end());
        EXPECT_EQ(seen.size(), list.size());
        for (int v : list) EXPECT_TRUE(v >= 1 && v <= max);
    }
    auto a = h.md().getRandomList(8, 10);
    auto copy = a;
    h.md().getRandomList(8, 10);
    EXPECT_EQ(a, copy);
}

TEST(MyDataOps, CopyFileResultsAndNoBrokenTarget) {
    Harness h;
    auto& md = h.md();
    const auto docs = h.dataDir();
    { std::ofstream(docs / "src.png") << "picture"; }
    EXPECT_EQ(md.copyFile("missing.png", Folder::Documents, "t.png", Folder::Documents, true),
              CopyResult::None);
    EXPECT_FALSE(std::filesystem::exists(docs / "t.png"));
    EXPECT_EQ(md.copyFile("src.png", Folder::Documents, "t.png", Folder::Documents, false),
              CopyResult::Copied);
    { std::ofstream(docs / "src.png") << "other"; }
    EXPECT_EQ(md.copyFile("src.png", Folder::Documents, "t.png", Folder::Documents, false),
              CopyResult::Exists);
    EXPECT_EQ(md.copyFile("src.png", Folder::Documents, "t.png", Folder::Documents, true),
              CopyResult::Copied);
    std::ifstream in(docs / "t.png");
    std::string s;
    in >> s;
    EXPECT_EQ(s, "other");
    // A target that cannot be written: the old one stays as it was.
    std::filesystem::create_directories(docs / "dir.png");
    EXPECT_EQ(md.copyFile("src.png", Folder::Documents, "dir.png", Folder::Documents, true),
              CopyResult::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(docs / "dir.png"));
    EXPECT_FALSE(md.doesFileExist("src.png"));  // only in the documents folder
}

// The desktop's language as gettext finds it: LANGUAGE's first entry the game has, unless the
// locale is C; then the locale of LC_ALL, LC_MESSAGES, LANG, the first one set.
TEST(StartUp, DeviceLanguageFollowsGettextsOrder) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::string lang;  // after the game's rule: "de" stays, all else is "en"
    } cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de"},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_CH"}, {"LANG", "en"}}, "de"},  // empty is unset
        // LANGUAGE comes first, its first entry the game has...
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:de:en"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, "en"},  // untranslated, as gettext
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, "de"},
        {{{"LANGUAGE", "en_US:de"}}, "en"},
        // ... unless the locale is C, which speaks English.
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "C"}, {"LANGUAGE", "de:en"}}, "en"},
        {{{"LC_MESSAGES", "POSIX"}, {"LANG", "de_CH"}}, "en"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}, "de"},  // gettext reads LANGUAGE there
        {{}, "en"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        const std::string found = languageFromEnvironment(
            [&](const char* name) -> const char* {
                auto it = c.env.find(name);
                return it == c.env.end() ? nullptr : it->second.c_str();
            },
            {"de", "en"});
        EXPECT_EQ(MyData::languageRule(found), c.lang);
    }
}
