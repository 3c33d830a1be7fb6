// SPDX-License-Identifier: GPL-3.0-or-later
// Where the loop's time comes from: the system clock in a real run, a virtual clock that
// advances exactly one frame at a time in tests (one logic step a frame unless a test asks for
// another frame rate).
#pragma once

#include <chrono>

namespace numbolo {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    virtual void frameDone() {}  // a virtual clock moves on by one frame here
};

class RealClock : public Clock {
  public:
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double frameMs = 1000.0 / 60.0) : frameMs_(frameMs) {}
    // It reads the end of the frame in progress, so the first frame of 1/60 s runs one step.
    double nowMs() const override { return double(frames_ + 1) * frameMs_; }
    void frameDone() override { ++frames_; }
    long long frames() const { return frames_; }

  private:
    double frameMs_;
    long long frames_ = 0;
};

}  // namespace numbolo
