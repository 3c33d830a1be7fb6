// SPDX-License-Identifier: GPL-3.0-or-later
// Numbolo: start-up, then the scene manager drives the game.
#include <SDL.h>

#include <memory>

#include "core/game.h"
#include "core/screen_table.h"
#include "core/single_copy.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/start_check.h"
#include "platform/window/gl_probe.h"
#include "platform/window/video_start.h"
#include "screens.h"

int main(int argc, char** argv) {
    const numbolo::CommandLine line = numbolo::parseCommandLine({argv + 1, argv + argc});
    if (const auto code = numbolo::answerCommandLine(line)) return *code;
    numbolo::AppOptions options;
    // Asked while start-up goes on, before this process opens the display.
    if (!SDL_getenv("SDL_RENDER_DRIVER"))
        options.probedGlRenderer = [probe = std::make_shared<numbolo::GlRendererProbe>(
                                        numbolo::GlRendererProbe::start())] {
            return probe->answer();
        };
    if (!numbolo::startVideo()) return 1;
    options.fullscreen = line.fullscreen;
    const auto candidates = numbolo::AppFolders::resourceCandidates();
    options.resources = numbolo::AppFolders::findResources(candidates);
    // The title level: without it the first screen after the splash has nothing to show.
    const std::string titleLevel(numbolo::levelOf(numbolo::screenId(numbolo::ScreenKind::Title)));
    auto problems = numbolo::missingResources(options.resources, {titleLevel});
    if (options.resources.empty())
        for (const auto& c : candidates) problems.push_back("looked in " + c.string());
    if (!problems.empty()) return numbolo::refuseStart(problems);
    const numbolo::DataFolderLock owner = numbolo::ownDataFolder(options);
    if (owner.heldByAnother()) return 0;
    numbolo::App app(options);
    numbolo::Game game(app);
    numbolo::registerScreens(game);
    numbolo::startUp(game);
    return app.run();
}
