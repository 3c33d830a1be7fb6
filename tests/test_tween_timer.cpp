/*
 * Checks tweens and timers against a clock the tests move themselves, so nothing waits for real
 * time. A tween test starts an animation on a bare rectangle, lets run() step the tweener, then
 * compares the node, the completions or the number of live tweens. Each test keeps one `now`,
 * which run() moves on by reference and later calls must use, or starts and pauses would be out of
 * step with the updates. The timer test passes its times to update() directly.
 */
#include <gtest/gtest.h>

#include "platform/timer.h"
#include "platform/tween.h"

using namespace numbolo;

namespace {
// Runs the tweener at 60 frames a second until `ms` have passed.
void run(Tweener& t, double& now, double ms) {
    // Steps in whole frames, so `now` can end up to one frame past the end, and the next run
    // starts from there. The tests leave some slack for this.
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
        // No frame falls on 333 ms: the 20th comes at about 333.3. Exact end values therefore show
        // that they are set at the end and not carried past it.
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
    // A tolerance, since a frame need not fall exactly on the peak at 400 ms.
    EXPECT_NEAR(n->xScale, 2.2f, 0.05f);
    run(t, now, 450);
    // The tween ends on the scale it started from, not on the 2.2 it was given.
    EXPECT_EQ(n->xScale, 1.f);
}

TEST(Tween, RelativeDelayRepeatAndCompletion) {
    Tweener t;
    double now = 0;
    auto n = makeRect(nullptr, 50, 0, 10, 10);
    int done = 0;
    TweenParams p;
    // The delay and three runs of 100 ms put the end at 500 ms.
    p.duration = 100, p.delay = 200, p.relative = true, p.rotation = 360, p.iterations = 3;
    p.onComplete = [&] { ++done; };
    t.animateTo(n, p, now);
    run(t, now, 190);
    EXPECT_EQ(n->rotation, 0.f);  // still waiting for its delay
    // Now at about 450 ms, two runs are over and the third is under way. No completion yet shows
    // that it is called for the whole tween, not for each run.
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
    // The copy takes onComplete along, so both tweens count into the same `done`.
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
    // Of the two followers started in the callback, the one after stopAll() is left to finish, so
    // the count is 1 and not 2.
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
    // Longer than the whole tween, so a pause that let time run on would end at x = 100.
    run(t, now, 2000);
    EXPECT_EQ(n->x, half);
    t.resumeNode(n, now);
    // Half of the tween is left; the extra 20 ms make up for the frame steps.
    run(t, now, 520);
    EXPECT_EQ(n->x, 100.f);
}

TEST(Timer, FiresOnceInDueOrderAndStopsHarmlessly) {
    TimerService timers;
    std::vector<int> fired;
    // Started first but due last, so the order of firing cannot come from the order of starting.
    const TimerId a = timers.start(0, 300, [&] { fired.push_back(3); });
    timers.start(0, 100, [&] { fired.push_back(1); });
    timers.start(0, 200, [&] {
        fired.push_back(2);
        timers.start(200, 0, [&] { fired.push_back(4); });  // waits for the next frame
    });
    // Timers due at 100 and 200 fire. The one started inside the callback is also due at 200, yet
    // it is left for the next update.
    timers.update(250);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    timers.update(260);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 4}));
    timers.stop(a);
    timers.update(1000);
    // The second stop of the same id must do nothing.
    timers.stop(a);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 4}));
}
