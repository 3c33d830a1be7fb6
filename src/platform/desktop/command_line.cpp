// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/command_line.h"

#include <iostream>

namespace numbolo {

// Reads all arguments even after a mistake, but keeps only the first problem: "--foo bar" reports
// the unknown option '--foo' and says nothing of bar.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool help = false, version = false;
    for (const std::string& arg : args) {
        if (arg == "--help")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (arg == "--fullscreen")
            line.fullscreen = true;
        else if (arg == "--window")
            line.fullscreen = false;
        else if (line.problem.empty())
            line.problem = arg.starts_with("-") ? "unknown option '" + arg + "'"
                                                : "unexpected argument '" + arg + "'";
    }
    // The order of these tests sets the precedence, not the order typed: "--help --foo" is bad
    // usage, and "--version --help" shows the help.
    if (!line.problem.empty())
        line.action = CommandLine::Action::BadUsage;
    else if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

std::string helpText() {
    return "Usage: numbolo [--fullscreen | --window]\n"
           "A maths learning game for children aged 4 to 7, in German and English.\n"
           "\n"
           "  --fullscreen  start in full screen\n"
           "  --window      start in a window (the default)\n"
           "  --help        show this help and quit\n"
           "  --version     show the version and quit\n"
           "\n"
           "While playing, F11 switches between full screen and a window; Escape is the back\n"
           "key. Progress is saved in NUMBOLO_DATA_DIR when that is set, else in\n"
           "$XDG_DATA_HOME/numbolo/numbolo (~/.local/share/numbolo/numbolo).\n";
}

// The literals are joined at compile time, so NUMBOLO_VERSION must be defined as a quoted string.
std::string versionText() {
    return "numbolo " NUMBOLO_VERSION "\n";
}

// For "unknown option '--foo'" the line starts "numbolo: unknown option '--foo'; usage:". The
// problem needs no full stop or line break of its own.
std::string usageLine(const std::string& problem) {
    return "numbolo: " + problem +
           "; usage: numbolo [--fullscreen | --window] [--help] [--version]\n";
}

// Help and version were asked for, so they go to stdout with code 0. Bad usage gives 2, which lets
// a calling script tell it from success.
std::optional<int> answerCommandLine(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::Help:
            std::cout << helpText();
            return 0;
        case CommandLine::Action::Version:
            std::cout << versionText();
            return 0;
        case CommandLine::Action::BadUsage:
            std::cerr << usageLine(line.problem);
            return 2;
        case CommandLine::Action::Play:
            break;
    }
    return std::nullopt;
}

}  // namespace numbolo
