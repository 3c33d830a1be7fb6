// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/pixel_blend.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/draw/pixel_ops_avx2.h"
#include "platform/draw/pixel_ops_sse2.h"

namespace numbolo {

namespace {
// Blends pictures and colours into ARGB8888 or RGB888 pixels with vector code, but only for the
// kinds of drawing whose trial result matched SDL's software renderer byte for byte. blendPicture
// and blendFill check layout and size, then ask agreementFor, whose first call runs the trials
// through the same two row functions that do the real drawing. The shared flag `wide` picks both
// the vector width and the set of trial results that goes with it. A false return comes before any
// pixel is written, so the caller can still draw the whole thing with SDL.
constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kRgb = SDL_PIXELFORMAT_RGB888;

bool isTargetLayout(Uint32 format) {
    return format == kArgb || format == kRgb;
}

Uint32* rowOf(const PixelRows& rows, int y) {
    return pixelRowsAt(rows.pixels, rows.pitch, rows.format, 0, y).pixels;
}

// Eight pixels at a time where the processor can; tests may ask for four.
std::atomic<bool> wide{avx2::available()};

void blendPictureRows(const PixelRows& picture, const PixelRows& target, int w, int h,
                      SDL_Color mod) {
    // SDL_Color holds r, g, b, a, while the row code takes its factors in the pixels' byte order,
    // blue first.
    const uint32_t lanes[4] = {mod.b, mod.g, mod.r, mod.a};
    const bool alpha = target.format == kArgb;
    (wide ? avx2::blend : sse2::blend)(picture.pixels, picture.pitch, target.pixels, target.pitch,
                                       w, h, lanes, alpha);
}

void blendFillRows(const PixelRows& target, int w, int h, SDL_Color color) {
    // The colour is weighed once for the whole rectangle, rounding down: 200 at alpha 128 gives
    // 25600 / 255 = 100. Alpha itself goes in unweighed, and the target's share is what is left,
    // here 255 - 128 = 127.
    const auto weigh = [&](Uint8 c) { return Uint32(c) * color.a / 255; };
    const uint32_t weighed[4] = {weigh(color.b), weigh(color.g), weigh(color.r), color.a};
    (wide ? avx2::fill : sse2::fill)(target.pixels, target.pitch, w, h, weighed, 255u - color.a,
                                     target.format == kArgb);
}

// What SDL's software renderer draws and what ours does, on a picture and a target of every
// alpha and many colours, under the modulations and fills the game uses.
struct Agreement {
    // `plain` is a picture without modulation, `faded` one with any tint or fade, `filled` a
    // rectangle of colour. Each stays false until proved, which leaves that case to SDL.
    bool plain = false, faded = false, filled = false;
};

// 259 pixels leave three over after whole steps of four as well as of eight, and 256 of them are
// enough for every alpha value in one row.
constexpr int kSampleWidth = 256 + 3, kSampleHeight = 3;  // odd widths reach the row tails

// Scrambles the seed the same way on every run, so two samples of equal format and seed start out
// identical. Zero would stay zero, but the seeds used here begin at 1 and 7 and only count up.
Uint32 samplePixel(Uint32 seed) {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    return seed * 2654435761u;
}

// Owns its surface, which is null when SDL could not create it. rows() and same() read through it
// unchecked, so agreesOn tests the surfaces before using them.
struct Sample {
    SDL_Surface* surface = nullptr;
    explicit Sample(Uint32 format, Uint32 seed) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSampleWidth, kSampleHeight, 32, format);
        if (!surface) return;
        for (int y = 0; y < kSampleHeight; ++y)
            for (int x = 0; x < kSampleWidth; ++x) {
                // The seed differs for each pixel of the sample. In the lower rows x 0 to 6 is
                // clear, 7 to 13 opaque and 14 to 20 keeps the scrambled alpha, then the pattern
                // repeats.
                Uint32 p = samplePixel(seed + Uint32(y * kSampleWidth + x));
                // Every alpha on the first row, clear and opaque runs on the others.
                const Uint32 a = y == 0             ? Uint32(x & 0xff)
                                 : (x / 7) % 3 == 0 ? 0
                                 : (x / 7) % 3 == 1 ? 255
                                                    : p >> 24;
                pixelRowsAt(surface->pixels, surface->pitch, format, 0, y).pixels[x] =
                    (p & 0x00ffffff) | (a << 24);
            }
    }
    ~Sample() { SDL_FreeSurface(surface); }
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    PixelRows rows() const {
        return pixelRowsAt(surface->pixels, surface->pitch, surface->format->format, 0, 0);
    }
    // Compares all four bytes of each pixel, so in RGB888 the unused byte has to match too. Going
    // row by row keeps any padding at the row ends out of the comparison.
    bool same(const Sample& other) const {
        for (int y = 0; y < kSampleHeight; ++y)
            if (std::memcmp(rowOf(rows(), y), rowOf(other.rows(), y), 4 * kSampleWidth) != 0)
                return false;
        return true;
    }
};

// Draws with SDL's software renderer onto `target`: the picture copied 1:1, or the colour
// filled, in SDL_BLENDMODE_BLEND.
bool drawWithSdl(Sample& target, const Sample* picture, SDL_Color color) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.surface);
    if (!renderer) return false;
    bool ok = true;
    if (picture) {
        // The texture is as large as the target, so the copy with null rectangles below lands 1:1
        // and nothing is scaled.
        SDL_Texture* texture = SDL_CreateTexture(renderer, kArgb, SDL_TEXTUREACCESS_STATIC,
                                                 kSampleWidth, kSampleHeight);
        // The chain stops at the first call that fails, and a failed trial counts as no agreement.
        ok = texture &&
             SDL_UpdateTexture(texture, nullptr, picture->surface->pixels,
                               picture->surface->pitch) == 0 &&
             SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0 &&
             SDL_SetTextureColorMod(texture, color.r, color.g, color.b) == 0 &&
             SDL_SetTextureAlphaMod(texture, color.a) == 0 &&
             SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
        if (texture) SDL_DestroyTexture(texture);
    } else {
        ok = SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND) == 0 &&
             SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a) == 0 &&
             SDL_RenderFillRect(renderer, nullptr) == 0;
    }
    // SDL may queue drawing, so it is flushed to make sure the pixels are in the surface before
    // they are compared.
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return ok;
}

bool agreesOn(Uint32 targetFormat, bool withPicture, const std::vector<SDL_Color>& colors) {
    const Sample picture(kArgb, 1);
    for (const SDL_Color& color : colors) {
        // Blending changes the target, so each colour starts from a fresh pair with equal
        // contents. The picture is only read and serves them all.
        Sample ours(targetFormat, 7), sdls(targetFormat, 7);
        if (!ours.surface || !sdls.surface || !picture.surface) return false;
        if (!drawWithSdl(sdls, withPicture ? &picture : nullptr, color)) return false;
        if (withPicture)
            blendPictureRows(picture.rows(), ours.rows(), kSampleWidth, kSampleHeight, color);
        else
            blendFillRows(ours.rows(), kSampleWidth, kSampleHeight, color);
        if (!ours.same(sdls)) return false;
    }
    return true;
}

Agreement agreementOn(Uint32 targetFormat) {
    Agreement found;
    // Without SSE2 nothing is tried and all three answers stay false, so all drawing is left to
    // SDL.
    if (!sse2::available()) return found;
    found.plain = agreesOn(targetFormat, true, {{255, 255, 255, 255}});
    // One answer covers every fade and tint: near-clear, half and near-opaque fades, a tint alone
    // and a tint with a fade must all match.
    found.faded = agreesOn(targetFormat, true,
                           {{255, 255, 255, 1},
                            {255, 255, 255, 128},
                            {255, 255, 255, 254},
                            {200, 120, 40, 255},
                            {17, 250, 99, 77}});
    found.filled =
        agreesOn(targetFormat, false, {{255, 255, 255, 1}, {10, 200, 30, 128}, {250, 3, 140, 254}});
    return found;
}

// Tried once for eight and once for four pixels at a time (tests ask for both).
const Agreement& agreementFor(Uint32 targetFormat) {
    struct Both {
        Agreement argb, rgb;
    };
    // Slot 0 is for four pixels at a time, slot 1 for eight. A thread arriving during the trial
    // waits for it, and a slot is not written again afterwards, so the returned reference stays
    // valid.
    static std::once_flag tried[2];
    static Both found[2];
    const int width = wide ? 1 : 0;
    std::call_once(tried[width], [&] { found[width] = {agreementOn(kArgb), agreementOn(kRgb)}; });
    // Any format but ARGB8888 gets the RGB888 answer, so callers must have passed isTargetLayout
    // first.
    return targetFormat == kArgb ? found[width].argb : found[width].rgb;
}
}  // namespace

bool blendPicture(const PixelRows& picture, const PixelRows& target, int w, int h, SDL_Color mod) {
    // Nothing is clipped here: both areas must really hold w x h pixels from their starting
    // points.
    if (picture.format != kArgb || !isTargetLayout(target.format) || w <= 0 || h <= 0) return false;
    const Agreement& agreed = agreementFor(target.format);
    // Only a modulation of four 255s is plain; an alpha of 254 already needs the `faded` answer.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (!(plain ? agreed.plain : agreed.faded)) return false;
    blendPictureRows(picture, target, w, h, mod);
    return true;
}

void blendFourAtATime(bool four) {
    // Passing false goes back to eight only where the processor has AVX2.
    wide = !four && avx2::available();
}

SDL_TextureAccess pictureAccess(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // `info` is read only if SDL filled it in; when the query fails the answer is a static
    // texture.
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

bool blendFill(const PixelRows& target, int w, int h, SDL_Color color) {
    if (!isTargetLayout(target.format) || w <= 0 || h <= 0) return false;
    if (!agreementFor(target.format).filled) return false;
    blendFillRows(target, w, h, color);
    return true;
}

}  // namespace numbolo
