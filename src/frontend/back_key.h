// SPDX-License-Identifier: GPL-3.0-or-later
// The app's one handler of the device's back key (Escape on a desktop), for every screen and
// the whole run: it quits on the splash, asks the quit question on the title, and elsewhere
// works the guide.
#pragma once

#include "core/game.h"
#include "platform/stage/events.h"

namespace numbolo {

struct Game;

// Returns true when the app has handled the key; false leaves it to the system (other keys, the
// press of the back key) or to an open message box, which closes on the release.
bool onBackKey(Game& game, const KeyEvent& event);

// Subscribes onBackKey to the app's key events for the rest of the run. A second call on the
// same app changes nothing, so the title and the splash may both call it.
void registerBackKey(Game& game);

}  // namespace numbolo
