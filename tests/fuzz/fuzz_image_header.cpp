// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the picture header check: it must never read out of bounds, crash or take
// long, whatever the bytes claim.
#include <cstddef>
#include <cstdint>

#include "platform/draw/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto header = numbolo::readImageHeader(data, size)) {
        // A header that was accepted names a picture with a size.
        if (header->width == 0 || header->height == 0) __builtin_trap();
    }
    return 0;
}
