// SPDX-License-Identifier: GPL-3.0-or-later
// The app-wide back key: quit on the splash, the quit question on the title, the guide elsewhere.
#include "frontend/back_key.h"

#include "core/game.h"
#include "core/screen_table.h"
#include "core/translations.h"
#include "platform/widgets/message_box.h"

namespace numbolo {

namespace {
// A made-up key that only our own listener answers: it tells whether it is subscribed already.
constexpr const char* kProbeKey = "numbolo.backKeyProbe";

void askToQuit(Game& game) {
    const std::string& lang = game.mydata.lang;
    App& app = game.app;
    showMessageBox(
        app, translate("numbolo", lang), translate("exit", lang),
        {translate("no", lang), translate("yes", lang)},
        [&app](int choice) {
            if (choice == 2) app.services.quitApp();
        },
        game.mydata.fontName);
}
}  // namespace

bool onBackKey(Game& game, const KeyEvent& event) {
    if (event.keyName != "back" || event.phase != "up") return false;
    App& app = game.app;
    if (messageBoxOpen(app)) return false;  // the box takes it
    const std::string current = app.scenes->sceneNameOf(SceneSlot::Current);
    if (current == screenId(ScreenKind::Splash)) {
        app.services.quitApp();
        return true;
    }
    if (game.mydata.activeScene) return true;  // a screen is being built or left
    if (current == screenId(ScreenKind::Title))
        askToQuit(game);
    else
        app.events.dispatchApp(AppEvent{kTouchVarodEvent, {}, 0});
    return true;
}

void registerBackKey(Game& game) {
    App& app = game.app;
    if (app.events.dispatchKey(KeyEvent{kProbeKey, "probe"})) return;
    app.events.addKeyListener([&game](const KeyEvent& e) {
        if (e.keyName == kProbeKey) return true;
        return onBackKey(game, e);
    });
}

}  // namespace numbolo
