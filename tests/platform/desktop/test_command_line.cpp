// SPDX-License-Identifier: GPL-3.0-or-later
// The program's options, as a desktop user or a launcher gives them.
#include <gtest/gtest.h>

#include "platform/desktop/command_line.h"

namespace numbolo {
namespace {

using Action = CommandLine::Action;

// Each row gives the arguments and the whole expected result. Together the rows fix the
// precedence: the later of --window and --fullscreen counts, --help wins over --version, and a bad
// argument wins even after --help. With several bad arguments, the first is the one named.
TEST(CommandLine, OptionsChooseWhatTheProgramDoes) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        bool fullscreen;
        std::string problem;
    } cases[] = {
        {{}, Action::Play, false, ""},
        {{"--fullscreen"}, Action::Play, true, ""},
        {{"--window"}, Action::Play, false, ""},
        {{"--fullscreen", "--window"}, Action::Play, false, ""},  // the last one counts
        {{"--window", "--fullscreen"}, Action::Play, true, ""},
        {{"--help"}, Action::Help, false, ""},
        {{"--version"}, Action::Version, false, ""},
        {{"--fullscreen", "--help"}, Action::Help, true, ""},
        {{"--version", "--help"}, Action::Help, false, ""},
        {{"-h"}, Action::BadUsage, false, "unknown option '-h'"},
        {{"--help", "--frobnicate"}, Action::BadUsage, false, "unknown option '--frobnicate'"},
        {{"game.json", "--x"}, Action::BadUsage, false, "unexpected argument 'game.json'"},
        {{""}, Action::BadUsage, false, "unexpected argument ''"},
    };
    for (const Case& c : cases) {
        std::string trace;
        // The brackets make an empty argument visible in a failure message, as "[]".
        for (const auto& a : c.args) trace += "[" + a + "] ";
        SCOPED_TRACE(trace);
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        EXPECT_EQ(line.problem, c.problem);
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndBadUsageIsOneLine) {
    for (const char* option : {"--fullscreen", "--window", "--help", "--version"})
        EXPECT_NE(helpText().find(option), std::string::npos) << option;
    // The version macro must be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(versionText(), "numbolo " NUMBOLO_VERSION "\n");
    const std::string usage = usageLine("unknown option '--x'");
    // The first newline must also be the last character, which proves a single, ended line.
    EXPECT_EQ(usage.find('\n'), usage.size() - 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(usage.rfind("numbolo: unknown option '--x'; usage: numbolo ", 0), 0u) << usage;
}

}  // namespace
}  // namespace numbolo
