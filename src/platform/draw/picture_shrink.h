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

// The same pixels as shrunkPicture of the decoded file, made while the file decodes row by row,
// so that the picture is never held at its full size. Null for a file that cannot be read that
// way (see PngRows): such a file is decoded whole.
SurfacePtr shrunkWhileDecoding(const ImageFile& image, int width, int height);

}  // namespace numbolo
