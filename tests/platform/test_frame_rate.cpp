// SPDX-License-Identifier: GPL-3.0-or-later
// The game's logic runs on fixed 1/60 s steps taken from the clock: the same play on a slow,
// a normal and a fast screen, and across a pause, ends in the same state at the same time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "harness/harness.h"
#include "platform/fixed_step.h"

namespace numbolo {
namespace {

// Title, the game menu, Juggling Balls: its guide, the falling balls, a trampoline dragged
// along under them. `pauseAt`: the window loses the focus there for 3 s of the clock.
// Every time below is a whole number of 1/30 s, so that a 30 Hz frame, which runs two steps,
// lands on it as exactly as a 60 or 144 Hz one; taps run no frame of their own.
nlohmann::json play(double frameMs, std::optional<double> pauseAt = std::nullopt) {
    HarnessOptions options;
    options.frameMs = frameMs;
    Harness h(options);
    auto until = [&](double ms) {
        if (pauseAt && h.app().now() <= *pauseAt && *pauseAt < ms) {
            h.runUntil(*pauseAt);
            h.app().windowFocus(false);
            const double frozenAt = h.app().now();
            const long long drawn = h.app().framesDrawn();
            for (int i = 0; i < int(3000 / frameMs); ++i) h.app().frame();
            EXPECT_EQ(h.app().now(), frozenAt) << "paused play stands still";
            EXPECT_EQ(h.app().framesDrawn(), drawn) << "nothing is drawn while paused";
            h.app().windowFocus(true);
        }
        h.runUntil(ms);
    };
    until(11000);
    EXPECT_TRUE(h.pressAndRelease("game_de"));
    until(14000);
    EXPECT_TRUE(h.pressAndRelease("card1"));
    until(20000);
    h.press(590, 430);  // touching the guide ends her dialog and the balls come
    h.release(590, 430);
    until(22000);
    for (int i = 0; i <= 12; ++i) {  // the child drags the trampoline to the left and back
        const float x = 600 - 400 * float(i <= 6 ? i : 12 - i) / 6;
        if (i == 0)
            h.press(x, 715);
        else
            h.move(x, 715);
        until(22000 + 100 * (i + 1));
    }
    h.release(600, 715);
    until(28000);
    nlohmann::json s = h.state();
    s["now"] = h.app().now();
    return s;
}

TEST(FrameRate, TheSamePlayAt30And60And144FramesASecondEndsInTheSameState) {
    const nlohmann::json at60 = play(1000.0 / 60);
    ASSERT_EQ(at60["scene"], "scene10");
    ASSERT_NEAR(at60["now"].get<double>(), 28000, 1e-6);
    ASSERT_TRUE(at60["mydata"]["inputAllowed"]) << "the game is on";
    for (double fps : {30.0, 144.0}) {
        SCOPED_TRACE(std::to_string(int(fps)) + " frames a second");
        const nlohmann::json other = play(1000.0 / fps);
        EXPECT_EQ(other["now"], at60["now"]);
        EXPECT_EQ(other["scene"], at60["scene"]);
        EXPECT_EQ(other["sounds"], at60["sounds"]);
        EXPECT_EQ(other["store"], at60["store"]);
        EXPECT_EQ(other["mydata"], at60["mydata"]);
        EXPECT_TRUE(other["nodes"] == at60["nodes"]) << "every node in the same place";
    }
}

// A loop that draws faster than its logic only repeats the picture, unless presenting waits
// for the display: then it runs a little above the display's rate.
TEST(FrameRate, TheLoopKeepsToTheLogicRateUnlessPresentingWaitsForTheDisplay) {
    struct Case {
        bool vsync, presentWaits;
        int refreshHz;
        double capMs;
    };
    for (const Case& c :
         {Case{true, true, 60, 1000.0 / 75}, Case{true, true, 144, 1000.0 / 180},
          Case{true, false, 60, FixedStep::stepMs}, Case{true, false, 144, FixedStep::stepMs},
          Case{false, true, 144, FixedStep::stepMs}, Case{true, true, 0, FixedStep::stepMs}})
        EXPECT_DOUBLE_EQ(frameCapMs(c.vsync, c.presentWaits, c.refreshHz), c.capMs)
            << c.vsync << " " << c.presentWaits << " " << c.refreshHz;
}

TEST(FrameRate, LosingTheFocusFreezesPlayAndItGoesOnWhereItStopped) {
    const nlohmann::json straight = play(1000.0 / 60);
    // Paused while balls fall: afterwards the game plays on as if no time had passed.
    const nlohmann::json paused = play(1000.0 / 60, 23500);
    ASSERT_EQ(paused["scene"], "scene10");
    EXPECT_EQ(paused["now"], straight["now"]);
    EXPECT_EQ(paused["sounds"], straight["sounds"]);
    EXPECT_TRUE(paused["nodes"] == straight["nodes"]) << "every node in the same place";
}

}  // namespace
}  // namespace numbolo
