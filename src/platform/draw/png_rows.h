// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG file in memory read one row at a time, so that a large picture can be made smaller as it
// is decoded, without ever holding it whole. Only 8-bit RGBA files without interlacing are read
// (every picture the game ships): their rows are the very bytes SDL_image decodes them to.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numbolo {

class PngRows {
  public:
    // Refused (not ok) when the file is of any other kind or its header is broken.
    PngRows(const uint8_t* file, size_t size);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The next row from the top, width() RGBA pixels; null past the last row or once the file
    // turns out broken.
    const uint8_t* next();

  private:
    struct Source {
        const uint8_t* data;
        size_t size, at = 0;
    };
    static void readFrom(png_structp png, png_bytep out, size_t count);

    Source source_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::vector<uint8_t> row_;
    int width_ = 0, height_ = 0, read_ = 0;
    bool ok_ = false;
};

}  // namespace numbolo
