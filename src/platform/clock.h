// Where the app's time comes from: the system clock in a real run, a virtual clock that
// advances exactly one frame at a time in tests.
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
    static constexpr double frameMs = 1000.0 / 60.0;
    double nowMs() const override { return double(frames_) * frameMs; }
    void frameDone() override { ++frames_; }
    long long frames() const { return frames_; }

  private:
    long long frames_ = 0;
};

}  // namespace numbolo
