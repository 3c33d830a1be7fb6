// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_renderer.h"

#include <string>

#include "platform/window/drawing_path.h"

namespace numbolo {

namespace {
// GL_RENDERER, asked of the context the renderer made current (no GL headers needed for one
// call).
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        SDL_strncasecmp(info.name, "opengl", 6) != 0)
        return "";
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

int softwareDriverIndex() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            SDL_strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

// The window surface goes to X as it is: shown through GL it would cost a texture upload of
// the whole window each frame and the memory of a GL context.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int index = softwareDriverIndex();
    if (index < 0) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
}
}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window, const GlRendererAnswer& probedGl) {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string requested = hint ? hint : "";
    if (SDL_strcasecmp(requested.c_str(), "software") == 0) return createSoftwareRenderer(window);
    if (const auto probed = probedGl && requested.empty() ? probedGl() : std::nullopt;
        probed && chooseDrawingPath(requested, "opengl", *probed) == DrawingPath::Software) {
        SDL_Log("OpenGL draws on the CPU here (%s): drawing on the software path", probed->c_str());
        return createSoftwareRenderer(window);
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return createSoftwareRenderer(window);
    SDL_RendererInfo info;
    const std::string name =
        SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
    const std::string gl = glRendererOf(renderer);
    if (chooseDrawingPath(requested, name, gl) == DrawingPath::Gpu) return renderer;
    SDL_Log("OpenGL draws on the CPU here (%s): drawing on the software path", gl.c_str());
    SDL_DestroyRenderer(renderer);
    return createSoftwareRenderer(window);
}

}  // namespace numbolo
