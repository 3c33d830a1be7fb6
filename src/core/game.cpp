// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game.h"

#include <ctime>

#include "core/globalsheet.h"
#include "core/screen_table.h"

namespace numbolo {

Game::Game(App& a)
    : app(a),
      store(a.folders.documents / "progress.json", [&a] { return a.now(); }),
      mydata(a, store) {
    // Opening the store belongs to the first load of mydata.
    store.open();
    std::weak_ptr<bool> alive = alive_;
    app.addTimerStageHook([this, alive] {
        if (!alive.expired()) store.poll();
    });
    app.addSuspendHook([this, alive] {
        if (!alive.expired()) store.flush();
    });
}

Game::~Game() {
    store.flush();
}

void startUp(Game& game, std::optional<uint64_t> fixedSeed) {
    App& app = game.app;
    MyData& md = game.mydata;
    app.services.hideStatusBar();
    md.activeScene = true;
    md.isAndroid = app.device.osName == "Android";
    md.isSimulator = app.device.runEnvironment == "simulator";
    md.initializeAutoStore();
    app.random.seedRandom(fixedSeed ? *fixedSeed : uint64_t(std::time(nullptr)));
    app.services.keepAwake(true);
    md.setAutoStoreReference();  // also applies the language rule to a player without one
    md.fontName = MyData::fontFor(md.lang);
    app.audio->holdChannels(2);
    // The guide's sheet is on every screen; a menu's way back is to the title.
    app.pictures->keepForGood(std::string(globalsheet::kImage));
    app.pictures->keepWhileOn(screenId(ScreenKind::Menu), screenId(ScreenKind::Title));
    game.guide = std::make_unique<Guide>(game);
    // The back key reaches the guide through the app-wide channel.
    app.events.addAppListener(kTouchVarodEvent, [&game](const AppEvent&) {
        if (game.guide) game.guide->touchVarod();
    });
    app.scenes->switchScene(screenId(ScreenKind::Splash));
}

}  // namespace numbolo
