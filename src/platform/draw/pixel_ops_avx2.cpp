// SPDX-License-Identifier: GPL-3.0-or-later
// The blends eight pixels at a time, for processors with AVX2 (asked before use). Built with
// AVX2 code, so this file uses nothing but the vector operations: no inline function of a
// shared header may come from here.
#include "platform/draw/pixel_ops_avx2.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

namespace numbolo::avx2 {
namespace {
using V = __m256i;
constexpr int kStep = 8;
inline V load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
}
inline void store(uint32_t* p, V v) {
    _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
}
inline V zero() {
    return _mm256_setzero_si256();
}
inline V set32(uint32_t v) {
    return _mm256_set1_epi32(int(v));
}
inline V set16(uint16_t v) {
    return _mm256_set1_epi16(short(v));
}
inline V set16x4(uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
    return _mm256_set1_epi64x(static_cast<long long>(uint64_t(b) | uint64_t(g) << 16 |
                                                     uint64_t(r) << 32 | uint64_t(a) << 48));
}
inline V alphaLanes() {
    return set16x4(0, 0, 0, 0xff);
}
inline V low(V v) {
    return _mm256_unpacklo_epi8(v, zero());
}
inline V high(V v) {
    return _mm256_unpackhi_epi8(v, zero());
}
inline V pack(V a, V b) {
    return _mm256_packus_epi16(a, b);
}
inline V mul16(V a, V b) {
    return _mm256_mullo_epi16(a, b);
}
inline V add16(V a, V b) {
    return _mm256_add_epi16(a, b);
}
inline V shr8(V v) {
    return _mm256_srli_epi16(v, 8);
}
inline V and_(V a, V b) {
    return _mm256_and_si256(a, b);
}
inline V or_(V a, V b) {
    return _mm256_or_si256(a, b);
}
inline V xor_(V a, V b) {
    return _mm256_xor_si256(a, b);
}
inline V eq32(V a, V b) {
    return _mm256_cmpeq_epi32(a, b);
}
inline V alphaOf(V v) {
    return _mm256_srli_epi32(v, 24);
}
inline bool all(V mask) {
    return _mm256_movemask_epi8(mask) == -1;
}
inline V choose(V mask, V yes, V no) {
    return _mm256_blendv_epi8(no, yes, mask);
}
inline V alphaInAllLanes(V v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}
}  // namespace

#include "platform/draw/pixel_rows.inc"

bool available() {
    __builtin_cpu_init();  // it may be asked before the constructors have run
    return __builtin_cpu_supports("avx2");
}

}  // namespace numbolo::avx2

#else
namespace numbolo::avx2 {
bool available() {
    return false;
}
void blend(const uint32_t*, int, uint32_t*, int, int, int, const uint32_t*, bool) {}
void fill(uint32_t*, int, int, int, const uint32_t*, uint32_t, bool) {}
}  // namespace numbolo::avx2
#endif
