// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/window/gl_probe.h"

namespace numbolo {
namespace {

// Without a display that offers OpenGL the child cannot tell, and the question ends with no
// answer, at once and again, and leaves no child behind (a zombie would fail the reap below).
TEST(GlRendererProbe, WithoutOpenGlAnswersNothingAndReapsItsChild) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GlRendererProbe probe = GlRendererProbe::start();
    EXPECT_EQ(probe.answer(10000), std::nullopt);
    EXPECT_EQ(probe.answer(0), std::nullopt);
    before ? setenv("SDL_VIDEODRIVER", kept.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left to reap
}

// A probe that was never started, or was moved from, answers nothing.
TEST(GlRendererProbe, AnEmptyProbeAnswersNothing) {
    GlRendererProbe empty;
    EXPECT_EQ(empty.answer(0), std::nullopt);
    GlRendererProbe moved = GlRendererProbe::start();
    GlRendererProbe taken = std::move(moved);
    EXPECT_EQ(moved.answer(0), std::nullopt);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace numbolo
