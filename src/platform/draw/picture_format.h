// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures are kept in the pixel layout that SDL's software blitter draws fastest onto the
// window: ARGB8888 when some pixel lets the picture beneath show through, and RGB888 (no alpha
// to weigh) when every pixel covers what lies beneath, so that such a picture lands as a plain
// copy. The decoders give RGBA byte order for PNG files, which the blitter blends one pixel at a
// time with no vector code.
#pragma once

#include "platform/draw/image_header.h"

namespace numbolo {

// Rearranges the picture's pixels into the fast layout and says which of the two its bytes are
// in now. Four-byte pictures are rearranged in place, so the surface's own format may still
// name the layout they came in; others are replaced by a converted copy. 0: no memory was left
// for that copy (the picture is gone).
Uint32 toFastLayout(SurfacePtr& picture);

// True when a picture in this layout covers what lies beneath wherever it is drawn.
bool isOpaqueLayout(Uint32 pixelFormat);

}  // namespace numbolo
