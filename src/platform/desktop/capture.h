// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of what the game draws, composed off screen at the device's pixel density, and
// saving them as PNG files in the documents folder.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/draw/image_header.h"
#include "platform/stage/display.h"

namespace numbolo {

class App;

// A rectangle in content units.
struct ContentRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The screen inside the rectangle as it would be drawn now, everything on the stage included;
// its pixel size is the rectangle's size at the device scale. Null when the area is empty.
SurfacePtr captureArea(App& app, const ContentRect& area);
// One node and its children alone, over its content bounds (black where it draws nothing).
SurfacePtr captureArea(App& app, const NodePtr& node);

// Writes the picture as a PNG file of that name in the documents folder. The file appears whole
// or not at all: it is written beside, flushed to disk and then renamed over the old one. Every
// image drawn from that file shows the new picture from the next frame on.
bool saveImage(App& app, SDL_Surface* surface, const std::string& name);

}  // namespace numbolo
