// SPDX-License-Identifier: GPL-3.0-or-later
// Tweens (easings, repeats, completion, take-over) and timers.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/stage/timer.h"
#include "platform/stage/tween.h"

using namespace numbolo;

namespace {
// Runs the tweener at 60 frames a second until `ms` have passed.
void run(Tweener& t, double& now, double ms) {
    const double end = now + ms;
    while (now < end) now += 1000.0 / 60.0, t.update(now);
}
}  // namespace

TEST(Tween, ReachesExactEndValuesForEveryEasing) {
    for (Easing e : {Easing::Linear, Easing::BounceOut, Easing::CubicOut, Easing::CubicInOut,
                     Easing::SineInOut, Easing::QuadOut}) {
        Tweener t;
        double now = 0;
        auto n = makeRect(nullptr, 0, 0, 10, 10);
        TweenParams p;
        p.duration = 333, p.x = 100, p.alpha = 0.25f, p.easing = e;
        t.animateTo(n, p, now);
        run(t, now, 400);
        EXPECT_EQ(n->x, 100.f);
        EXPECT_EQ(n->alpha, 0.25f);
        EXPECT_EQ(t.count(), 0u);
    }
}

TEST(Tween, ThereAndBackPeaksHalfwayAndReturns) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 0, 0, 10, 10);
    TweenParams p;
    p.duration = 800, p.xScale = 2.2f, p.easing = Easing::ThereAndBack;
    t.animateTo(n, p, now);
    run(t, now, 400);
    EXPECT_NEAR(n->xScale, 2.2f, 0.05f);
    run(t, now, 450);
    EXPECT_EQ(n->xScale, 1.f);
}

TEST(Tween, RelativeDelayRepeatAndCompletion) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 50, 0, 10, 10);
    int done = 0;
    TweenParams p;
    p.duration = 100, p.delay = 200, p.relative = true, p.rotation = 360, p.iterations = 3;
    p.onComplete = [&] { ++done; };
    t.animateTo(n, p, now);
    run(t, now, 190);
    EXPECT_EQ(n->rotation, 0.f);  // still waiting for its delay
    run(t, now, 250);
    EXPECT_EQ(done, 0);
    run(t, now, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->rotation, 360.f);  // each run starts again from the start value
}

TEST(Tween, ForeverNeverCompletesAndStoppedTweensSkipCompletion) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 0, 0, 10, 10);
    int done = 0;
    TweenParams forever;
    forever.duration = 100, forever.y = 10, forever.iterations = -1;
    forever.onComplete = [&] { ++done; };
    TweenParams once = forever;
    once.iterations = 1;
    t.animateTo(n, forever, now);
    const TweenId second = t.animateTo(makeRect(nullptr, 0, 0, 1, 1), once, now);
    t.stop(second);
    run(t, now, 1000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t.count(), 1u);
    t.stopNode(n);
    run(t, now, 100);
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(done, 0);
}

TEST(Tween, CompletionMayStartStopAndOutliveItsNode) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 0, 0, 10, 10);
    int chained = 0;
    TweenParams p;
    p.duration = 50, p.x = 10;
    p.onComplete = [&] {
        TweenParams next;
        next.duration = 50, next.x = 20;
        next.onComplete = [&] { ++chained; };
        t.animateTo(n, next, now);
        t.stopAll();  // stops the new one too: its completion never runs
        t.animateTo(n, next, now);
    };
    t.animateTo(n, p, now);
    run(t, now, 200);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(n->x, 20.f);

    TweenParams late;
    late.duration = 50, late.x = 5, late.onComplete = [&] { ++chained; };
    t.animateTo(n, late, now);
    destroyTree(n);
    n.reset();
    run(t, now, 100);  // the node is gone: nothing runs, nothing crashes
    EXPECT_EQ(chained, 1);
}

TEST(Tween, PauseHoldsAndResumeContinues) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 0, 0, 10, 10);
    TweenParams p;
    p.duration = 1000, p.x = 100;
    t.animateTo(n, p, now);
    run(t, now, 500);
    const float half = n->x;
    t.pauseNode(n, now);
    run(t, now, 2000);
    EXPECT_EQ(n->x, half);
    t.resumeNode(n, now);
    run(t, now, 520);
    EXPECT_EQ(n->x, 100.f);
}

// A slide-in still running when the slide-back starts: the later tween takes the property over,
// so the node ends where the later one sends it, and the earlier one still completes.
TEST(TweenTakeOver, LaterTweenWinsWhenStartedDuringAnEarlierOne) {
    for (int gap : {0, 100, 300, 500, 999}) {
        SCOPED_TRACE(gap);
        Tweener t;
        double now = 0;
        auto n = makeRect(nullptr, -200, 50, 10, 10);
        int slideInDone = 0;
        t.animateTo(n,
                    {.duration = 1000,
                     .x = 100,
                     .y = 80,
                     .easing = Easing::BounceOut,
                     .onComplete = [&] { ++slideInDone; }},
                    now);
        run(t, now, gap);
        t.animateTo(n, {.x = -200.f}, now);  // default duration, x only
        run(t, now, 2000);
        EXPECT_EQ(n->x, -200.f);
        EXPECT_EQ(n->y, 80.f) << "the property not taken over goes on to its target";
        EXPECT_EQ(slideInDone, 1);
        EXPECT_EQ(t.count(), 0u);
    }
}

// Pulses (relative, thereAndBack) touched again and again while one runs: the control never
// grows past one pulse's peak and always ends at its own size; every pulse still completes.
TEST(TweenTakeOver, RepeatedPulsesEndAtTheOwnSize) {
    for (int touches = 1; touches <= 5; ++touches)
        for (int gap : {0, 17, 150, 300}) {
            SCOPED_TRACE(testing::Message() << touches << " touches " << gap << " ms apart");
            Tweener t;
            double now = 0;
            auto n = makeRect(nullptr, 0, 0, 10, 10);
            n->xScale = n->yScale = 0.8f;
            int done = 0;
            float peak = 0;
            for (int k = 0; k < touches; ++k) {
                t.animateTo(n,
                            {.duration = 800,
                             .relative = true,
                             .xScale = 1.2f,
                             .yScale = 1.2f,
                             .easing = Easing::ThereAndBack,
                             .onComplete = [&] { ++done; }},
                            now);
                for (double end = now + gap; now < end;) {
                    now += 1000.0 / 60.0, t.update(now);
                    peak = std::max(peak, n->xScale);
                }
            }
            run(t, now, 1000);
            EXPECT_FLOAT_EQ(n->xScale, 0.8f);
            EXPECT_FLOAT_EQ(n->yScale, 0.8f);
            EXPECT_LE(peak, 2.0f + 1e-4f);
            EXPECT_EQ(done, touches);
        }
}

// A spin (relative +360) started during a spin ends on a whole turn, not halfway round; a
// forever tween whose property is taken over stops for good.
TEST(TweenTakeOver, SpinOnSpinEndsOnAWholeTurnAndForeverTweensYield) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 0, 0, 10, 10);
    const TweenParams spin{
        .duration = 1000, .relative = true, .rotation = 360, .easing = Easing::CubicInOut};
    t.animateTo(n, spin, now);
    run(t, now, 400);
    t.animateTo(n, spin, now);
    run(t, now, 1100);
    EXPECT_FLOAT_EQ(n->rotation, 720.f);

    const TweenId flap = t.animateTo(
        n, {.duration = 300, .alpha = 0.2f, .iterations = 0, .easing = Easing::ThereAndBack}, now);
    run(t, now, 100);
    t.animateTo(n, {.duration = 100, .alpha = 0.5f}, now);
    run(t, now, 500);
    EXPECT_FALSE(t.isRunning(flap));
    EXPECT_EQ(n->alpha, 0.5f);
    EXPECT_EQ(t.count(), 0u);
}

TEST(Timer, FiresOnceInDueOrderAndStopsHarmlessly) {
    TimerService timers;
    std::vector<int> fired;
    const TimerId a = timers.start(0, 300, [&] { fired.push_back(3); });
    timers.start(0, 100, [&] { fired.push_back(1); });
    timers.start(0, 200, [&] {
        fired.push_back(2);
        timers.start(200, 0, [&] { fired.push_back(4); });  // waits for the next frame
    });
    timers.update(250);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    timers.update(260);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 4}));
    timers.stop(a);
    timers.update(1000);
    timers.stop(a);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 4}));
}
