// SPDX-License-Identifier: GPL-3.0-or-later
// A subscription ends its listener once: on reset, on destruction, after a move only in its new
// owner, and not at all when its node or service is already gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/stage/events.h"

namespace numbolo {
namespace {

// A subscription to a stand-in source that counts how often it was ended.
struct Counted {
    std::shared_ptr<const char> source = std::make_shared<const char>();
    int stops = 0;
    Subscription make() {
        return {source, [this] { ++stops; }};
    }
};

TEST(Subscription, EndsOnceOnResetOrDestructionAndAMoveHandsItOver) {
    Counted c;
    {
        Subscription s = c.make();
        EXPECT_TRUE(s);
        s.reset();
        s.reset();
        EXPECT_FALSE(s);
        EXPECT_EQ(c.stops, 1);
    }
    EXPECT_EQ(c.stops, 1) << "destroying a reset subscription ends nothing";

    {
        Subscription a = c.make();
        Subscription b = std::move(a);
        EXPECT_FALSE(a);  // NOLINT: moved-from is empty by contract
        a.reset();
        EXPECT_EQ(c.stops, 1);
        Subscription d = c.make();
        d = std::move(b);  // the one it held ends now
        EXPECT_EQ(c.stops, 2);
        EXPECT_TRUE(d);
    }
    EXPECT_EQ(c.stops, 3);
}

TEST(Subscription, DoesNothingWhenItsSourceIsGone) {
    Counted c;
    Subscription s = c.make();
    c.source.reset();
    s.reset();
    EXPECT_EQ(c.stops, 0);

    // A node torn down, or let go of entirely, before the screen drops its handlers.
    NodePtr torn = makeRect(nullptr, 0, 0, 10, 10);
    NodePtr dropped = makeRect(nullptr, 0, 0, 10, 10);
    Subscription onTorn = listenTouch(torn, [](const TouchEvent&) { return true; });
    Subscription onDropped = listenTouch(dropped, [](const TouchEvent&) { return true; });
    destroyTree(torn);
    dropped.reset();
    onTorn.reset();
    onDropped.reset();
    EXPECT_FALSE(listenTouch(nullptr, [](const TouchEvent&) { return true; }));

    // The events outlive nothing: a frame listener that holds a subscription to the same
    // events dies with them (a message box left open at quit).
    auto events = std::make_unique<AppEvents>();
    auto held = std::make_shared<Subscription>();
    *held = events->listenFrame([held](double) {});
    held.reset();
    events.reset();
}

TEST(Subscription, EndsAListenerFromInsideADispatch) {
    AppEvents events;
    std::vector<std::string> ran;
    Subscription first, second, once;
    first = events.listenFrame([&](double) {
        ran.push_back("first");
        second.reset();  // a later listener of the same frame: it runs no more
    });
    second = events.listenFrame([&](double) { ran.push_back("second"); });
    once = events.listenFrame([&, tag = std::string(64, 'x')](double) {
        once.reset();  // its own registration, while it runs
        ran.push_back(tag.substr(0, 4));
    });
    events.dispatchFrame(0);
    events.dispatchFrame(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "xxxx", "first"}));
    EXPECT_EQ(events.frameListenerCount(), 1u);

    NodePtr node = makeRect(nullptr, 0, 0, 10, 10);
    int touches = 0;
    Subscription touch;
    touch = listenTouch(node, [&](const TouchEvent&) {
        ++touches;
        touch.reset();
        return true;
    });
    AppEvents::sendEvent(node, TouchEvent{});
    AppEvents::sendEvent(node, TouchEvent{});
    EXPECT_EQ(touches, 1);
    EXPECT_FALSE(node->hasTouchListeners());
}

}  // namespace
}  // namespace numbolo
