// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/gl_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace numbolo {

namespace {
// Runs in the child: a hidden 1x1 OpenGL window, one question, and out without cleaning up
// (the process ends; its display connection and GL state go with it).
[[noreturn]] void answerInChild(int out) {
    // Each step that fails falls through to the exit with nothing written, so the parent reads the
    // end of the pipe with no text and has no answer.
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window && SDL_GL_CreateContext(window)) {
            constexpr unsigned kGlRenderer = 0x1F01;
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            if (const unsigned char* name = getString ? getString(kGlRenderer) : nullptr) {
                const char* text = reinterpret_cast<const char*>(name);
                // The text goes without its terminating zero; the end of the pipe marks its end
                // for the reader.
                [[maybe_unused]] ssize_t written = write(out, text, std::strlen(text));
            }
        }
    }
    _exit(0);
}

// The steady clock keeps a change of the system time from stretching or cutting the wait in
// answer().
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GlRendererProbe GlRendererProbe::start() {
    GlRendererProbe probe;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return probe;
    FileDescriptor from(fds[0]), to(fds[1]);
    const pid_t child = fork();
    if (child == 0) answerInChild(to.get());
    // With no child to ask, the empty probe is returned and answer() gives nothing at once.
    if (child < 0) return probe;
    probe.child_ = child;
    // Only the reading end is kept. The parent must not hold the writing end, or read would never
    // report the end of the pipe after the child exits.
    probe.pipe_ = std::move(from);
    return probe;
}

GlRendererProbe::GlRendererProbe(GlRendererProbe&& other) noexcept {
    *this = std::move(other);
}

GlRendererProbe& GlRendererProbe::operator=(GlRendererProbe&& other) noexcept {
    if (this != &other) {
        // This probe's own child is ended before child_ is overwritten, as its id would be lost
        // and it could not be reaped.
        finish();
        child_ = std::exchange(other.child_, -1);
        pipe_ = std::move(other.pipe_);
        // A moved-from optional still holds a value, so the exchange empties it explicitly.
        answer_ = std::exchange(other.answer_, std::nullopt);
    }
    return *this;
}

GlRendererProbe::~GlRendererProbe() {
    finish();
}

std::optional<std::string> GlRendererProbe::answer(int timeoutMs) {
    if (!pipe_.valid()) return answer_;  // asked before, or never started
    std::string text;
    bool ended = false;
    // One deadline covers all the reads: with 3000 ms allowed and 1000 spent, the next poll waits
    // at most 2000.
    const double until = nowMs() + timeoutMs;
    while (!ended && text.size() < 4096) {
        const int left = int(until - nowMs());
        pollfd waiting{pipe_.get(), POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, left) <= 0) break;
        char chunk[256];
        const ssize_t n = read(pipe_.get(), chunk, sizeof chunk);
        if (n > 0)
            text.append(chunk, size_t(n));
        else if (n == 0)
            ended = true;
        else if (errno != EINTR)
            break;
    }
    // Text counts only once the pipe has ended; a name cut off by the timeout or the size limit is
    // dropped.
    if (ended && !text.empty()) answer_ = text;
    finish();
    return answer_;
}

// Ends the child whatever it is doing and reaps it.
void GlRendererProbe::finish() {
    pipe_.close();
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(std::exchange(child_, -1), nullptr, 0);
    }
}

}  // namespace numbolo
