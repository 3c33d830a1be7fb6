// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialog_above.h"

// Kept in a file of its own: the X11 headers bring macros that clash with the game's names.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace numbolo {

namespace {

// The windows of the desktop's clients: the window manager's list, else the root's children
// and theirs (a window manager without the list still frames each client in one window).
std::vector<Window> clientWindows(Display* display) {
    std::vector<Window> found;
    const Window root = DefaultRootWindow(display);
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (list != None &&
        XGetWindowProperty(display, root, list, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        found.assign(windows, windows + count);
    }
    if (data) XFree(data);
    if (!found.empty()) return found;
    Window rootBack = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, root, &rootBack, &parent, &children, &n)) return found;
    for (unsigned int i = 0; i < n; ++i) {
        found.push_back(children[i]);
        Window* inner = nullptr;
        unsigned int m = 0;
        if (XQueryTree(display, children[i], &rootBack, &parent, &inner, &m)) {
            found.insert(found.end(), inner, inner + m);
            if (inner) XFree(inner);
        }
    }
    if (children) XFree(children);
    return found;
}

bool ownedBy(Display* display, Window window, pid_t pid) {
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", True);
    if (wmPid == None) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool mine = false;
    if (XGetWindowProperty(display, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        mine = pid_t(*reinterpret_cast<const unsigned long*>(data)) == pid;
    if (data) XFree(data);
    return mine;
}

// A window may vanish between two calls; its errors must not end the game.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

bool isShown(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

unsigned long x11WindowId(SDL_Window* window) {
    if (!window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

bool holdDialogAbove(SDL_Window* game, pid_t pid) {
    if (!game || pid <= 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(game, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Window parent = info.info.x11.window;
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignoreErrors);
    bool held = false;
    // Only shown windows: the chooser's hidden leader window needs no place.
    for (Window w : clientWindows(display))
        if (w != parent && ownedBy(display, w, pid) && isShown(display, w)) {
            XSetTransientForHint(display, w, parent);
            held = true;
        }
    XSync(display, False);
    XSetErrorHandler(previous);
    return held;
}

}  // namespace numbolo
