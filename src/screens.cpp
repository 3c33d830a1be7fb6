#include "screens.h"

#include <iterator>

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

template <class S>
std::unique_ptr<Scene> make(Game& game) {
    return std::make_unique<S>(game);
}

struct ScreenFactory {
    ScreenKind kind;  // the row's kind, checked below against the table
    MakeScreen make;
};

// One factory per row of the screen table (core/screen_table.h), in its order.
constexpr ScreenFactory kFactories[] = {
    {ScreenKind::Splash, make<SplashScreen>},
    {ScreenKind::Title, make<TitleScreen>},
    {ScreenKind::Menu, make<MenuScreen>},
    {ScreenKind::Settings, make<SettingsScreen>},
    {ScreenKind::Information, make<InformationScreen>},
    {ScreenKind::Exercise, make<Counting>},
    {ScreenKind::Exercise, make<OrderingNumbers>},
    {ScreenKind::Exercise, make<ComparingNumbers>},
    {ScreenKind::Exercise, make<BreakingUpNumbers>},
    {ScreenKind::Exercise, make<NumberLineExercise>},
    {ScreenKind::Exercise, make<SwappingNumbers>},
    {ScreenKind::Exercise, make<InverseOperations>},
    {ScreenKind::Exercise, make<BridgingThroughTen>},
    {ScreenKind::MiniGame, make<JugglingBalls>},
    {ScreenKind::MiniGame, make<FlyVarodFly>},
    {ScreenKind::MiniGame, make<TrampolineBall>},
    {ScreenKind::MiniGame, make<ShellGame>},
    {ScreenKind::MiniGame, make<StackTheBoxes>},
    {ScreenKind::Score, make<ScoreOverlay>},
};

constexpr bool factoriesMatchTable() {
    if (std::size(kFactories) != std::size(kScreens)) return false;
    for (size_t i = 0; i < std::size(kScreens); ++i)
        if (kFactories[i].kind != kScreens[i].kind) return false;
    return true;
}
static_assert(factoriesMatchTable(), "one factory per row of the screen table, in its order");

}  // namespace

void registerScreens(Game& game) {
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        const MakeScreen makeScreen = kFactories[i].make;
        game.app.scenes->registerScene(std::string(kScreens[i].id),
                                       [&game, makeScreen] { return makeScreen(game); });
    }
}

}  // namespace numbolo
