// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a photo file into a picture of a fixed pixel size: decoded once, turned upright as its
// EXIF orientation says, scaled so that it covers the size and centre-cropped, on an opaque
// white backing (a transparent photo shows white, never what happens to be behind it).
// Touches nothing but the file and its own memory, so it may run off the main thread.
#pragma once

#include <filesystem>

#include "platform/draw/image_header.h"

namespace numbolo {

// Null when the file is refused (see readImageFile), does not decode or the size is empty.
SurfacePtr cropPhoto(const std::filesystem::path& file, int width, int height);

}  // namespace numbolo
