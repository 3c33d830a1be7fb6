// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/picture_shrink.h"

#include <cstring>
#include <vector>

#include "platform/draw/png_rows.h"

namespace numbolo {

namespace {

// For each of `to` pixels along a line, the one of `from` that SDL's stretch takes: found by
// stretching a line whose pixels hold their own index, across or down as asked. The stretch
// takes rows and columns apart, so these two lines tell every pixel it picks.
std::vector<int> stretchedIndices(int from, int to, bool down) {
    const auto line = [down](int length) {
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, down ? 1 : length, down ? length : 1,
                                                         32, SDL_PIXELFORMAT_ARGB8888));
    };
    SurfacePtr source = line(from), target = line(to);
    if (!source || !target) return {};
    const auto at = [down](SDL_Surface& s, int i) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                         std::ptrdiff_t(i) * (down ? s.pitch : 4));
    };
    for (int i = 0; i < from; ++i) *at(*source, i) = Uint32(i);
    if (SDL_SoftStretch(source.get(), nullptr, target.get(), nullptr) != 0) return {};
    std::vector<int> indices(size_t(to), 0);
    for (int i = 0; i < to; ++i) {
        const Uint32 index = *at(*target, i);
        if (index >= Uint32(from)) return {};
        indices[size_t(i)] = int(index);
    }
    return indices;
}

}  // namespace

// A picture of four bytes a pixel is scaled as it stands, with no converted copy beside it.
SurfacePtr shrunkPicture(SDL_Surface& picture, int width, int height) {
    if (width <= 0 || height <= 0 || width > picture.w || height > picture.h) return nullptr;
    SurfacePtr converted;
    SDL_Surface* source = &picture;
    if (picture.format->BytesPerPixel != 4 || picture.format->palette) {
        converted.reset(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
        source = converted.get();
    }
    if (!source) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
    if (!out || SDL_SoftStretch(source, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

// Each row the file gives fills the row of the smaller picture that takes it (shrinking, no row
// is taken twice); the rows it skips are only decoded. RGBA32 names the byte order SDL_image
// gives such a file in.
SurfacePtr shrunkWhileDecoding(const ImageFile& image, int width, int height) {
    if (image.header.format != ImageFormat::Png) return nullptr;
    PngRows rows(image.bytes.data(), image.bytes.size());
    if (!rows.ok() || uint32_t(rows.width()) != image.header.width ||
        uint32_t(rows.height()) != image.header.height || width <= 0 || height <= 0 ||
        width > rows.width() || height > rows.height())
        return nullptr;
    const std::vector<int> columns = stretchedIndices(rows.width(), width, false);
    const std::vector<int> taken = stretchedIndices(rows.height(), height, true);
    if (columns.empty() || taken.empty()) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    int y = 0;
    for (int source = 0; source < rows.height(); ++source) {
        const uint8_t* row = rows.next();
        if (!row) return nullptr;  // broken on the way: decoded whole, it fails as it does
        if (y == height || taken[size_t(y)] != source) continue;
        auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                 std::ptrdiff_t(y++) * out->pitch);
        for (int x = 0; x < width; ++x)
            std::memcpy(pixels + x, row + size_t(columns[size_t(x)]) * 4, 4);
    }
    return y == height ? std::move(out) : nullptr;
}

}  // namespace numbolo
