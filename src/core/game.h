// SPDX-License-Identifier: GPL-3.0-or-later
// What every screen is handed: the app's services, the stored tree and `mydata`.
#pragma once

#include <memory>

#include "core/guide.h"
#include "core/mydata.h"
#include "core/progress.h"
#include "platform/app.h"
#include "platform/desktop/photo_picker.h"
#include "platform/levels/level_loader.h"

namespace numbolo {

// The app-wide event by which the back key works the guide: start-up subscribes the guide's
// touchVarod to it.
inline constexpr const char* kTouchVarodEvent = "touchVarod";

struct Game {
    explicit Game(App& app);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    App& app;
    ProgressStore store;
    MyData mydata;
    LevelLoader loader{app};
    PhotoPicker photos{app};
    // The guide; made by start-up once the language is known, so her voices load in it.
    std::unique_ptr<Guide> guide;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the app's hooks
};

// The start-up steps, in order; ends by switching to the splash screen.
void startUp(Game& game, std::optional<uint64_t> fixedSeed = std::nullopt);

}  // namespace numbolo
