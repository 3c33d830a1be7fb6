// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a picture smaller the way the software renderer scales it when drawing, once, so that
// the smaller picture looks as the larger one drawn smaller did.
#pragma once

#include <SDL.h>

#include "platform/draw/image_header.h"

namespace numbolo {

// The picture at width x height (each at most the source's), in 32 bits a pixel; null when it
// cannot be made.
SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height);

}  // namespace numbolo
