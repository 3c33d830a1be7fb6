// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawing keeps of the screens' pictures: a screen's pictures are uploaded before its
// transition draws a frame, a screen that is left gives its pictures back, the shared sheet stays.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/globalsheet.h"
#include "harness/harness.h"
#include "platform/draw/leaf_walk.h"
#include "platform/draw/picture_changes.h"
#include "platform/draw/render.h"
#include "platform/draw/texture_cache.h"

namespace numbolo {
namespace {

bool holds(const std::vector<std::string>& held, const std::string& path) {
    return std::find(held.begin(), held.end(), path) != held.end();
}

std::string current(Harness& h) {
    return h.app().scenes->sceneNameOf(SceneSlot::Current);
}

void untilShown(Harness& h, const std::string& scene) {
    for (int f = 0; f < 600 && (current(h) != scene || h.app().scenes->inTransition()); ++f)
        h.frames(1);
}

struct PictureRun {
    Harness h{HarnessOptions{.drawEveryFrame = true}};
    std::vector<std::string> missingAtShow;  // pictures a view showed before they were uploaded
    int viewsShown = 0;

    PictureRun() {
        h.frames(1);  // the splash comes before the first frame makes the renderer
        // Told after the app's own watcher: what it loaded must be there by now.
        ViewWatcher w;
        w.showing = [this](const Node& view) {
            ++viewsShown;
            const auto held = h.app().heldPictures();
            for (const std::string& p : picturesOf(view))
                if (!holds(held, p)) missingAtShow.push_back(p);
        };
        h.app().scenes->addViewWatcher(std::move(w));
    }
    void go(const std::string& scene) {
        h.app().scenes->switchScene(scene, SceneEffect::Dissolve, 400);
        untilShown(h, scene);
        h.frames(2);
    }
};

TEST(ScreenPictures, AScreenIsDrawnFromUploadedPicturesFromItsTransitionsFirstFrame) {
    PictureRun run;
    run.h.waitMs(6200);
    ASSERT_EQ(current(run.h), "sceneTitle");
    run.h.md().whichMenu = "menu2";
    for (const char* scene : {"sceneMenu", "scene10", "sceneMenu", "scene1", "sceneTitle"})
        run.go(scene);
    EXPECT_GE(run.viewsShown, 6);
    EXPECT_TRUE(run.missingAtShow.empty()) << run.missingAtShow.front();
}

TEST(ScreenPictures, LeavingAScreenGivesBackWhatNoLiveScreenShowsAndKeepsTheSharedSheet) {
    PictureRun run;
    Harness& h = run.h;
    h.waitMs(6200);
    const auto titlePictures = picturesOf(*h.app().stage);  // kept on a menu: its way back
    h.md().whichMenu = "menu2";
    run.go("scene10");
    const auto inGame = h.app().heldPictures();
    run.go("sceneMenu");
    h.waitMs(1000);
    const auto inMenu = h.app().heldPictures();
    const auto menuPictures = picturesOf(*h.app().stage);
    const std::string sheet(globalsheet::kImage);
    EXPECT_TRUE(holds(inGame, sheet));
    EXPECT_TRUE(holds(inMenu, sheet));
    int givenBack = 0;
    for (const std::string& p : inGame) {
        if (holds(menuPictures, p) || holds(titlePictures, p) || p == sheet) continue;
        EXPECT_FALSE(holds(inMenu, p)) << p << " stayed after its game was left";
        ++givenBack;
    }
    EXPECT_GT(givenBack, 0);  // the game has pictures of its own
    for (const std::string& p : inMenu)
        EXPECT_TRUE(p == sheet || holds(menuPictures, p) || holds(titlePictures, p))
            << p << " is held, shown nowhere";
}

// A rewritten picture file is decoded anew even while its screen keeps it.
TEST(ScreenPictures, RewritingAPictureFileDropsWhatWasDecodedOfIt) {
    PictureRun run;
    run.h.waitMs(6200);
    // A picture on show: one parked beyond the window's edges is not drawn.
    std::string picture;
    const ScreenMetrics& metrics = run.h.app().metrics;
    const SDL_Rect window{0, 0, metrics.windowWidth, metrics.windowHeight};
    forEachLeaf(*run.h.app().stage, deviceTransform(metrics), 1,
                [&](const Node& node, const Transform& t, float alpha) {
                    const SDL_Rect box = drawnBox(node, t);
                    if (picture.empty() && node.kind == NodeKind::Image && alpha > 0 &&
                        !node.imagePath.empty() && SDL_HasIntersection(&box, &window))
                        picture = node.imagePath;
                });
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(holds(run.h.app().heldPictures(), picture));
    run.h.app().imageFileChanged(run.h.app().folders.resource / picture);
    EXPECT_FALSE(holds(run.h.app().heldPictures(), picture));
    run.h.frames(1);  // the next frame draws it again
    EXPECT_TRUE(holds(run.h.app().heldPictures(), picture));
}

TEST(ScreenPictures, TheDoubleArtServesFromOnePointThreePixelsAUnit) {
    struct Case {
        int w, h;
        bool high;
    };
    for (const Case& c : {Case{1200, 800, false}, Case{1422, 800, false}, Case{1559, 1039, false},
                          Case{1560, 1040, true}, Case{1920, 1080, true}, Case{1920, 1200, true},
                          Case{1280, 1024, false}, Case{2560, 1440, true}, Case{3840, 2160, true}})
        EXPECT_EQ(ScreenMetrics::forWindow(c.w, c.h).useHighDensity(), c.high) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace numbolo
