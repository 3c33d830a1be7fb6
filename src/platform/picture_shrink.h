// Makes a picture smaller by averaging the source pixels each new pixel covers, weighted by
// their opacity so that the colour of transparent pixels never darkens an edge.
#pragma once

#include <SDL.h>

#include "platform/image_header.h"

namespace numbolo {

// The picture at width x height (each at most the source's), as ARGB8888; null when it cannot
// be made.
SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height);

}  // namespace numbolo
