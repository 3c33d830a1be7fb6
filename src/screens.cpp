#include "screens.h"

#include "core/game.h"
#include "exercises/scene1.h"
#include "exercises/scene2.h"
#include "exercises/scene3.h"
#include "exercises/scene4.h"
#include "exercises/scene5.h"
#include "exercises/scene6.h"
#include "exercises/scene7.h"
#include "exercises/scene8.h"
#include "frontend/configuration.h"
#include "frontend/information.h"
#include "frontend/sceneMenu.h"
#include "frontend/sceneSplash.h"
#include "frontend/sceneTitle.h"
#include "games/scene10.h"
#include "games/scene11.h"
#include "games/scene12.h"
#include "games/scene13.h"
#include "games/scene14.h"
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
    game.app.scenes->registerScene("scene10", [&game] { return std::make_unique<Scene10>(game); });
    game.app.scenes->registerScene("scene14", [&game] { return std::make_unique<Scene14>(game); });
    game.app.scenes->registerScene("scene12", [&game] { return std::make_unique<Scene12>(game); });
    game.app.scenes->registerScene("scene11", [&game] { return std::make_unique<Scene11>(game); });
    game.app.scenes->registerScene("scene13", [&game] { return std::make_unique<Scene13>(game); });
    game.app.scenes->registerScene("scene_score",
                                   [&game] { return std::make_unique<SceneScore>(game); });
    game.app.scenes->registerScene("scene1", [&game] { return std::make_unique<Scene1>(game); });
    game.app.scenes->registerScene("scene3", [&game] { return std::make_unique<Scene3>(game); });
    game.app.scenes->registerScene("scene2", [&game] { return std::make_unique<Scene2>(game); });
    game.app.scenes->registerScene("scene4", [&game] { return std::make_unique<Scene4>(game); });
    game.app.scenes->registerScene("scene5", [&game] { return std::make_unique<Scene5>(game); });
    game.app.scenes->registerScene("scene6", [&game] { return std::make_unique<Scene6>(game); });
    game.app.scenes->registerScene("scene7", [&game] { return std::make_unique<Scene7>(game); });
    game.app.scenes->registerScene("scene8", [&game] { return std::make_unique<Scene8>(game); });
}

}  // namespace numbolo
