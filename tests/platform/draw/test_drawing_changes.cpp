// SPDX-License-Identifier: GPL-3.0-or-later
// A frame is drawn only when the picture changed, and then only where it changed: a still
// screen draws nothing, each kind of change draws once, and the picture built from the changed
// regions frame by frame equals a whole redraw, pixel for pixel, on the real screens at every
// window size, on both drawing paths.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "core/progress.h"
#include "core/screen_table.h"
#include "harness/harness.h"
#include "platform/draw/canvas.h"
#include "platform/draw/image_header.h"
#include "platform/draw/render.h"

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

// A picture kept as a window keeps it: a software renderer over a surface of the window's size,
// painted by a Canvas every frame. keepsPixels=false is the GPU path: the picture lives in a
// target texture that show() puts onto the surface.
struct KeptPicture {
    SurfacePtr surface;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Canvas> canvas;

    KeptPicture(App& app, bool keepsPixels)
        : surface(SDL_CreateRGBSurfaceWithFormat(
              0, app.metrics.windowWidth, app.metrics.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
        std::function<SDL_Surface*()> pixels;
        if (keepsPixels) pixels = [s = surface.get()] { return s; };
        if (sdl) canvas = std::make_unique<Canvas>(sdl, app.folders.resource, app.fonts(), pixels);
    }
    ~KeptPicture() {
        canvas.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
    }
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
};

long long differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    long long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.pixels) +
                                                           size_t(y) * size_t(a.pitch));
        const auto* pb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) +
                                                           size_t(y) * size_t(b.pitch));
        for (int x = 0; x < a.w; ++x) differing += pa[x] != pb[x];
    }
    return differing;
}

// Every frame both kept pictures draw what changed; every few frames each is held against a
// whole new drawing of the same display list.
class RegionsAgainstWhole {
  public:
    explicit RegionsAgainstWhole(Harness& h)
        : h_(h), surfacePath_(h.app(), true), texturePath_(h.app(), false), whole_(h.app(), true) {
        whole_.canvas.reset();
        reference_ =
            std::make_unique<Renderer>(whole_.sdl, h.app().folders.resource, h.app().fonts());
        h.app().addTimerStageHook([this] { frame(); });
    }
    // The first comparisons that differed, and of all: how many, and the most pixels.
    std::string faults() const {
        std::string all;
        for (const std::string& f : faults_) all += "\n  " + f;
        return all + "\n" + std::to_string(differingComparisons_) +
               " comparisons differ, by at most " + std::to_string(mostDiffering_) + " px";
    }
    bool exact() const { return differingComparisons_ == 0; }
    int comparisons() const { return comparisons_; }
    // What no screen shows any more is given back, as the app does when a screen is left.
    void screenLeft() {
        const std::vector<const Node*> alive{h_.app().stage.get()};
        for (Renderer* r :
             {&surfacePath_.canvas->renderer(), &texturePath_.canvas->renderer(), reference_.get()})
            r->keepOnlyPictures(alive, {});
    }

  private:
    void frame() {
        App& app = h_.app();
        surfacePath_.canvas->paint(*app.stage, app.metrics, app.clearColor);
        if (!texturePath_.canvas->paint(*app.stage, app.metrics, app.clearColor).empty())
            texturePath_.canvas->show();
        SDL_RenderPresent(surfacePath_.sdl);
        SDL_RenderPresent(texturePath_.sdl);
        if (++frames_ % 15 != 0) return;
        reference_->draw(*app.stage, app.metrics, app.clearColor);
        SDL_RenderPresent(whole_.sdl);
        ++comparisons_;
        for (const auto& [path, kept] :
             {std::pair{"surface", &surfacePath_}, std::pair{"texture", &texturePath_}}) {
            const long long differing = differingPixels(*kept->surface, *whole_.surface);
            if (differing == 0) continue;
            ++differingComparisons_, mostDiffering_ = std::max(mostDiffering_, differing);
            if (faults_.size() < 12)
                faults_.push_back(std::string(path) + " path, " +
                                  app.scenes->sceneNameOf(SceneSlot::Current) + " at " +
                                  std::to_string(int(app.now())) +
                                  " ms: " + std::to_string(differing) + " px differ");
        }
    }

    Harness& h_;
    KeptPicture surfacePath_, texturePath_, whole_;
    std::unique_ptr<Renderer> reference_;
    long long frames_ = 0;
    int comparisons_ = 0, differingComparisons_ = 0;
    long long mostDiffering_ = 0;
    std::vector<std::string> faults_;
};

// Seeded play on a screen: taps on what shows, drags across it, short waits.
void play(Harness& h, std::mt19937& rng, double ms) {
    auto coord = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const double end = h.app().now() + ms;
    while (h.app().now() < end) {
        const int what = std::uniform_int_distribution<int>(0, 9)(rng);
        if (what < 4)
            h.tap(coord(100, 1100), coord(100, 700));
        else if (what < 7)
            h.drag(coord(100, 1100), coord(100, 700), coord(100, 1100), coord(100, 700),
                   coord(200, 800));
        else
            h.waitMs(coord(100, 600));
    }
}

class RegionDrawing : public testing::TestWithParam<std::pair<int, int>> {};

// The picture built from the changed regions frame by frame equals a whole redraw pixel for
// pixel, on the surface path and on the kept-texture path, at every window size, through every
// screen while it is played: screens dissolving, flying balls, drags, zooms, bubbles.
TEST_P(RegionDrawing, TheChangedRegionsAddUpToAWholeRedrawExactly) {
    const auto [width, height] = GetParam();
    Harness h({.width = width, .height = height});
    RegionsAgainstWhole check(h);
    MyData& md = h.md();
    for (int e = 1; e <= kExerciseCount; ++e) md.data->exercise(e).level = 3;
    std::mt19937 rng(7);
    h.waitMs(9000);  // the splash dissolves into the title, whose intro plays
    play(h, rng, 1500);
    for (const ScreenRow& row : kScreens) {
        if (row.kind == ScreenKind::Splash || row.kind == ScreenKind::Title ||
            row.kind == ScreenKind::Score)
            continue;
        const std::string id(row.id);
        if (row.number > 0) md.scene = row.number;
        h.app().scenes->switchScene(id);
        ASSERT_TRUE(h.waitFor([&] { return h.current() == id; }, 20000)) << id;
        play(h, rng, 1200);
        check.screenLeft();
    }
    EXPECT_GT(check.comparisons(), 80);
    EXPECT_TRUE(check.exact()) << check.faults();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, RegionDrawing,
                         testing::Values(std::pair{1200, 800}, std::pair{1000, 700},
                                         std::pair{1920, 1080}, std::pair{2560, 1440},
                                         std::pair{800, 1200}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace numbolo
