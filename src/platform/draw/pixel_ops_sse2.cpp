// SPDX-License-Identifier: GPL-3.0-or-later
// The blends four pixels at a time, with SSE2 (every x86-64 processor has it).
#include "platform/draw/pixel_ops_sse2.h"

#ifdef __SSE2__
#include <emmintrin.h>

namespace numbolo::sse2 {
namespace {
using V = __m128i;
// Wraps the SSE2 instructions under the same names as the eight-pixel set, so that the row code
// included after them in this namespace can work on four pixels a step. Pixels are widened by low
// and high to 16 bits a channel for the arithmetic and narrowed again by pack. Built without SSE2,
// available() is false and the drawing functions are empty.
constexpr int kStep = 4;
inline V load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
inline void store(uint32_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
}
inline V zero() {
    return _mm_setzero_si128();
}
inline V set32(uint32_t v) {
    return _mm_set1_epi32(int(v));
}
inline V set16(uint16_t v) {
    return _mm_set1_epi16(short(v));
}
inline V set16x4(uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
    // The intrinsic takes its highest lane first, so b ends up in the lowest lane, and the four
    // values repeat for the second pixel.
    return _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g),
                         short(b));
}
inline V alphaLanes() {
    return set16x4(0, 0, 0, 0xff);
}
inline V low(V v) {
    return _mm_unpacklo_epi8(v, zero());
}
inline V high(V v) {
    return _mm_unpackhi_epi8(v, zero());
}
inline V pack(V a, V b) {
    // Lanes are read as signed and clamped to 0 to 255, so 300 becomes 255.
    return _mm_packus_epi16(a, b);
}
inline V mul16(V a, V b) {
    // Keeps the low 16 bits, enough for two channel values: 255 * 255 = 65025.
    return _mm_mullo_epi16(a, b);
}
inline V add16(V a, V b) {
    return _mm_add_epi16(a, b);
}
inline V shr8(V v) {
    return _mm_srli_epi16(v, 8);
}
inline V and_(V a, V b) {
    return _mm_and_si128(a, b);
}
inline V or_(V a, V b) {
    return _mm_or_si128(a, b);
}
inline V xor_(V a, V b) {
    return _mm_xor_si128(a, b);
}
inline V eq32(V a, V b) {
    return _mm_cmpeq_epi32(a, b);
}
inline V alphaOf(V v) {
    return _mm_srli_epi32(v, 24);
}
inline bool all(V mask) {
    return _mm_movemask_epi8(mask) == 0xffff;
}
inline V choose(V mask, V yes, V no) {
    // Works bit by bit, so each lane of the mask must be all ones or all zeros, as eq32 makes it.
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
inline V alphaInAllLanes(V v) {
    // On widened pixels, lane 3 of each group of four is alpha; it is copied over the other three.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
}  // namespace

#include "platform/draw/pixel_rows.inc"

bool available() {
    return true;
}

}  // namespace numbolo::sse2

#else
namespace numbolo::sse2 {
bool available() {
    return false;
}
void blend(const uint32_t*, int, uint32_t*, int, int, int, const uint32_t*, bool) {}
void fill(uint32_t*, int, int, int, const uint32_t*, uint32_t, bool) {}
}  // namespace numbolo::sse2
#endif
