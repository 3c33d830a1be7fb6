// A frame is drawn only when the picture changed, and then only where it changed: a still
// screen draws nothing, each kind of change draws once, and the picture built from the changed
// regions frame by frame equals a whole redraw, pixel for pixel, on the real screens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "harness/harness.h"
#include "platform/render.h"

namespace numbolo {
namespace {

TEST(DrawingChanges, AStillScreenDrawsNothingAndEachChangeDrawsOneFrame) {
    Harness h({.start = false, .drawEveryFrame = true});
    App& app = h.app();
    NodePtr layer = makeGroup(app.stage);  // moved as a whole, like a camera
    NodePtr box = makeRect(layer, 300, 300, 100, 80);
    NodePtr label = makeText(layer, "7", 600, 400, "", 40);
    auto atlas = std::make_shared<FrameAtlas>();
    atlas->imagePath = "images/globalsheet.png";
    atlas->frames = {{0, 0, 40, 40}, {40, 0, 40, 40}};
    NodePtr sprite = makeAtlasImage(layer, atlas, 1, 40, 40);
    NodePtr ring;
    h.frames(1);
    long long drawn = app.framesDrawn();
    EXPECT_EQ(drawn, 1) << "the first frame is drawn";
    h.frames(30);
    EXPECT_EQ(app.framesDrawn(), drawn) << "a still picture is not drawn again";

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a node moves", [&] { box->x += 3; }},
        {"a node fades", [&] { box->alpha = 0.5f; }},
        {"a node hides", [&] { box->isVisible = false; }},
        {"a node comes", [&] { ring = makeEllipse(layer, 600, 400, 30, 30); }},
        {"a node goes to the top", [&] { label->raise(); }},
        {"a text changes", [&] { setText(label, "8"); }},
        {"a colour changes",
         [&] {
             label->text.color = Color{1, 0, 0, 1};
         }},
        {"a sprite's frame changes", [&] { sprite->frame = 2; }},
        {"the camera moves", [&] { layer->x = -20; }},
        {"a node goes", [&] { destroyTree(ring); }},
        {"the clear colour changes",
         [&] {
             app.clearColor = Color{0.2f, 0.3f, 0.4f, 1};
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        h.frames(5);
        EXPECT_EQ(app.framesDrawn(), drawn + 1) << what;
        drawn = app.framesDrawn();
    }
    app.animateTo(label, {.duration = 500, .x = 700.f});
    h.waitMs(1000);
    EXPECT_GE(app.framesDrawn(), drawn + 25) << "a tween draws while it runs";
    drawn = app.framesDrawn();
    h.waitMs(500);
    EXPECT_EQ(app.framesDrawn(), drawn) << "and not after";
}

// The kept frame, drawn region by region since the start, against a whole new drawing: the share
// of pixels that differ. Where images are drawn 1:1 (a 1200x800 window) nothing may differ; where
// they are scaled, SDL's software renderer samples a picture cut by a region a fraction of a
// texel apart from the whole one, which moves single edge pixels and nothing more.
double differingShare(Harness& h) {
    App& app = h.app();
    SurfacePtr kept(app.renderToSurface());
    if (!kept) return 1;
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, kept->w, kept->h, 32, kept->format->format));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(whole.get());
    if (!sdl) return 1;
    {
        Renderer renderer(sdl, app.folders.resource, app.fonts());
        renderer.draw(*app.stage, app.metrics, app.clearColor);
        SDL_RenderPresent(sdl);
    }
    SDL_DestroyRenderer(sdl);
    long long differing = 0;
    for (int y = 0; y < kept->h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(kept->pixels) + y * kept->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch);
        for (int x = 0; x < kept->w; ++x) differing += a[x] != b[x];
    }
    return double(differing) / (double(kept->w) * double(kept->h));
}

TEST(DrawingChanges, TheChangedRegionsAddUpToAWholeRedrawOnTheRealScreens) {
    struct Window {
        int width, height;
        double mostDiffering;
    };
    for (const Window& window : {Window{1200, 800, 0}, Window{1920, 1080, 0.005}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        Harness h({.width = window.width, .height = window.height, .drawEveryFrame = true});
        auto expectSameAsWholeDraw = [&](Harness& run, const std::string& where) {
            EXPECT_LE(differingShare(run), window.mostDiffering) << where;
        };
        h.waitMs(3000);
        expectSameAsWholeDraw(h, "splash");
        h.waitMs(7600);
        expectSameAsWholeDraw(h, "title");
        ASSERT_TRUE(h.tapNamed("calculation_de"));
        // While the screens dissolve, the outgoing one is kept as a picture under the other.
        int waited = 0;
        for (int ms : {100, 350, 700}) {
            h.waitMs(ms - waited);
            waited = ms;
            expectSameAsWholeDraw(h, "title to menu, " + std::to_string(ms) + " ms on");
        }
        h.waitMs(2400);
        h.drag(800, 480, 500, 480, 400);
        expectSameAsWholeDraw(h, "the menu scrolled");
        h.waitMs(1200);
        ASSERT_TRUE(h.tapNamed("card1"));
        h.waitMs(2000);
        expectSameAsWholeDraw(h, "counting");
        h.waitMs(3000);
        expectSameAsWholeDraw(h, "counting, the guide speaks");
    }
}

}  // namespace
}  // namespace numbolo
