// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what a frame costs on a synthetic busy screen: 300 sprites, 40 texts and 40 rounded
// or gradient rectangles, all moving. Update (tweens, timers, sprites, events) and render (the
// software renderer at 1200 x 800) are timed apart; also the time from start to the first
// rendered frame, and the peak memory. Measures only: it asserts nothing.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/game.h"
#include "platform/app.h"
#include "screens.h"

using namespace numbolo;
using WallClock = std::chrono::steady_clock;

namespace {
double msSince(WallClock::time_point t) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - t).count();
}

void buildScreen(App& app) {
    auto view = makeGroup(app.stage);
    auto atlas = std::make_shared<FrameAtlas>();
    atlas->imagePath = "images/globalsheet.png";
    atlas->sheetContentWidth = 1696, atlas->sheetContentHeight = 2038;
    atlas->frames = {{2, 2, 100, 100}, {110, 2, 100, 100}, {220, 2, 100, 100}};
    for (int i = 0; i < 300; ++i) {
        auto s = makeSprite(view, atlas, {{"Seq", {1, 2, 3}, 300, 0}}, 60, 60);
        s->x = float(40 + (i % 30) * 38), s->y = float(40 + (i / 30) * 72);
        s->playSprite();
        TweenParams p;
        p.duration = 1000 + i, p.rotation = 360, p.iterations = -1;
        app.animateTo(s, p);
    }
    for (int i = 0; i < 40; ++i) {
        auto r = makeRect(view, float(60 + (i % 10) * 110), float(600 + (i / 10) * 50), 100, 40,
                          i % 2 ? 10.f : 0.f);
        r->shape.gradientDirection = i % 3;
        r->shape.fill = {1, 0.6f, 0.2f, 1}, r->shape.fill2 = {0.2f, 0.4f, 1, 1};
        r->shape.strokeWidth = 3;
        auto t = makeEmbossedText(view, "Zahl " + std::to_string(i), r->x, r->y,
                                  "Comic Neue DE Bold", 24);
        TweenParams p;
        p.duration = 800, p.alpha = 0.3f, p.iterations = -1, p.easing = Easing::ThereAndBack;
        app.animateTo(t, p);
    }
}
}  // namespace

int main() {
    const auto start = WallClock::now();
    AppOptions options;
    options.headless = true;
    options.resources = NUMBOLO_BENCH_RES_DIR;
    options.documents = std::filesystem::temp_directory_path() / "numbolo-bench";
    App app(options);
    Game game(app);
    registerScreens(game);
    startUp(game, 1);
    buildScreen(app);
    app.frame();
    SDL_FreeSurface(app.renderToSurface());
    const double firstFrameMs = msSince(start);

    const int frames = 240;
    double updateMs = 0, renderMs = 0;
    for (int i = 0; i < frames; ++i) {
        auto t = WallClock::now();
        app.frame();
        updateMs += msSince(t);
        if (i % 8 == 0) {  // the software renderer is slow; sample it
            t = WallClock::now();
            SDL_FreeSurface(app.renderToSurface());
            renderMs += msSince(t) * 8;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frame update: %.3f ms\n", updateMs / frames);
    std::printf("frame render (software, 1200x800): %.3f ms\n", renderMs / frames);
    std::printf("start to first rendered frame: %.1f ms\n", firstFrameMs);
    std::printf("peak memory: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
