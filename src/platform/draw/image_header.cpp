// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/image_header.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "platform/storage/regular_file.h"

namespace numbolo {

namespace {

// Bounds-checked reads; every offset comes from the file itself.
struct Bytes {
    const uint8_t* data;
    size_t size;
    bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    uint32_t be16(size_t at) const { return uint32_t(data[at]) << 8 | data[at + 1]; }
    uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
    uint32_t le16(size_t at) const { return uint32_t(data[at + 1]) << 8 | data[at]; }
    uint32_t le32(size_t at) const { return le16(at + 2) << 16 | le16(at); }
};

std::optional<ImageHeader> readPng(Bytes b) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!b.has(0, 8) || std::memcmp(b.data, signature, 8) != 0) return std::nullopt;
    // The first chunk is IHDR; walking the chunks to IEND shows the file is whole.
    if (!b.has(8, 8 + 13) || b.be32(8) != 13 || std::memcmp(b.data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    ImageHeader h{ImageFormat::Png, b.be32(16), b.be32(20)};
    for (size_t at = 8; b.has(at, 12);) {
        const size_t length = b.be32(at);
        if (std::memcmp(b.data + at + 4, "IEND", 4) == 0) return h;
        if (!b.has(at + 12, length)) break;
        at += 12 + length;
    }
    return std::nullopt;
}

// The orientation tag of an EXIF block (the bytes after "Exif\0\0"); 1 when it has none.
int exifOrientation(Bytes tiff) {
    if (!tiff.has(0, 8)) return 1;
    const bool little = tiff.data[0] == 'I' && tiff.data[1] == 'I';
    if (!little && !(tiff.data[0] == 'M' && tiff.data[1] == 'M')) return 1;
    auto u16 = [&](size_t at) { return little ? tiff.le16(at) : tiff.be16(at); };
    auto u32 = [&](size_t at) { return little ? tiff.le32(at) : tiff.be32(at); };
    const size_t ifd = u32(4);
    if (!tiff.has(ifd, 2)) return 1;
    const size_t count = u16(ifd);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = ifd + 2 + i * 12;
        if (!tiff.has(entry, 12)) return 1;
        if (u16(entry) != 0x0112 || u16(entry + 2) != 3) continue;  // orientation, SHORT
        const int value = int(u16(entry + 8));
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

std::optional<ImageHeader> readJpeg(Bytes b) {
    if (!b.has(0, 3) || b.data[0] != 0xFF || b.data[1] != 0xD8 || b.data[2] != 0xFF)
        return std::nullopt;
    ImageHeader h{ImageFormat::Jpeg};
    bool frame = false;
    size_t at = 2;
    // The segments up to the first scan: the frame's size and the EXIF orientation.
    for (;;) {
        if (!b.has(at, 2) || b.data[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b.data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || !b.has(at + 2, 2)) return std::nullopt;
        const size_t length = b.be16(at + 2);
        if (length < 2 || !b.has(at + 2, length)) return std::nullopt;
        const size_t body = at + 4;
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && !frame && length >= 7) {
            h.height = b.be16(body + 1), h.width = b.be16(body + 3);
            frame = true;
        }
        if (marker == 0xE1 && length >= 8 && std::memcmp(b.data + body, "Exif\0\0", 6) == 0 &&
            h.orientation == 1)
            h.orientation = exifOrientation(Bytes{b.data + body + 6, length - 8});
        at += 2 + length;
        if (marker == 0xDA) break;  // the first scan begins
    }
    if (!frame) return std::nullopt;
    // Inside the scans a 0xFF is always followed by 0x00, a restart or another marker, so the
    // first end-of-image marker after the first scan ends the picture: without it, it is cut.
    for (const uint8_t* p = b.data + at; p + 1 < b.data + b.size; ++p) {
        p = static_cast<const uint8_t*>(std::memchr(p, 0xFF, size_t(b.data + b.size - p)));
        if (!p || p + 1 >= b.data + b.size) break;
        if (p[1] == 0xD9) return h;
    }
    return std::nullopt;
}

std::optional<ImageHeader> readBmp(Bytes b) {
    if (!b.has(0, 26) || b.data[0] != 'B' || b.data[1] != 'M') return std::nullopt;
    const size_t pixels = b.le32(10), info = b.le32(14);
    ImageHeader h{ImageFormat::Bmp};
    uint32_t bits = 0, compression = 0;
    if (info == 12) {  // the old OS/2 header: 16-bit sizes
        h.width = b.le16(18), h.height = b.le16(20), bits = b.le16(24);
    } else if (info >= 40 && b.has(14, info)) {
        const int32_t w = int32_t(b.le32(18)), hh = int32_t(b.le32(22));
        if (w <= 0 || hh == 0 || hh == INT32_MIN) return std::nullopt;
        h.width = uint32_t(w), h.height = uint32_t(hh < 0 ? -hh : hh);
        bits = b.le16(28), compression = b.le32(30);
    } else {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    if (!b.has(pixels, 1)) return std::nullopt;
    if (compression == 1 || compression == 2) return h;  // run-length: any length can be whole
    if (compression != 0 && compression != 3) return std::nullopt;
    const uint64_t row = (uint64_t(h.width) * bits + 31) / 32 * 4;
    if (row * h.height > b.size - pixels) return std::nullopt;  // cut before its last row
    return h;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    const Bytes b{data, size};
    std::optional<ImageHeader> h = readPng(b);
    if (!h) h = readJpeg(b);
    if (!h) h = readBmp(b);
    if (h && (h->width == 0 || h->height == 0)) return std::nullopt;
    return h;
}

std::optional<ImageFile> readImageFile(const std::filesystem::path& file) {
    std::string bytes;
    if (readRegularFile(file, kMaxImageBytes, bytes) != ReadOutcome::whole) return std::nullopt;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::optional<ImageHeader> h = readImageHeader(data, bytes.size());
    if (!h || uint64_t(h->width) * h->height > kMaxImagePixels) return std::nullopt;
    return ImageFile{std::vector<uint8_t>(data, data + bytes.size()), *h};
}

SurfacePtr decodeImage(const ImageFile& image) {
    SDL_RWops* rw = SDL_RWFromConstMem(image.bytes.data(), int(image.bytes.size()));
    if (!rw) return nullptr;
    const char* type = image.header.format == ImageFormat::Png    ? "PNG"
                       : image.header.format == ImageFormat::Jpeg ? "JPG"
                                                                  : "BMP";
    SurfacePtr s(IMG_LoadTyped_RW(rw, 1, type));
    // A decoder must give what the header promised: anything else is not this picture.
    if (s && (uint32_t(s->w) != image.header.width || uint32_t(s->h) != image.header.height))
        s.reset();
    return s;
}

}  // namespace numbolo
