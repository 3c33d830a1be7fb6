// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the X server of $DISPLAY about its screen saver, for the desktop session test.
//   saver_probe timeout SECONDS   the saver starts after SECONDS without input
//   saver_probe state             prints "on", "off" or "disabled"
// The server forgets the timeout when its last client leaves: set it while another one runs.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display || argc < 2) return 2;
    int result = 0;
    if (std::strcmp(argv[1], "timeout") == 0 && argc == 3) {
        XSetScreenSaver(display, std::atoi(argv[2]), 0, DefaultBlanking, DefaultExposures);
    } else if (std::strcmp(argv[1], "state") == 0) {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (info && XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
            std::puts(info->state == ScreenSaverOn    ? "on"
                      : info->state == ScreenSaverOff ? "off"
                                                      : "disabled");
        else
            result = 1;
        XFree(info);
    } else {
        result = 2;
    }
    XCloseDisplay(display);
    return result;
}
