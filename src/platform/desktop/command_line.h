// SPDX-License-Identifier: GPL-3.0-or-later
// The program's options: how a desktop user or a launcher may start it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace numbolo {

struct CommandLine {
    enum class Action { Play, Help, Version, BadUsage };
    Action action = Action::Play;
    bool fullscreen = false;  // --fullscreen, undone by a later --window
    std::string problem;      // BadUsage: what was not understood
};

// The arguments after the program's name. --help and --version win over the rest; anything
// unknown is bad usage.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string helpText();                             // --help, several lines
std::string versionText();                          // --version, one line
std::string usageLine(const std::string& problem);  // after bad usage, one line

// Prints what --help, --version or bad usage ask for (bad usage on stderr) and gives the exit
// code; nullopt when the game is to be played.
std::optional<int> answerCommandLine(const CommandLine& line);

}  // namespace numbolo
