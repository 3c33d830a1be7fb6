#include "screens.h"

#include "core/game.h"
#include "exercises/counting.h"
#include "exercises/ordering_numbers.h"
#include "exercises/comparing_numbers.h"
#include "exercises/breaking_up_numbers.h"
#include "exercises/number_line_exercise.h"
#include "exercises/swapping_numbers.h"
#include "exercises/inverse_operations.h"
#include "exercises/bridging_through_ten.h"
#include "frontend/settings_screen.h"
#include "frontend/information_screen.h"
#include "frontend/menu_screen.h"
#include "frontend/splash_screen.h"
#include "frontend/title_screen.h"
#include "games/juggling_balls.h"
#include "games/fly_varod_fly.h"
#include "games/trampoline_ball.h"
#include "games/shell_game.h"
#include "games/stack_the_boxes.h"
#include "games/score_overlay.h"

namespace numbolo {

void registerScreens(Game& game) {
    game.app.scenes->registerScene("sceneMenu",
                                   [&game] { return std::make_unique<MenuScreen>(game); });
    game.app.scenes->registerScene("configuration",
                                   [&game] { return std::make_unique<SettingsScreen>(game); });
    game.app.scenes->registerScene("information",
                                   [&game] { return std::make_unique<InformationScreen>(game); });
    game.app.scenes->registerScene("sceneSplash",
                                   [&game] { return std::make_unique<SplashScreen>(game); });
    game.app.scenes->registerScene("sceneTitle",
                                   [&game] { return std::make_unique<TitleScreen>(game); });
    game.app.scenes->registerScene("scene10", [&game] { return std::make_unique<JugglingBalls>(game); });
    game.app.scenes->registerScene("scene14", [&game] { return std::make_unique<StackTheBoxes>(game); });
    game.app.scenes->registerScene("scene12", [&game] { return std::make_unique<TrampolineBall>(game); });
    game.app.scenes->registerScene("scene11", [&game] { return std::make_unique<FlyVarodFly>(game); });
    game.app.scenes->registerScene("scene13", [&game] { return std::make_unique<ShellGame>(game); });
    game.app.scenes->registerScene("scene_score",
                                   [&game] { return std::make_unique<ScoreOverlay>(game); });
    game.app.scenes->registerScene("scene1", [&game] { return std::make_unique<Counting>(game); });
    game.app.scenes->registerScene("scene3", [&game] { return std::make_unique<ComparingNumbers>(game); });
    game.app.scenes->registerScene("scene2", [&game] { return std::make_unique<OrderingNumbers>(game); });
    game.app.scenes->registerScene("scene4", [&game] { return std::make_unique<BreakingUpNumbers>(game); });
    game.app.scenes->registerScene("scene5", [&game] { return std::make_unique<NumberLineExercise>(game); });
    game.app.scenes->registerScene("scene6", [&game] { return std::make_unique<SwappingNumbers>(game); });
    game.app.scenes->registerScene("scene7", [&game] { return std::make_unique<InverseOperations>(game); });
    game.app.scenes->registerScene("scene8", [&game] { return std::make_unique<BridgingThroughTen>(game); });
}

}  // namespace numbolo
