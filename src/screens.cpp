// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"

#include <iterator>
#include <string_view>

#include "core/game.h"
#include "core/screen_table.h"
#include "exercises/breaking_up_numbers.h"
#include "exercises/bridging_through_ten.h"
#include "exercises/comparing_numbers.h"
#include "exercises/counting.h"
#include "exercises/inverse_operations.h"
#include "exercises/number_line_exercise.h"
#include "exercises/ordering_numbers.h"
#include "exercises/swapping_numbers.h"
#include "frontend/information_screen.h"
#include "frontend/menu_screen.h"
#include "frontend/settings_screen.h"
#include "frontend/splash_screen.h"
#include "frontend/title_screen.h"
#include "games/fly_varod_fly.h"
#include "games/juggling_balls.h"
#include "games/score_overlay.h"
#include "games/shell_game.h"
#include "games/stack_the_boxes.h"
#include "games/trampoline_ball.h"

namespace numbolo {

namespace {

using MakeScreen = std::unique_ptr<Scene> (*)(Game&);

// Each screen class gets its own instance of this function with the one signature MakeScreen, so
// the table can hold plain function pointers and stay constexpr.
template <class S>
std::unique_ptr<Scene> make(Game& game) {
    return std::make_unique<S>(game);
}

// The id serves twice: it is checked against the screen table at compile time, and it is the name
// the scene is registered under.
struct ScreenFactory {
    std::string_view id;  // the row of the screen table this factory builds
    MakeScreen make;
};

// Each row of the screen table (core/screen_table.h) with the factory of its screen, in the
// table's order.
constexpr ScreenFactory kFactories[] = {
    {"sceneSplash", make<SplashScreen>},
    {"sceneTitle", make<TitleScreen>},
    {"sceneMenu", make<MenuScreen>},
    {"configuration", make<SettingsScreen>},
    {"information", make<InformationScreen>},
    {"scene1", make<Counting>},
    {"scene2", make<OrderingNumbers>},
    {"scene3", make<ComparingNumbers>},
    {"scene4", make<BreakingUpNumbers>},
    {"scene5", make<NumberLineExercise>},
    {"scene6", make<SwappingNumbers>},
    {"scene7", make<InverseOperations>},
    {"scene8", make<BridgingThroughTen>},
    {"scene10", make<JugglingBalls>},
    {"scene11", make<FlyVarodFly>},
    {"scene12", make<TrampolineBall>},
    {"scene13", make<ShellGame>},
    {"scene14", make<StackTheBoxes>},
    {"scene_score", make<ScoreOverlay>},
};

constexpr bool factoriesMatchTable() {
    // The sizes are compared first, so the loop below cannot index past the end of the shorter
    // table.
    if (std::size(kFactories) != std::size(kScreens)) return false;
    for (size_t i = 0; i < std::size(kScreens); ++i)
        if (kFactories[i].id != kScreens[i].id) return false;
    return true;
}
// A row added, removed or moved in one table alone stops the build here, before a screen could be
// registered under the wrong id.
static_assert(factoriesMatchTable(),
              "one factory per row of the screen table, by its id, in its order");

}  // namespace

// No screen is built here: the scene manager receives a callable for each id. The callables hold
// the game by reference, so it must outlive them, and its scene manager must exist before this
// call.
void registerScreens(Game& game) {
    // The count comes from kScreens while the rows come from kFactories; the assertion above makes
    // the two interchangeable.
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        // The lambda copies this pointer, so it depends on neither the loop index nor the table
        // when it runs.
        const MakeScreen makeScreen = kFactories[i].make;
        game.app.scenes->registerScene(std::string(kFactories[i].id),
                                       [&game, makeScreen] { return makeScreen(game); });
    }
}

}  // namespace numbolo
