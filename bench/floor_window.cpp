// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the window benchmarks: a plain SDL window, full screen, presenting one
// 2048x2048 texture each frame on the default renderer with vsync. What any game drawing a
// kept picture this way costs at least on this machine.
#include <SDL.h>

#include <vector>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1200, 800, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    constexpr int side = 2048;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    std::vector<Uint32> pixels(size_t(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[size_t(y) * side + x] = 0xff000000u | Uint32(x / 8) << 16 | Uint32(y / 8) << 8;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
    for (bool running = true; running;) {
        for (SDL_Event ev; SDL_PollEvent(&ev);)
            if (ev.type == SDL_QUIT) running = false;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
