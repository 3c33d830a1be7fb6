// SPDX-License-Identifier: GPL-3.0-or-later
// The app's stage hooks may add hooks while they run: the new ones run from the next time on.
// The screen is held awake only while the game is played.
#include <gtest/gtest.h>

#include <functional>

#include "harness/harness.h"

namespace numbolo {
namespace {

TEST(AppHooks, AHookAddedWhileHooksRunStartsNextTime) {
    int added = 0, addedRuns = 0;  // before the harness: its end runs the suspend hooks once more
    bool grown = false;
    Harness h{HarnessOptions{.start = false}};
    App& app = h.app();
    // Enough new hooks to move the list's storage while the first one still runs; it reads its
    // own captured state afterwards.
    auto grow = [&app, &added, &addedRuns, tag = std::string(64, 'a')] {
        for (int i = 0; i < 32; ++i, ++added) app.addTimerStageHook([&addedRuns] { ++addedRuns; });
        EXPECT_EQ(tag.size(), 64u);
    };
    app.addTimerStageHook([&] {
        if (!grown) grown = true, grow();
    });
    app.addSuspendHook([&app, &addedRuns, tag = std::string(64, 's')] {
        for (int i = 0; i < 32; ++i) app.addSuspendHook([&addedRuns] { ++addedRuns; });
        EXPECT_EQ(tag.size(), 64u);
    });

    h.frames(1);
    EXPECT_EQ(added, 32);
    EXPECT_EQ(addedRuns, 0);
    h.frames(1);
    EXPECT_EQ(addedRuns, 32);

    app.suspend();
    EXPECT_EQ(addedRuns, 32) << "the suspend hooks added by a suspend hook wait for the next";
    app.suspend();
    EXPECT_EQ(addedRuns, 32 + 32);
}

// Start-up keeps the screen awake; every kind of pause lets the screen saver run, and the
// hold comes back only when no pause is left.
TEST(AppHooks, TheScreenIsHeldAwakeOnlyWhilePlayed) {
    Harness h;
    App& app = h.app();
    h.frames(2);
    EXPECT_TRUE(app.services.holdsScreenAwake());
    using Pause = std::function<void(bool)>;
    const Pause pauses[] = {[&](bool on) { app.windowFocus(!on); },
                            [&](bool on) { app.windowShown(!on); },
                            [&](bool on) { app.appInBackground(on); }};
    for (const Pause& pause : pauses) {
        pause(true);
        EXPECT_FALSE(app.services.holdsScreenAwake());
        pause(false);
        EXPECT_TRUE(app.services.holdsScreenAwake());
    }
    app.windowFocus(false);  // minimised after the focus went: still paused when it comes back
    app.windowShown(false);
    app.windowFocus(true);
    EXPECT_FALSE(app.services.holdsScreenAwake());
    app.windowShown(true);
    EXPECT_TRUE(app.services.holdsScreenAwake());
}

}  // namespace
}  // namespace numbolo
