// SPDX-License-Identifier: GPL-3.0-or-later
// The screen table as the game registers it: each row builds a screen of its kind, and the
// exercises and mini-games find their number and level file through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/screen_table.h"
#include "exercises/exercise.h"
#include "games/mini_game.h"
#include "games/score_overlay.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// SCOPED_TRACE puts the row's id into any failure message, since one loop covers the whole table.
TEST(Screens, EveryRowBuildsAScreenOfItsKind) {
    Harness h({.start = false});
    for (const ScreenRow& row : kScreens) {
        SCOPED_TRACE(std::string(row.id));
        Scene* scene = h.app().scenes->scene(std::string(row.id));
        // Must come before the switch: a dynamic_cast of null gives null, so a missing scene would
        // pass the checks of the default case.
        ASSERT_NE(scene, nullptr);
        switch (row.kind) {
            case ScreenKind::Exercise: {
                auto* exercise = dynamic_cast<Exercise*>(scene);
                // Guards the call on the next line. ASSERT leaves the whole test, so later rows
                // are not looked at after a failure here.
                ASSERT_NE(exercise, nullptr);
                EXPECT_EQ(exercise->number(), row.number);
                break;
            }
            case ScreenKind::MiniGame:
                EXPECT_NE(dynamic_cast<MiniGame*>(scene), nullptr);
                break;
            case ScreenKind::Score:
                EXPECT_NE(dynamic_cast<ScoreOverlay*>(scene), nullptr);
                break;
            // Kinds without a case of their own must be neither exercise nor mini-game. A kind
            // added to the enum lands here until it gets its own case.
            default:
                EXPECT_EQ(dynamic_cast<Exercise*>(scene), nullptr);
                EXPECT_EQ(dynamic_cast<MiniGame*>(scene), nullptr);
        }
    }
}

TEST(Screens, EveryExerciseAndGameHasItsLevelFile) {
    const std::filesystem::path scenes = std::filesystem::path(NUMBOLO_TEST_RES_DIR) / "scenes";
    for (const ScreenRow& row : kScreens) {
        if (row.kind != ScreenKind::Exercise && row.kind != ScreenKind::MiniGame) continue;
        const std::string level(levelOf(row.id));
        // EXPECT rather than ASSERT, so one run names all the missing level files.
        EXPECT_TRUE(std::filesystem::exists(scenes / (level + ".json"))) << level;
    }
    EXPECT_EQ(levelOf(screenId(ScreenKind::Title)), "scene0");
}

// The visibility of every node named in `names`, anywhere under root.
void visibility(const NodePtr& root, std::map<std::string, bool>& names) {
    // Fills in names the caller has already put in the map. A name not found keeps its value, a
    // name met twice takes that of the node visited last, and a hidden parent does not make its
    // children count as hidden.
    for (const NodePtr& child : root->children()) {
        if (auto it = names.find(child->name); it != names.end()) it->second = child->isVisible;
        visibility(child, names);
    }
}

TEST(Screens, TheScoreOverlayShowsTheIconsOfTheGameBeneath) {
    for (const ScreenRow& game : kScreens) {
        if (game.kind != ScreenKind::MiniGame) continue;
        SCOPED_TRACE(std::string(game.id));
        Harness h;
        h.waitMs(6200);  // splash, then the title
        h.md().scene = game.number;
        h.app().scenes->switchScene(std::string(game.id));
        h.waitMs(200);
        h.app().scenes->openOverlay(screenId(ScreenKind::Score), true, SceneEffect::None, 0,
                                    {{"score", 1}, {"highscore", 0}});
        h.waitMs(200);
        ASSERT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Overlay), "scene_score");
        EXPECT_TRUE(h.keepShot("score_overlay_" + std::string(game.id) + ".png"));

        std::map<std::string, bool> icons;
        // Starts each icon at the opposite of what is expected below: false for this game's own,
        // true for the others. An icon that visibility() never finds then fails. If two rows share
        // an icon, the later row sets its start value.
        for (const ScreenRow& row : kScreens)
            for (std::string_view icon : row.scoreIcons)
                if (!icon.empty()) icons[std::string(icon)] = !(row.id == game.id);
        visibility(h.app().scenes->scene("scene_score")->view, icons);
        for (const auto& [icon, visible] : icons) {
            const bool own = std::find(game.scoreIcons.begin(), game.scoreIcons.end(), icon) !=
                             game.scoreIcons.end();
            EXPECT_EQ(visible, own) << icon;
        }
    }
}

TEST(Screens, NumbersFindTheirRows) {
    EXPECT_TRUE(isExercise(1));
    EXPECT_TRUE(isExercise(kExerciseCount));
    EXPECT_FALSE(isExercise(0));
    EXPECT_FALSE(isExercise(kFirstGameScene));
    EXPECT_TRUE(isMiniGame("scene" + std::to_string(kFirstGameScene)));
    EXPECT_FALSE(isMiniGame("scene1"));
    EXPECT_FALSE(isMiniGame("scene_score"));
    // A result of 0 does not tell the title from an unknown name.
    EXPECT_EQ(screenNumber("sceneTitle"), 0);
    EXPECT_EQ(screenNumber("no such screen"), 0);
    EXPECT_EQ(levelOf("no such screen"), "no such screen");
}

}  // namespace
}  // namespace numbolo
