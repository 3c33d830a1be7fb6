// SPDX-License-Identifier: GPL-3.0-or-later
// The splash screen shown at start while the title is built.
#include "frontend/splash_screen.h"

#include "core/game.h"
#include "core/screen_table.h"
#include "core/translations.h"
#include "frontend/back_key.h"

namespace numbolo {

namespace {
constexpr const char* kSplashFont = "Comic Neue DE Bold";  // both languages
constexpr float kTitleX = 600, kTitleY = 100, kTitleW = 988, kTitleH = 131;
}  // namespace

void SplashScreen::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    md.activeScene = true;  // the splash never clears it

    NodePtr sky = makeRect(view, md.sHW, md.sHH, 1425, 900);
    sky->name = "background";
    sky->shape.fill = Color::rgb255(218, 250, 255);
    sky->shape.fill2 = Color{1, 1, 1, 1};
    sky->shape.gradientDirection = 2;  // first colour at the top

    NodePtr title = makeImage(view, "images/splash_title_" + md.lang + ".png", kTitleW, kTitleH);
    title->name = "title";
    title->x = kTitleX, title->y = kTitleY;

    const float left = kTitleX - kTitleW / 2;
    int line = 1;
    for (float dy : {200.f, 280.f}) {
        const std::string key = "splash" + std::to_string(line++);
        NodePtr text = makeText(view, translate(key, md.lang), left, kTitleY + dy, kSplashFont, 64);
        text->name = key;
        text->anchorX = 0;
        text->text.color = Color{0, 0, 0, 1};
    }

    NodePtr guide = makeImage(view, "images/splash_varod.png", 276, 284);
    guide->name = "varod";
    guide->x = 950, guide->y = 550;
}

void SplashScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    App& app = game_.app;
    app.startTimer(kPrepareMs, [this] { prepare(); });
    app.startTimer(kLeaveMs, [this] {
        game_.app.scenes->switchScene(screenId(ScreenKind::Title), SceneEffect::Dissolve,
                                      kDissolveMs);
    });
}

void SplashScreen::prepare() {
    App& app = game_.app;
    // Straight onto the voice channel: the song plays whatever the sound switch says.
    titleSong_ = game_.mydata.newSound("sounds/titlesong", true);
    app.audio->playOnChannel(titleSong_.sound, kVoiceChannel, {});
    // Loading the title subscribes the back key.
    app.scenes->prepareScene(screenId(ScreenKind::Title), true);
    app.scenes->prepareScene(screenId(ScreenKind::Menu), false);
    app.scenes->prepareScene(std::string(nthScreen(ScreenKind::Exercise, 1)->id), false);
    registerBackKey(game_);  // no-op once the title has done it
}

}  // namespace numbolo
