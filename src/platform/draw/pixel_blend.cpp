// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/pixel_blend.h"

#include <array>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace numbolo {

namespace {
constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kRgb = SDL_PIXELFORMAT_RGB888;

bool isTargetLayout(Uint32 format) {
    return format == kArgb || format == kRgb;
}

Uint32 channel(Uint32 pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

// One pixel of each blend, as SDL computes it: the vector loops below do the same four at a
// time and leave the last few of a row to these.

// A picture's own alpha, unmodulated: each channel weighed by alpha / 256 and the one beneath
// by (255 - alpha) / 256; wholly clear pixels leave the target as it is, wholly opaque ones
// are copied.
Uint32 plainPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 weight = shift == 24 ? 255 : a;
        out |= (((channel(s, shift) * weight) >> 8) + ((channel(d, shift) * (255 - a)) >> 8))
               << shift;
    }
    return out;
}

// Modulated: the colour and alpha scaled by the modulation, the colour by its alpha, then laid
// over the target with exact divisions by 255.
Uint32 fadedPixel(Uint32 s, Uint32 d, const std::array<Uint32, 4>& mod, bool targetAlpha) {
    const Uint32 a = channel(s, 24) * mod[3] / 255, rest = 255 - a;
    Uint32 out = targetAlpha ? (a + rest * channel(d, 24) / 255) << 24 : 0;
    for (int c = 0; c < 3; ++c) {
        const Uint32 colour = channel(s, 8 * c) * mod[c] / 255 * a / 255;
        out |= (colour + rest * channel(d, 8 * c) / 255) << (8 * c);
    }
    return out;
}

// A colour, already weighed by its alpha, laid over the target.
Uint32 filledPixel(Uint32 d, const std::array<Uint32, 4>& weighed, Uint32 rest, bool targetAlpha) {
    Uint32 out = targetAlpha ? (rest * channel(d, 24) / 255 + weighed[3]) << 24 : 0;
    for (int c = 0; c < 3; ++c) out |= (rest * channel(d, 8 * c) / 255 + weighed[c]) << (8 * c);
    return out;
}

#ifdef __SSE2__
// x / 255 in each 16-bit lane, exact for x up to 255 * 255.
__m128i div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane (the fourth 16-bit lane of each pixel) in all four of its lanes.
__m128i alphaInAllLanes(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

const __m128i kAlphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
const __m128i kLaneMax = _mm_set1_epi16(0xff);

__m128i plainHalf(__m128i s, __m128i d) {
    const __m128i a = alphaInAllLanes(s);
    const __m128i weight = _mm_or_si128(a, kAlphaLanes), rest = _mm_xor_si128(a, kLaneMax);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

__m128i fadedHalf(__m128i s, __m128i d, __m128i mod) {
    const __m128i scaled = div255(_mm_mullo_epi16(s, mod));
    const __m128i a = alphaInAllLanes(scaled);
    // The alpha lane keeps the modulated alpha: weighed by 255, it stays itself.
    const __m128i colour = div255(_mm_mullo_epi16(scaled, _mm_or_si128(a, kAlphaLanes)));
    return _mm_add_epi16(colour, div255(_mm_mullo_epi16(d, _mm_xor_si128(a, kLaneMax))));
}

void plainRow(const Uint32* s, Uint32* d, int w) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(0xff);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i blended =
            _mm_packus_epi16(plainHalf(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                             plainHalf(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
        const __m128i a = _mm_srli_epi32(sp, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
        __m128i out = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, blended));
        out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
    for (; x < w; ++x) d[x] = plainPixel(s[x], d[x]);
}

void fadedRow(const Uint32* s, Uint32* d, int w, const std::array<Uint32, 4>& mod,
              bool targetAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_set_epi16(short(mod[3]), short(mod[2]), short(mod[1]), short(mod[0]),
                                        short(mod[3]), short(mod[2]), short(mod[1]), short(mod[0]));
    const __m128i keep = targetAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i out = _mm_packus_epi16(
            fadedHalf(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), lanes),
            fadedHalf(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), lanes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, keep));
    }
    for (; x < w; ++x) d[x] = fadedPixel(s[x], d[x], mod, targetAlpha);
}

void filledRow(Uint32* d, int w, const std::array<Uint32, 4>& weighed, Uint32 rest,
               bool targetAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour =
        _mm_set_epi16(short(weighed[3]), short(weighed[2]), short(weighed[1]), short(weighed[0]),
                      short(weighed[3]), short(weighed[2]), short(weighed[1]), short(weighed[0]));
    const __m128i restLanes = _mm_set1_epi16(short(rest));
    const __m128i keep = targetAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
    const auto half = [&](__m128i lanes) {
        return _mm_add_epi16(div255(_mm_mullo_epi16(lanes, restLanes)), colour);
    };
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i out =
            _mm_packus_epi16(half(_mm_unpacklo_epi8(dp, zero)), half(_mm_unpackhi_epi8(dp, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, keep));
    }
    for (; x < w; ++x) d[x] = filledPixel(d[x], weighed, rest, targetAlpha);
}
#endif

Uint32* rowOf(const PixelRows& rows, int y) {
    return reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(rows.pixels) +
                                     ptrdiff_t(y) * rows.pitch);
}

void blendPictureRows(const PixelRows& picture, const PixelRows& target, int w, int h,
                      SDL_Color mod) {
#ifdef __SSE2__
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const std::array<Uint32, 4> lanes{mod.b, mod.g, mod.r, mod.a};
    for (int y = 0; y < h; ++y) {
        if (plain)
            plainRow(rowOf(picture, y), rowOf(target, y), w);
        else
            fadedRow(rowOf(picture, y), rowOf(target, y), w, lanes, target.format == kArgb);
    }
#endif
}

void blendFillRows(const PixelRows& target, int w, int h, SDL_Color color) {
#ifdef __SSE2__
    const auto weigh = [&](Uint8 c) { return Uint32(c) * color.a / 255; };
    const std::array<Uint32, 4> weighed{weigh(color.b), weigh(color.g), weigh(color.r), color.a};
    for (int y = 0; y < h; ++y)
        filledRow(rowOf(target, y), w, weighed, 255u - color.a, target.format == kArgb);
#endif
}

// What SDL's software renderer draws and what ours does, on a picture and a target of every
// alpha and many colours, under the modulations and fills the game uses.
struct Agreement {
    bool plain = false, faded = false, filled = false;
};

constexpr int kSampleWidth = 256 + 3, kSampleHeight = 3;  // odd widths reach the row tails

Uint32 samplePixel(Uint32 seed) {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    return seed * 2654435761u;
}

struct Sample {
    SDL_Surface* surface = nullptr;
    explicit Sample(Uint32 format, Uint32 seed) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSampleWidth, kSampleHeight, 32, format);
        if (!surface) return;
        for (int y = 0; y < kSampleHeight; ++y)
            for (int x = 0; x < kSampleWidth; ++x) {
                Uint32 p = samplePixel(seed + Uint32(y * kSampleWidth + x));
                // Every alpha on the first row, clear and opaque runs on the others.
                const Uint32 a = y == 0             ? Uint32(x & 0xff)
                                 : (x / 7) % 3 == 0 ? 0
                                 : (x / 7) % 3 == 1 ? 255
                                                    : p >> 24;
                rowOf({static_cast<Uint32*>(surface->pixels), surface->pitch, format}, y)[x] =
                    (p & 0x00ffffff) | (a << 24);
            }
    }
    ~Sample() { SDL_FreeSurface(surface); }
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    PixelRows rows() const {
        return {static_cast<Uint32*>(surface->pixels), surface->pitch, surface->format->format};
    }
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
        SDL_Texture* texture = SDL_CreateTexture(renderer, kArgb, SDL_TEXTUREACCESS_STATIC,
                                                 kSampleWidth, kSampleHeight);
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
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return ok;
}

bool agreesOn(Uint32 targetFormat, bool withPicture, const std::vector<SDL_Color>& colors) {
    const Sample picture(kArgb, 1);
    for (const SDL_Color& color : colors) {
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
#ifdef __SSE2__
    found.plain = agreesOn(targetFormat, true, {{255, 255, 255, 255}});
    found.faded = agreesOn(targetFormat, true,
                           {{255, 255, 255, 1},
                            {255, 255, 255, 128},
                            {255, 255, 255, 254},
                            {200, 120, 40, 255},
                            {17, 250, 99, 77}});
    found.filled =
        agreesOn(targetFormat, false, {{255, 255, 255, 1}, {10, 200, 30, 128}, {250, 3, 140, 254}});
#endif
    return found;
}

const Agreement& agreementFor(Uint32 targetFormat) {
    static const Agreement argb = agreementOn(kArgb), rgb = agreementOn(kRgb);
    return targetFormat == kArgb ? argb : rgb;
}
}  // namespace

bool blendPicture(const PixelRows& picture, const PixelRows& target, int w, int h, SDL_Color mod) {
    if (picture.format != kArgb || !isTargetLayout(target.format) || w <= 0 || h <= 0) return false;
    const Agreement& agreed = agreementFor(target.format);
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (!(plain ? agreed.plain : agreed.faded)) return false;
    blendPictureRows(picture, target, w, h, mod);
    return true;
}

SDL_TextureAccess pictureAccess(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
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
