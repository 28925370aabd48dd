#include "engine/render/PngRowFilters.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/render/Sse2Intrinsics.h"

#include "engine/render/SimdLevel.h"

namespace eng {

namespace {

void unfilterSub(const uint8_t* in, uint8_t* row, size_t n, size_t bpp) {
    for (size_t i = 0; i < bpp && i < n; ++i) row[i] = in[i];
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(in[i] + row[i - bpp]);
}

void unfilterUp(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < n; ++i) row[i] = uint8_t(in[i] + prior[i]);
}

void unfilterAverage(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
    for (size_t i = 0; i < bpp && i < n; ++i) row[i] = uint8_t(in[i] + (prior[i] >> 1));
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(in[i] + ((row[i - bpp] + prior[i]) >> 1));
}

// The neighbour (left a, above b, above-left c) closest to a + b - c, ties in that order.
inline uint8_t paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

void unfilterPaeth(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
    for (size_t i = 0; i < bpp && i < n; ++i) row[i] = uint8_t(in[i] + prior[i]);
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(in[i] + paeth(row[i - bpp], prior[i], prior[i - bpp]));
}

#if defined(TD_SIMD_SSE2)
// Sub, Average and Paeth depend on the pixel to the left, so these go one pixel at a time with
// its 3 or 4 channels side by side in 16-bit lanes. A 3-byte pixel moves as 4 bytes ("wide"),
// the fourth lane carrying the next pixel's first byte along unused, and the row's last pixel
// as exactly 3; a 3-byte copy through memory would stall every load.
template <size_t Bpp, bool Wide>
inline __m128i loadPixel(const uint8_t* p) {
    uint32_t v;
    if constexpr (Bpp == 4 || Wide)
        std::memcpy(&v, p, 4);
    else
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

// Stores the low byte of each lane.
template <size_t Bpp, bool Wide>
inline void storePixel(uint8_t* p, __m128i v16) {
    __m128i low = _mm_and_si128(v16, _mm_set1_epi16(0xFF));
    uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(low, low)));
    if constexpr (Bpp == 4 || Wide) {
        std::memcpy(p, &v, 4);
    } else {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
}

// Calls step(i, wide) for each pixel's first byte i, left to right; n is a multiple of Bpp.
template <size_t Bpp, typename Step>
inline void eachPixel(size_t n, Step step) {
    if (n < Bpp) return;
    for (size_t i = 0; i + Bpp < n; i += Bpp) step(i, std::true_type{});
    step(n - Bpp, std::false_type{});
}

inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <size_t Bpp>
void unfilterSubSse2(const uint8_t* in, uint8_t* row, size_t n) {
    __m128i left = _mm_setzero_si128();
    eachPixel<Bpp>(n, [&](size_t i, auto wide) {
        constexpr bool w = decltype(wide)::value;
        const __m128i x = loadPixel<Bpp, w>(in + i);
        left = _mm_add_epi16(left, x);
        storePixel<Bpp, w>(row + i, left);
    });
}

template <size_t Bpp>
void unfilterAverageSse2(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i left = _mm_setzero_si128();
    eachPixel<Bpp>(n, [&](size_t i, auto wide) {
        constexpr bool w = decltype(wide)::value;
        const __m128i x = loadPixel<Bpp, w>(in + i), b = loadPixel<Bpp, w>(prior + i);
        __m128i avg = _mm_srli_epi16(_mm_add_epi16(left, b), 1);
        left = _mm_and_si128(_mm_add_epi16(x, avg), _mm_set1_epi16(0xFF));
        storePixel<Bpp, w>(row + i, left);
    });
}

// Paeth without the absolute differences on the chain from one pixel to the next. With the
// pixel above b and above-left c known, the predictor as a function of the left pixel a is:
// a when a >= max(b, 3c - 2b) or a <= min(b, 3c - 2b); otherwise b when 2a >= 3c - b (b >= c)
// or 2a <= 3c - b (b < c); otherwise c. The thresholds need only the row above, so they are
// worked out two pixels at a time beside the chain, which is left with compares and selects.
struct PaethPixels {
    // Per 16-bit lane: a is picked above hi1 or below lo1; past t the pick between b and c
    // flips from `base` to the other, base ^ diff (both already added to the filtered byte).
    __m128i in, hi1, lo1, t, base, diff;

    PaethPixels(__m128i filtered, __m128i b, __m128i c) : in(filtered) {
        const __m128i ff = _mm_set1_epi16(0xFF), one = _mm_set1_epi16(1);
        const __m128i s = _mm_srai_epi16(_mm_sub_epi16(b, c), 15);  // all ones where b < c
        const __m128i m = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(c, c), c), b);  // 3c - b
        const __m128i q = _mm_sub_epi16(m, b);                                      // 3c - 2b
        hi1 = _mm_sub_epi16(_mm_max_epi16(b, q), one);
        lo1 = _mm_add_epi16(_mm_min_epi16(b, q), one);
        // b where a > t (b >= c) or a <= t (b < c): t = ceil(m / 2) - 1 or floor(m / 2).
        t = _mm_add_epi16(_mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(m, one), s), 1), _mm_xor_si128(s, _mm_set1_epi16(-1)));
        const __m128i inb = _mm_and_si128(_mm_add_epi16(in, b), ff), inc = _mm_and_si128(_mm_add_epi16(in, c), ff);
        diff = _mm_xor_si128(inb, inc);
        base = select(s, inb, inc);
    }
    // The upper pixel's values moved to the lower half.
    PaethPixels upper() const {
        PaethPixels u = *this;
        u.in = _mm_srli_si128(in, 8);
        u.hi1 = _mm_srli_si128(hi1, 8);
        u.lo1 = _mm_srli_si128(lo1, 8);
        u.t = _mm_srli_si128(t, 8);
        u.base = _mm_srli_si128(base, 8);
        u.diff = _mm_srli_si128(diff, 8);
        return u;
    }
    // The unfiltered pixel of the lower half from its left neighbour a (in the lower half).
    __m128i step(__m128i a) const {
        const __m128i ina = _mm_and_si128(_mm_add_epi16(in, a), _mm_set1_epi16(0xFF));
        const __m128i pickA = _mm_or_si128(_mm_cmpgt_epi16(a, hi1), _mm_cmpgt_epi16(lo1, a));
        const __m128i bOrC = _mm_xor_si128(base, _mm_and_si128(_mm_cmpgt_epi16(a, t), diff));
        return select(pickA, ina, bOrC);
    }
};

template <size_t Bpp>
void unfilterPaethSse2(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n) {
    const size_t count = n / Bpp;
    // Pixel j in 16-bit lanes; 3-byte pixels as 4 bytes but for the row's last.
    auto load = [&](const uint8_t* p, size_t j) {
        return j + 1 < count ? loadPixel<Bpp, true>(p + j * Bpp) : loadPixel<Bpp, false>(p + j * Bpp);
    };
    auto store = [&](size_t j, __m128i v) {
        if (j + 1 < count) storePixel<Bpp, true>(row + j * Bpp, v);
        else storePixel<Bpp, false>(row + j * Bpp, v);
    };
    // Pixels j and j + 1; two whole 4-byte pixels load as 8 bytes.
    auto load2 = [&](const uint8_t* p, size_t j) {
        if constexpr (Bpp == 4) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + j * 4)), _mm_setzero_si128());
        } else {
            return _mm_unpacklo_epi64(load(p, j), load(p, j + 1));
        }
    };
    __m128i a = _mm_setzero_si128(), abovePrev = _mm_setzero_si128();  // pixels j - 2, j - 1 above
    size_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const __m128i above = load2(prior, j);
        const __m128i aboveLeft = _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(abovePrev), _mm_castsi128_pd(above), 1));
        const PaethPixels pixels(load2(in, j), above, aboveLeft);
        const __m128i first = pixels.step(a);
        a = pixels.upper().step(first);
        if constexpr (Bpp == 4) {
            // Both results are bytes already.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(row + j * 4), _mm_packus_epi16(_mm_unpacklo_epi64(first, a), a));
        } else {
            store(j, first);
            store(j + 1, a);
        }
        abovePrev = above;
    }
    if (j < count) {  // an odd last pixel
        const __m128i aboveLeft = _mm_unpackhi_epi64(abovePrev, abovePrev);
        store(j, PaethPixels(load(in, j), load(prior, j), aboveLeft).step(a));
    }
}

void unfilterUpSse2(const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(r, p));
    }
    unfilterUp(in + i, row + i, prior + i, n - i);
}

// The vector forms, for rows of whole 3- or 4-byte pixels; false leaves the row to the scalar ones.
bool unfilterSse2(uint8_t filter, const uint8_t* in, uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    if ((bpp != 3 && bpp != 4) || n % size_t(bpp) != 0) return false;
    const bool four = bpp == 4;
    switch (filter) {
        case 1: four ? unfilterSubSse2<4>(in, row, n) : unfilterSubSse2<3>(in, row, n); return true;
        case 2: unfilterUpSse2(in, row, prior, n); return true;
        case 3: four ? unfilterAverageSse2<4>(in, row, prior, n) : unfilterAverageSse2<3>(in, row, prior, n); return true;
        case 4: four ? unfilterPaethSse2<4>(in, row, prior, n) : unfilterPaethSse2<3>(in, row, prior, n); return true;
        default: return false;
    }
}
#endif

}  // namespace

bool unfilterPngRow(uint8_t filter, const uint8_t* filtered, uint8_t* row, const uint8_t* prior, size_t n,
                    int bpp) {
    if (filter > 4) return false;
    if (filter == 0) {
        std::memcpy(row, filtered, n);
        return true;
    }
#if defined(TD_SIMD_SSE2)
    if (activeSimdLevel() != SimdLevel::Scalar && unfilterSse2(filter, filtered, row, prior, n, bpp)) return true;
#endif
    switch (filter) {
        case 1: unfilterSub(filtered, row, n, size_t(bpp)); break;
        case 2: unfilterUp(filtered, row, prior, n); break;
        case 3: unfilterAverage(filtered, row, prior, n, size_t(bpp)); break;
        default: unfilterPaeth(filtered, row, prior, n, size_t(bpp)); break;
    }
    return true;
}

}  // namespace eng
