#include "platform/picture_shrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace numbolo {

namespace {
// The source pixels [first, last) that new pixel i of n covers, of `size`.
std::vector<int> spans(int size, int n) {
    std::vector<int> edges(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) edges[size_t(i)] = int((long long)i * size / n);
    for (int i = 1; i <= n; ++i)
        edges[size_t(i)] = std::max(edges[size_t(i)], edges[size_t(i) - 1] + 1);
    return edges;
}
}  // namespace

SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height) {
    if (width <= 0 || height <= 0 || width > picture.w || height > picture.h) return nullptr;
    SurfacePtr source(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!source || !out) return nullptr;
    const std::vector<int> xs = spans(source->w, width), ys = spans(source->h, height);
    const auto* in = static_cast<const uint8_t*>(source->pixels);
    auto* to = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(to + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < width; ++x) {
            uint64_t a = 0, r = 0, g = 0, b = 0, count = 0;
            for (int sy = ys[size_t(y)]; sy < std::min(ys[size_t(y) + 1], source->h); ++sy) {
                const auto* src =
                    reinterpret_cast<const uint32_t*>(in + size_t(sy) * size_t(source->pitch));
                for (int sx = xs[size_t(x)]; sx < std::min(xs[size_t(x) + 1], source->w); ++sx) {
                    const uint32_t p = src[sx];
                    const uint64_t pa = p >> 24;
                    a += pa, r += pa * ((p >> 16) & 0xff), g += pa * ((p >> 8) & 0xff),
                        b += pa * (p & 0xff);
                    ++count;
                }
            }
            if (a == 0 || count == 0) {
                row[x] = 0;
                continue;
            }
            const uint32_t oa = uint32_t((a + count / 2) / count);
            row[x] = oa << 24 | uint32_t((r + a / 2) / a) << 16 | uint32_t((g + a / 2) / a) << 8 |
                     uint32_t((b + a / 2) / a);
        }
    }
    return out;
}

}  // namespace numbolo
