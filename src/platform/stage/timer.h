// SPDX-License-Identifier: GPL-3.0-or-later
// One-shot timers in milliseconds on the app's clock.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace numbolo {

using TimerId = int;

class TimerService {
  public:
    TimerId start(double nowMs, int delayMs, std::function<void()> fn);
    void stop(TimerId id);  // harmless once fired
    void stopAll();
    bool pending(TimerId id) const;
    size_t count() const;  // timers still to fire
    void update(double nowMs);

  private:
    struct Timer {
        TimerId id;
        double dueMs;
        std::function<void()> fn;
        bool dead = false;
    };
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace numbolo
