// SPDX-License-Identifier: GPL-3.0-or-later
// The score overlay at the end of a mini-game: who holds the record, what it shows and says,
// and what it stores.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "games/score_overlay.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

TEST(ScoreOverlay, OutcomeTable) {
    struct Row {
        int score, best, holder, active;
        bool record;
        int shownBest, shownHolder;
        bool holderPic, playerPic;
    };
    const Row rows[] = {
        {0, 0, 1, 1, false, 0, 1, false, false},  // nothing yet: no pictures
        {5, 0, 1, 3, true, 5, 3, true, false},    // a first record: only the new holder
        {4, 4, 2, 1, false, 4, 2, true, true},    // equal is no record
        {2, 7, 2, 1, false, 7, 2, true, true},    // someone else's record stands above
        {9, 7, 2, 1, true, 9, 1, true, false},    // beaten: the active player holds it
        {3, 7, 1, 1, false, 7, 1, true, false},   // own record: one picture
        {0, 6, 4, 2, false, 6, 4, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.score << " vs " << r.best);
        const ScoreOutcome o = scoreOutcome(r.score, r.best, r.holder, r.active);
        EXPECT_EQ(o.record, r.record);
        EXPECT_EQ(o.shownBest, r.shownBest);
        EXPECT_EQ(o.holder, r.shownHolder);
        EXPECT_EQ(o.showHolderPicture, r.holderPic);
        EXPECT_EQ(o.showPlayerPicture, r.playerPic);
    }
}

// A screen standing in for a game beneath the overlay.
struct StubGame : Scene {
    MyData& md;
    int number;
    StubGame(MyData& m, int n) : md(m), number(n) {}
    void create(const SceneEvent&) override { md.scene = number; }
};

struct OverlayCase {
    int scene, score, best, holder, active;
    bool record;
    std::string shownBest;
    int holderPicture, activePicture;  // the player shown in each frame, 0 for none
};

class ScoreOverlayShown : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(ScoreOverlayShown, TextsPicturesSoundBadgeAndRecord) {
    const OverlayCase& c = GetParam();
    Harness h;
    h.waitMs(7000);
    MyData& md = h.md();
    md.setAutoStoreReference(1, c.active);
    md.dataPlayer->soundOn = false;  // the effects are off; the voice speaks all the same
    for (int r = 1; r <= kRangeCount; ++r) {
        HighscoreRecord& rec = md.autoStore->highscoreTable(r).game(c.scene);
        rec.score = r == 1 ? c.best : 50;  // the other range holds a different record
        rec.player = c.holder;
    }
    h.app().scenes->registerScene("stubGame",
                                  [&md, &c] { return std::make_unique<StubGame>(md, c.scene); });
    h.app().scenes->switchScene("stubGame");
    h.waitMs(1000);
    const size_t soundsBefore = h.state()["sounds"].size();
    h.app().scenes->openOverlay("scene_score", true, SceneEffect::ZoomSwap, 800,
                                {{"score", c.score}, {"highscore", c.best}});
    float badgeMax = 0;
    for (int i = 0; i < 60; ++i) {
        h.frames(1);
        Scene* overlay = h.app().scenes->scene("scene_score");
        if (NodePtr badge = findNode(overlay->view, "first_place"))
            badgeMax = std::max(badgeMax, badge->xScale);
    }
    ASSERT_EQ(h.overlay(), "scene_score");
    const NodePtr view = h.app().scenes->scene("scene_score")->view;

    EXPECT_EQ(textOf(view, "text_score"), std::to_string(c.score));
    EXPECT_EQ(textOf(view, "text_highscore"), c.shownBest);
    EXPECT_EQ(badgeMax > 1.2f, c.record) << "the badge pulses on a record only";

    auto shownPlayer = [&](const std::string& name) {
        NodePtr pic = findNode(view, name);
        if (!pic || !pic->isVisible || pic->children().empty()) return 0;
        const std::string file = pic->children().front()->name;  // "player<N>_de.png"
        return file.size() > 6 ? file[6] - '0' : -1;
    };
    EXPECT_EQ(shownPlayer("score_holder_picture"), c.holderPicture);
    EXPECT_EQ(shownPlayer("score_player_picture"), c.activePicture);
    EXPECT_EQ(findNode(view, "pic")->isVisible, c.holderPicture != 0);
    EXPECT_EQ(findNode(view, "pic1")->isVisible, c.activePicture != 0);

    // Cheer or fail, spoken on the voice channel even with the effects switched off.
    const nlohmann::json sounds = h.state()["sounds"];
    ASSERT_GT(sounds.size(), soundsBefore);
    const nlohmann::json& voice = sounds[soundsBefore];
    EXPECT_EQ(
        voice["file"].get<std::string>().rfind(c.record ? "sounds/kids_cheer" : "sounds/fail", 0),
        0u)
        << voice["file"];
    EXPECT_EQ(voice["channel"], kVoiceChannel);

    const HighscoreRecord& stored = md.autoStore->highscoreTable(1).game(c.scene);
    EXPECT_EQ(stored.score.get(), c.record ? c.score : c.best);
    EXPECT_EQ(stored.player.get(), c.record ? c.active : c.holder);
    const HighscoreRecord& other = md.autoStore->highscoreTable(2).game(c.scene);
    const bool bothRanges = c.record && c.scene == 10;
    EXPECT_EQ(other.score.get(), bothRanges ? c.score : 50);
    EXPECT_EQ(other.player.get(), bothRanges ? c.active : c.holder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreOverlayShown,
    ::testing::Values(
        // nothing scored yet: no pictures, fail
        OverlayCase{13, 0, 0, 1, 1, false, "0", 0, 0},
        // a first record in a fresh range: the active player's picture as holder only
        OverlayCase{13, 5, 0, 1, 3, true, "5", 3, 0},
        // an equal score is no record: the holder stays, both pictures
        OverlayCase{13, 4, 4, 2, 1, false, "4", 2, 1},
        // someone else's record stands above: the holder on top, the active player below
        OverlayCase{12, 2, 7, 4, 5, false, "7", 4, 5},
        // the record beaten: the active player holds it now
        OverlayCase{14, 9, 7, 2, 1, true, "9", 1, 0},
        // Juggling Balls writes its record into both ranges
        OverlayCase{10, 3, 1, 2, 6, true, "3", 6, 0}),
    [](const ::testing::TestParamInfo<OverlayCase>& overlayCase) {
        const OverlayCase& c = overlayCase.param;
        return "scene" + std::to_string(c.scene) + "_score" + std::to_string(c.score) + "_best" +
               std::to_string(c.best) + "_holder" + std::to_string(c.holder) + "_player" +
               std::to_string(c.active);
    });

}  // namespace
}  // namespace numbolo
