// The window's renderer, made for the drawing path the machine calls for (see drawing_path.h).
#pragma once

#include <SDL.h>

namespace numbolo {

// An accelerated renderer with vsync where there is a GPU, SDL's software renderer drawing into
// the window surface where there is none; nullptr when neither can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace numbolo
