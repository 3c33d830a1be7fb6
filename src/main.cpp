// Numbolo: start-up, then the scene manager drives the game.
#include "core/game.h"
#include "screens.h"

int main(int, char**) {
    numbolo::App app(numbolo::AppOptions{});
    numbolo::Game game(app);
    numbolo::registerScreens(game);
    numbolo::startUp(game);
    return app.run();
}
