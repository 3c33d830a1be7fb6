// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/photo_crop.h"

#include <algorithm>
#include <cstdint>

namespace numbolo {

namespace {

// Where the upright pixel (x, y) lies in the stored picture of w x h, for EXIF orientations.
struct Upright {
    int orientation, w, h;
    bool turned() const { return orientation >= 5; }  // 5 to 8 swap width and height
    int width() const { return turned() ? h : w; }
    int height() const { return turned() ? w : h; }
    void stored(int x, int y, int& sx, int& sy) const {
        switch (orientation) {
            case 2:
                sx = w - 1 - x, sy = y;
                break;
            case 3:
                sx = w - 1 - x, sy = h - 1 - y;
                break;
            case 4:
                sx = x, sy = h - 1 - y;
                break;
            case 5:
                sx = y, sy = x;
                break;
            case 6:
                sx = y, sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y, sy = h - 1 - x;
                break;
            case 8:
                sx = w - 1 - y, sy = x;
                break;
            default:
                sx = x, sy = y;
                break;
        }
    }
};

}  // namespace

SurfacePtr cropPhoto(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::optional<ImageFile> image = readImageFile(file);
    if (!image) return nullptr;
    SurfacePtr decoded = decodeImage(*image);
    if (!decoded) return nullptr;
    SurfacePtr src(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    decoded.reset();
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!src || !out) return nullptr;

    const Upright up{image->header.orientation, src->w, src->h};
    // The scale that covers the target, and the centred part of the upright photo it shows.
    const double k = std::max(double(width) / up.width(), double(height) / up.height());
    const double cropW = width / k, cropH = height / k;
    const double left = (up.width() - cropW) / 2, top = (up.height() - cropH) / 2;

    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    auto* dst = static_cast<uint8_t*>(out->pixels);
    for (int oy = 0; oy < height; ++oy) {
        // Each target pixel averages the photo pixels under it (at least one).
        const int y0 = std::clamp(int(top + oy / k), 0, up.height() - 1);
        const int y1 = std::clamp(int(top + (oy + 1) / k), y0 + 1, up.height());
        for (int ox = 0; ox < width; ++ox) {
            const int x0 = std::clamp(int(left + ox / k), 0, up.width() - 1);
            const int x1 = std::clamp(int(left + (ox + 1) / k), x0 + 1, up.width());
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    int sx = 0, sy = 0;
                    up.stored(x, y, sx, sy);
                    const uint8_t* p = pixels + size_t(sy) * size_t(src->pitch) + size_t(sx) * 4;
                    const uint64_t a = p[3];
                    // Premultiplied, so transparent pixels add no colour of their own.
                    sum[0] += p[0] * a, sum[1] += p[1] * a, sum[2] += p[2] * a, sum[3] += a;
                }
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint8_t* d = dst + size_t(oy) * size_t(out->pitch) + size_t(ox) * 4;
            // Over white: colour + white x (1 - alpha), all in 0..255 x n.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((sum[c] / 255 + (255 * n - sum[3])) / n);
            d[3] = 255;
        }
    }
    return out;
}

}  // namespace numbolo
