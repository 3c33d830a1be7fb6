// SPDX-License-Identifier: GPL-3.0-or-later
// A picture made smaller while it decodes row by row has the very pixels of the whole decoded
// picture made smaller, and a file that cannot be read that way is left to the whole decode.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/draw/image_header.h"
#include "platform/draw/picture_shrink.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;

std::optional<ImageFile> imageOf(std::vector<uint8_t> bytes) {
    const std::optional<ImageHeader> header = readImageHeader(bytes.data(), bytes.size());
    if (!header) return std::nullopt;
    return ImageFile{std::move(bytes), *header};
}

std::optional<ImageFile> imageOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return imageOf(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// A picture of noise in every channel, alpha included, saved as a PNG of `bits` a pixel.
std::vector<uint8_t> noisePng(int w, int h, int bits = 32) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(
        0, w, h, bits, bits == 32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    std::mt19937 noise(uint32_t(w * 7919 + h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < s->pitch; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(noise());
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    const Sint64 start = SDL_RWtell(rw);
    EXPECT_EQ(IMG_SavePNG_RW(s.get(), rw, 0), 0);
    bytes.resize(size_t(SDL_RWtell(rw) - start));
    SDL_RWclose(rw);
    return bytes;
}

// The whole decode made smaller, as the pictures were made before.
SurfacePtr shrunkWhole(const ImageFile& image, int w, int h) {
    SurfacePtr whole = decodeImage(image);
    return whole ? shrunkPicture(*whole, w, h) : nullptr;
}

::testing::AssertionResult samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format)
        return ::testing::AssertionFailure() << "sizes or layouts differ";
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch, size_t(a.w) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

TEST(PictureShrink, MadeSmallerWhileDecodingItHasThePixelsOfTheWholePictureMadeSmaller) {
    struct Case {
        std::string name;
        std::optional<ImageFile> image;
        int w, h;
    };
    const fs::path images = fs::path(NUMBOLO_TEST_RES_DIR) / "images";
    // "@2x" art at 1.35 device pixels a unit, and noise at odd sizes and ratios.
    const Case cases[] = {
        {"bench", imageOf(images / "bank@2x.png"), 1925, 254},
        {"curtain", imageOf(images / "curtain_right@2x.png"), 404, 1210},
        {"noise 301x203", imageOf(noisePng(301, 203)), 200, 150},
        {"noise to a line", imageOf(noisePng(64, 64)), 63, 1},
        {"noise to a pixel", imageOf(noisePng(5, 7)), 1, 1},
        {"noise at its size", imageOf(noisePng(9, 4)), 9, 4},
        {"noise 1000x3", imageOf(noisePng(1000, 3)), 677, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image) << c.name;
        const SurfacePtr streamed = shrunkWhileDecoding(*c.image, c.w, c.h);
        const SurfacePtr whole = shrunkWhole(*c.image, c.w, c.h);
        ASSERT_TRUE(streamed && whole) << c.name;
        EXPECT_TRUE(samePixels(*streamed, *whole)) << c.name;
    }
}

TEST(PictureShrink, FilesItCannotReadRowByRowAreLeftToTheWholeDecode) {
    std::vector<uint8_t> broken = noisePng(40, 40);
    for (size_t i = broken.size() / 2; i < broken.size() / 2 + 16; ++i) broken[i] ^= 0x5a;
    struct Case {
        std::string name;
        std::optional<ImageFile> image;
    };
    const fs::path corpus = fs::path(NUMBOLO_SOURCE_DIR) / "tests/fuzz/corpus/image_header";
    const Case cases[] = {
        {"three bytes a pixel", imageOf(noisePng(40, 40, 24))},
        {"broken inside its picture data", imageOf(broken)},
        {"a bitmap", imageOf(corpus / "good.bmp")},
        {"a JPEG", imageOf(corpus / "good.jpg")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image) << c.name;
        const int w = std::max(1, int(c.image->header.width) / 2);
        const int h = std::max(1, int(c.image->header.height) / 2);
        EXPECT_FALSE(shrunkWhileDecoding(*c.image, w, h)) << c.name;
    }
    // No larger than the file, nor empty.
    const std::optional<ImageFile> good = imageOf(noisePng(8, 8));
    for (auto [w, h] : {std::pair{9, 8}, std::pair{8, 9}, std::pair{0, 4}, std::pair{4, -1}})
        EXPECT_FALSE(shrunkWhileDecoding(*good, w, h)) << w << "x" << h;
}

}  // namespace
}  // namespace numbolo
