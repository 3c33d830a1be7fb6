// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/session_end.h"

#include <X11/Xlib.h>

#include <csignal>

namespace numbolo {

namespace {
void hangUp(int) {
    std::raise(SIGTERM);  // async-signal-safe; SDL turns SIGTERM into a quit event
}

// Xlib calls its handler with no way to pass our state, so it lives here for the whole run.
std::function<void()>& lastWordsOnDisplayLoss() {
    static std::function<void()> lastWords;
    return lastWords;
}
XIOErrorHandler previousHandler = nullptr;

int displayLost(Display* display) {
    if (auto& lastWords = lastWordsOnDisplayLoss()) {
        auto once = std::move(lastWords);
        lastWords = nullptr;
        once();
    }
    // The usual handler says so and ends the process; Xlib ends it if a handler returns.
    return previousHandler ? previousHandler(display) : 0;
}
}  // namespace

void quitOnHangUp() {
    struct sigaction action {};
    action.sa_handler = hangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void onDisplayLost(std::function<void()> lastWords) {
    lastWordsOnDisplayLoss() = std::move(lastWords);
    const XIOErrorHandler mine = displayLost;
    const XIOErrorHandler before = XSetIOErrorHandler(mine);
    if (before != mine) previousHandler = before;
}

}  // namespace numbolo
