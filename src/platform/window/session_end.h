// SPDX-License-Identifier: GPL-3.0-or-later
// When the desktop session ends under the game: a hang-up (the terminal or the login closed)
// and a lost X display (the server went away). Either way the pending save is written first.
#pragma once

#include <functional>

namespace numbolo {

// A hang-up asks the game to quit as SIGTERM does: the loop ends and the save is written.
// Call after the video system has started (it installs the SIGTERM handler).
void quitOnHangUp();

// When the connection to the X display breaks, `lastWords` runs before the process ends (it
// must not use the display); nullptr forgets it. Call after the video system has started.
void onDisplayLost(std::function<void()> lastWords);

}  // namespace numbolo
