// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes drawn inside the game: a title, a text and one or more buttons on a rounded
// panel above everything. They do not block: frames, timers and tweens go on behind them. While
// a box is open it takes every touch; the back key closes it without a choice.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace numbolo {

class App;

// Called with the 1-based index of the pressed button; never called when the box is closed
// another way.
using ChoiceHandler = std::function<void(int)>;

inline constexpr const char* kMessageBoxName = "messageBox";
inline constexpr const char* kMessageBoxFont = "Comic Neue EN Bold";

// Shows a box at once (no labels gives a single "OK"; more than three are cut to three).
void showMessageBox(App& app, const std::string& title, const std::string& text,
                    const std::vector<std::string>& labels, ChoiceHandler onChoice,
                    const std::string& fontName = kMessageBoxFont);

// True while any message box is on screen.
bool messageBoxOpen(const App& app);

}  // namespace numbolo
