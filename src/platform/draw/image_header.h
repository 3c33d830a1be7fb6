// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture file is, read from its own bytes before anything decodes it: the format from
// the first bytes (never from the file name), the pixel size from the header, and whether the
// file is whole. A decoder is only ever given a file this check accepted, with the format it
// found, so a file that lies about its size or its kind never reaches one.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace numbolo {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class ImageFormat { Png, Jpeg, Bmp };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    uint32_t width = 0, height = 0;  // as stored, before any orientation
    int orientation = 1;             // the EXIF orientation of a JPEG (1 to 8); 1 otherwise
};

// The header of a whole file in memory; none for another format, a size of 0, or a file that
// ends before its picture data does.
std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size);

inline constexpr std::uintmax_t kMaxImageBytes = 50ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxImagePixels = 40'000'000;

struct ImageFile {
    std::vector<uint8_t> bytes;
    ImageHeader header;
};

// Reads a regular file of at most kMaxImageBytes and checks its header: none when it is not a
// picture we decode or holds more than kMaxImagePixels.
std::optional<ImageFile> readImageFile(const std::filesystem::path& file);
// Decodes a checked file with the decoder of its format; null when the decoder fails.
SurfacePtr decodeImage(const ImageFile& image);

}  // namespace numbolo
