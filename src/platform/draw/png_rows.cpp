// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/png_rows.h"

#include <csetjmp>
#include <cstring>

namespace numbolo {

namespace {

// Decodes a PNG held in memory row by row, with libpng pulling its bytes through readFrom. The
// constructor reads the header and sets ok_ only for a file it accepts; next() then hands out the
// same row buffer each time, so a row must be used before the next call. libpng errors jump back
// into readHeader or readRow, which turn them into false.
void quiet(png_structp, png_const_charp) {}
[[noreturn]] void leave(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// libpng leaves these by a long jump on an error, so they hold nothing that has a destructor.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    // The jump point must lie in a function still running, so readHeader and readRow each set
    // their own.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    return depth == 8 && colour == PNG_COLOR_TYPE_RGBA && interlace == PNG_INTERLACE_NONE;
}

bool readRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

}  // namespace

void PngRows::readFrom(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // `at` never passes `size`, so the subtraction cannot wrap, as adding `count` to `at` could.
    if (count > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

PngRows::PngRows(const uint8_t* file, size_t size) : source_{file, size} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leave, quiet);
    if (png_) info_ = png_create_info_struct(png_);
    if (!file || !info_) return;
    png_set_read_fn(png_, &source_, readFrom);
    png_uint_32 w = 0, h = 0;
    // Sides up to 65536 are accepted, so a row takes at most 262144 bytes.
    if (!readHeader(png_, info_, w, h) || w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return;
    width_ = int(w), height_ = int(h);
    row_.resize(size_t(w) * 4);
    ok_ = true;
}

PngRows::~PngRows() {
    png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
}

const uint8_t* PngRows::next() {
    if (!ok_ || read_ >= height_) return nullptr;
    if (!readRow(png_, row_.data())) {
        // A broken row ends the reading for good: later calls return null without entering libpng
        // again.
        ok_ = false;
        return nullptr;
    }
    ++read_;
    return row_.data();
}

}  // namespace numbolo
