// SPDX-License-Identifier: GPL-3.0-or-later
// Where the first window opens: on the display's usable area (without panels and docks), in
// the display's own shape, so that the visible area it fixes for the run is also what full
// screen on that display shows.
#pragma once

namespace numbolo {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct FirstWindow {
    WindowRect place;  // the drawing area, without the window manager's frame
    int minWidth = 0, minHeight = 0;
};

// The title bar and borders a window manager adds, which SDL can tell only once the window is
// shown: a generous allowance on every side, the title bar on top.
struct FrameAllowance {
    int left = 8, right = 8, top = 40, bottom = 8;
};

// display: the whole display (its shape is that of full screen); usable: the part of it not
// taken by panels. The window's shape is the display's, kept between 4:3 and 16:9 (what the
// letterbox serves), at 800 pixels high where that fits and smaller where it does not.
FirstWindow chooseFirstWindow(const WindowRect& display, const WindowRect& usable,
                              const FrameAllowance& frame = {});

// The same for an SDL display; a display SDL cannot read gets a window of the given size.
FirstWindow chooseFirstWindowOn(int displayIndex, int fallbackW, int fallbackH);

}  // namespace numbolo
