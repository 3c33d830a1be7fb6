// Registers every screen of the game with the scene manager.
#pragma once

namespace numbolo {
struct Game;
void registerScreens(Game& game);
}  // namespace numbolo
