// SPDX-License-Identifier: GPL-3.0-or-later
// Registers every screen of the game with the scene manager: each row of the screen table with
// its factory.
#pragma once

namespace numbolo {
struct Game;
void registerScreens(Game& game);
}  // namespace numbolo
