// SPDX-License-Identifier: GPL-3.0-or-later
// What ties the running window to its menu entry: the window class and the window icon.
#pragma once

#include <SDL.h>

#include <filesystem>

namespace numbolo {

// The desktop id: the menu entry's file name without ".desktop".
inline constexpr const char* kDesktopId = "org.numbolo.Numbolo";

// Before the video system starts: names the window's class (X11 WM_CLASS) and its Wayland
// app_id after the desktop id, unless the environment names them already.
void nameWindowClass();

// The window's icon from a shipped PNG file; the window keeps the desktop's default icon when
// the file cannot be read.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& pngFile);

}  // namespace numbolo
