/*
 * Converts rows of RGBA or RGB bytes to 32-bit pixels, in whole blocks while enough input is left
 * and then pixel by pixel. The premultiplying loops hand their remainder down from AVX2 to SSE2 to
 * scalar, while the opaque AVX2 loop hands it straight to the scalar one. The two functions at the
 * end choose the starting loop from activeSimdLevel(), and no state is kept between calls.
 */
#include "engine/render/Premultiply.h"

#include <cstring>

#include "engine/render/Image.h"
#include "engine/render/SimdLevel.h"
#include "engine/render/SpanKernels.h"

#include "engine/render/Sse2Intrinsics.h"
#if defined(TD_SIMD_AVX2)
#include <immintrin.h>
#endif

namespace eng {

namespace {

// c * a / 255 rounded: div255 is exact for every product of two bytes, and a = 255 keeps c.
inline uint32_t premultiplied(uint32_t p) {
    uint32_t a = pixelA(p);
    return packRGBA(uint8_t(div255(pixelR(p) * a)), uint8_t(div255(pixelG(p) * a)),
                    uint8_t(div255(pixelB(p) * a)), uint8_t(a));
}

void premultiplyScalar(const uint8_t* rgba, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t p;
        // The whole pixel is read before dst[i] is written, so converting in place works; memcpy
        // also lets rgba have any alignment.
        std::memcpy(&p, rgba + 4 * i, 4);
        dst[i] = premultiplied(p);
    }
}

void opaqueScalar(const uint8_t* rgb, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = packRGBA(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255);
}

#if defined(TD_SIMD_SSE2)
// Two pixels in 16-bit lanes times their alpha; the alpha lane is multiplied by 255, which
// div255 turns back into the alpha itself.
inline __m128i premultiply16(__m128i p16) {
    // Selector 0xFF takes lane 3 of each group of four, so R, G, B, A becomes A, A, A, A for both
    // pixels.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i f = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    // The largest sum, 255 * 255 + 128 = 65153, fits 16 bits only as unsigned, hence the unsigned
    // high multiply next. For c = 200 and a = 128: 25600 + 128 = 25728, times 257 and shifted
    // right by 16 gives 100.
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(p16, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
}

void premultiplySse2(const uint8_t* rgba, uint32_t* dst, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
        __m128i lo = premultiply16(_mm_unpacklo_epi8(p, zero));
        __m128i hi = premultiply16(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    premultiplyScalar(rgba + 4 * i, dst + i, n - i);
}
#endif

#if defined(TD_SIMD_AVX2)
// Enables AVX2 for the marked functions alone, so they may run only after activeSimdLevel() has
// reported Avx2.
#define TD_AVX2 __attribute__((target("avx2")))

TD_AVX2 inline __m256i premultiply16(__m256i p16) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, 0xFF), 0xFF);
    const __m256i alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    __m256i f = _mm256_blendv_epi8(a, _mm256_set1_epi16(255), alphaLane);
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(p16, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));
}

TD_AVX2 void premultiplyAvx2(const uint8_t* rgba, uint32_t* dst, size_t n) {
    const __m256i zero = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * i));
        // Unpacking works within each 128-bit half: lo gets pixels 0, 1, 4, 5 and hi gets 2, 3, 6,
        // 7. The pack below also works by halves, which restores the order 0 to 7.
        __m256i lo = premultiply16(_mm256_unpacklo_epi8(p, zero));
        __m256i hi = premultiply16(_mm256_unpackhi_epi8(p, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    _mm256_zeroupper();  // the SSE2 tail is not VEX-encoded (see SpanKernelsAvx2.cpp)
    premultiplySse2(rgba + 4 * i, dst + i, n - i);
}

// Eight pixels a step: two loads of 16 bytes, of which 12 each are four pixels, spread to
// four bytes a pixel with the alpha byte set.
TD_AVX2 void opaqueAvx2(const uint8_t* rgb, uint32_t* dst, size_t n) {
    // An index of -1 makes the shuffle write zero, leaving a gap that the OR with alpha fills.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    size_t i = 0;
    // Ten pixels must remain although eight are converted: nine would be 27 bytes, one short of
    // the 28 read. The scalar tail therefore gets up to nine pixels.
    for (; i + 10 <= n; i += 8) {  // the second load ends at byte 3 * i + 28
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i + 12));
        __m256i p = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(_mm256_shuffle_epi8(p, spread), alpha));
    }
    _mm256_zeroupper();
    opaqueScalar(rgb + 3 * i, dst + i, n - i);
}
#endif

}  // namespace

void premultiplyPixels(const uint8_t* rgba, uint32_t* dst, size_t n) {
    switch (activeSimdLevel()) {
#if defined(TD_SIMD_AVX2)
        case SimdLevel::Avx2: premultiplyAvx2(rgba, dst, n); return;
#endif
#if defined(TD_SIMD_SSE2)
        case SimdLevel::Sse2: premultiplySse2(rgba, dst, n); return;
#endif
        // Also taken for a level whose case was compiled out; the scalar loop gives the same
        // pixels.
        default: break;
    }
    premultiplyScalar(rgba, dst, n);
}

void opaquePixels(const uint8_t* rgb, uint32_t* dst, size_t n) {
#if defined(TD_SIMD_AVX2)
    if (activeSimdLevel() == SimdLevel::Avx2) return opaqueAvx2(rgb, dst, n);
#endif
    // The SSE2 level comes here too, having no opaque loop of its own.
    opaqueScalar(rgb, dst, n);
}

}  // namespace eng
