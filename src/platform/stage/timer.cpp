// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/timer.h"

#include <algorithm>

namespace numbolo {

TimerId TimerService::start(double nowMs, int delayMs, std::function<void()> fn) {
    const TimerId id = nextId_++;
    timers_.push_back({id, nowMs + std::max(0, delayMs), std::move(fn)});
    return id;
}

void TimerService::stop(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.dead = true;
}

size_t TimerService::count() const {
    size_t n = 0;
    for (const Timer& t : timers_) n += t.dead ? 0 : 1;
    return n;
}

void TimerService::stopAll() {
    for (auto& t : timers_) t.dead = true;
}

bool TimerService::pending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.id == id && !t.dead; });
}

void TimerService::update(double nowMs) {
    // Fire due timers in order of their due time; callbacks may start or stop others.
    // A timer started by a callback waits for the next frame.
    const TimerId firstNew = nextId_;
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (!it->dead && it->id < firstNew && it->dueMs <= nowMs &&
                (due == timers_.end() || it->dueMs < due->dueMs))
                due = it;
        if (due == timers_.end()) break;
        due->dead = true;
        auto fn = std::move(due->fn);
        if (fn) fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

}  // namespace numbolo
