// SPDX-License-Identifier: GPL-3.0-or-later
// The window's renderer, made for the drawing path the machine calls for (see drawing_path.h).
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

namespace numbolo {

// An accelerated renderer with vsync where there is a GPU, SDL's software renderer drawing into
// the window surface where there is none; nullptr when neither can be made. probedGl, when
// given, answers GL_RENDERER without loading OpenGL here (see gl_probe.h); without an answer the
// renderer is made and asked.
using GlRendererAnswer = std::function<std::optional<std::string>()>;
SDL_Renderer* createWindowRenderer(SDL_Window* window, const GlRendererAnswer& probedGl = {});

}  // namespace numbolo
