#include "screens.h"

#include "core/game.h"
#include "frontend/sceneSplash.h"

namespace numbolo {

void registerScreens(Game& game) {
    game.app.scenes->registerScene("sceneSplash",
                                   [&game] { return std::make_unique<SceneSplash>(game); });
}

}  // namespace numbolo
