// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the real game by the start-up bench: notes on the file descriptor in
// $NUMBOLO_PROBE_FD the monotonic time of the first frame presented ("present NS") and of the
// first one that shows a picture, not one flat colour ("content NS"). It wraps the SDL calls
// that put a frame on screen and hands each call on unchanged.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool presentSeen = false, contentSeen = false;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void note(const char* what, long long ns) {
    const char* fd = std::getenv("NUMBOLO_PROBE_FD");
    if (!fd) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, ns);
    if (write(std::atoi(fd), line, size_t(n)) < 0) return;
}

bool flat(const Uint32* pixels, int width, int height, int pitchPixels) {
    const Uint32 first = pixels[0] & 0xffffffu;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[size_t(y) * size_t(pitchPixels) + size_t(x)] & 0xffffffu) != first)
                return false;
    return true;
}

// Called before the frame is handed on; the frame's time is taken before its pixels are read.
template <typename ReadPixels>
void onFrame(ReadPixels readPixels) {
    if (contentSeen) return;
    const long long ns = nowNs();
    if (!presentSeen) presentSeen = true, note("present", ns);
    if (readPixels()) contentSeen = true, note("content", ns);
}

bool windowSurfaceHasPicture(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    const bool picture = !flat(static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4);
    SDL_UnlockSurface(s);
    return picture;
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    onFrame([renderer] {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
        std::vector<Uint32> pixels(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) != 0)
            return false;
        return !flat(pixels.data(), w, h, w);
    });
    real(renderer);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    onFrame([window] { return windowSurfaceHasPicture(window); });
    return real(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto real =
        next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    onFrame([window] { return windowSurfaceHasPicture(window); });
    return real(window, rects, count);
}

}  // extern "C"
