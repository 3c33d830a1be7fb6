#include "screens.h"

#include "core/game.h"
#include "exercises/scene1.h"
#include "frontend/configuration.h"
#include "frontend/information.h"
#include "frontend/sceneMenu.h"
#include "frontend/sceneSplash.h"
#include "frontend/sceneTitle.h"
#include "games/scene13.h"
#include "games/scene_score.h"

namespace numbolo {

void registerScreens(Game& game) {
    game.app.scenes->registerScene("sceneMenu",
                                   [&game] { return std::make_unique<SceneMenu>(game); });
    game.app.scenes->registerScene("configuration",
                                   [&game] { return std::make_unique<Configuration>(game); });
    game.app.scenes->registerScene("information",
                                   [&game] { return std::make_unique<Information>(game); });
    game.app.scenes->registerScene("sceneSplash",
                                   [&game] { return std::make_unique<SceneSplash>(game); });
    game.app.scenes->registerScene("sceneTitle",
                                   [&game] { return std::make_unique<SceneTitle>(game); });
    game.app.scenes->registerScene("scene13", [&game] { return std::make_unique<Scene13>(game); });
    game.app.scenes->registerScene("scene_score",
                                   [&game] { return std::make_unique<SceneScore>(game); });
    game.app.scenes->registerScene("scene1", [&game] { return std::make_unique<Scene1>(game); });
}

}  // namespace numbolo
