// AVX2 span kernels: eight pixels per step. Compiled with a per-function target attribute and
// chosen at run time, so the build itself does not require AVX2. Same formulas as the scalar
// kernels, bit for bit.
#if defined(__SSE2__)
#include <immintrin.h>

#include <algorithm>

#include "engine/render/SpanKernels.h"

#define TD_AVX2 __attribute__((target("avx2")))

namespace eng {

namespace {

const SpanKernels& sc() { return scalarSpanKernels(); }

TD_AVX2 inline __m256i div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
TD_AVX2 inline __m256i alpha16(__m256i p16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, 0xFF), 0xFF);
}
TD_AVX2 inline __m256i lo16(__m256i p) { return _mm256_unpacklo_epi8(p, _mm256_setzero_si256()); }
TD_AVX2 inline __m256i hi16(__m256i p) { return _mm256_unpackhi_epi8(p, _mm256_setzero_si256()); }
TD_AVX2 inline bool allZero(__m256i p) { return _mm256_testz_si256(p, p); }
TD_AVX2 inline bool allOpaque(__m256i p) {
    __m256i a = _mm256_or_si256(p, _mm256_set1_epi32(0x00FFFFFF));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(-1))) == -1;
}
TD_AVX2 inline bool alphaAllZero(__m256i p) {
    return _mm256_testz_si256(p, _mm256_set1_epi32(int(0xFF000000u)));
}
TD_AVX2 inline __m256i ld(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TD_AVX2 inline void st(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// The last n < 8 pixels through the same vector code, padded with transparent black.
TD_AVX2 inline void combineTail(CombineFn f, uint32_t* dst, const uint32_t* src, int n) {
    if (n <= 0) return;
    alignas(32) uint32_t s8[8] = {}, d8[8] = {};
    for (int i = 0; i < n; ++i) { s8[i] = src[i]; d8[i] = dst[i]; }
    f(d8, s8, 8);
    for (int i = 0; i < n; ++i) dst[i] = d8[i];
}

TD_AVX2 inline __m256i scaleByInverseAlpha(__m256i d, __m256i s) {
    const __m256i k255 = _mm256_set1_epi16(255);
    __m256i ial = _mm256_sub_epi16(k255, alpha16(lo16(s)));
    __m256i iah = _mm256_sub_epi16(k255, alpha16(hi16(s)));
    __m256i rl = div255(_mm256_mullo_epi16(lo16(d), ial));
    __m256i rh = div255(_mm256_mullo_epi16(hi16(d), iah));
    return _mm256_packus_epi16(rl, rh);
}

TD_AVX2 void srcOver(uint32_t* dst, const uint32_t* src, int n) {
    // Each pixel's alpha copied into its four bytes, inverted: 255 - alpha.
    const __m256i alphaBytes = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                                3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i ones = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (allZero(s)) continue;
        __m256i ia = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphaBytes), ones);
        if (allZero(ia)) { st(dst + i, s); continue; }
        __m256i d = ld(dst + i);
        __m256i rl = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(ia, zero)));
        __m256i rh = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(ia, zero)));
        st(dst + i, _mm256_adds_epu8(s, _mm256_packus_epi16(rl, rh)));
    }
    combineTail(srcOver, dst + i, src + i, n - i);
}

TD_AVX2 void srcAlphaOver(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i k255 = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (allZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, s); continue; }
        __m256i d = ld(dst + i);
        __m256i sl = lo16(s), sh = hi16(s), al = alpha16(sl), ah = alpha16(sh);
        __m256i rl = _mm256_add_epi16(_mm256_mullo_epi16(sl, al),
                                      _mm256_mullo_epi16(lo16(d), _mm256_sub_epi16(k255, al)));
        __m256i rh = _mm256_add_epi16(_mm256_mullo_epi16(sh, ah),
                                      _mm256_mullo_epi16(hi16(d), _mm256_sub_epi16(k255, ah)));
        st(dst + i, _mm256_packus_epi16(div255(rl), div255(rh)));
    }
    combineTail(srcAlphaOver, dst + i, src + i, n - i);
}

TD_AVX2 void addSrcAlpha(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (allZero(s)) continue;
        __m256i sl = lo16(s), sh = hi16(s);
        __m256i t = _mm256_packus_epi16(div255(_mm256_mullo_epi16(sl, alpha16(sl))),
                                        div255(_mm256_mullo_epi16(sh, alpha16(sh))));
        st(dst + i, _mm256_adds_epu8(ld(dst + i), t));
    }
    combineTail(addSrcAlpha, dst + i, src + i, n - i);
}

TD_AVX2 void add(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) st(dst + i, _mm256_adds_epu8(ld(dst + i), ld(src + i)));
    combineTail(add, dst + i, src + i, n - i);
}

TD_AVX2 void erase(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (alphaAllZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, _mm256_setzero_si256()); continue; }
        st(dst + i, scaleByInverseAlpha(ld(dst + i), s));
    }
    combineTail(erase, dst + i, src + i, n - i);
}

TD_AVX2 void copy(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) st(dst + i, ld(src + i));
    combineTail(copy, dst + i, src + i, n - i);
}

// Only alpha changes: each pixel's alpha is worked on in the low 16 bits of its 32-bit lane.
TD_AVX2 void alphaErase(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF), k255 = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (alphaAllZero(s)) continue;
        __m256i d = ld(dst + i);
        if (allOpaque(s)) { st(dst + i, _mm256_and_si256(d, rgb)); continue; }
        __m256i ia = _mm256_sub_epi32(k255, _mm256_srli_epi32(s, 24));
        __m256i a = div255(_mm256_mullo_epi16(_mm256_srli_epi32(d, 24), ia));
        st(dst + i, _mm256_or_si256(_mm256_and_si256(d, rgb), _mm256_slli_epi32(a, 24)));
    }
    combineTail(alphaErase, dst + i, src + i, n - i);
}

TD_AVX2 void modulate(uint32_t* out, const uint32_t* src, int n, uint32_t m) {
    const __m256i m16 = lo16(_mm256_set1_epi32(int(m)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        st(out + i, _mm256_packus_epi16(div255(_mm256_mullo_epi16(lo16(s), m16)),
                                        div255(_mm256_mullo_epi16(hi16(s), m16))));
    }
    sc().modulate(out + i, src + i, n - i, m);
}

// (a * (128 - w) + b * w + 64) >> 7 in 16-bit lanes.
TD_AVX2 inline __m256i lerp7(__m256i a, __m256i b, __m256i w) {
    __m256i iw = _mm256_sub_epi16(_mm256_set1_epi16(128), w);
    __m256i s = _mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w));
    return _mm256_srli_epi16(_mm256_add_epi16(s, _mm256_set1_epi16(64)), 7);
}

// Stores eight pixels, or the first n of them at the end of a span.
TD_AVX2 inline void storeUpTo8(uint32_t* out, int n, __m256i v) {
    if (n >= 8) {
        st(out, v);
        return;
    }
    __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes), v);
}

// Per-pixel texel columns and weights for eight pixels. A pair (x0, x0 + 1) always lies inside
// [xMin, xMax]: where the clamped formula would repeat an edge texel, the pair moves inside and
// the weight goes fully to that texel, which gives the same value.
struct Columns {
    __m256i x0;  // left texel of each pair
    __m256i w;   // 16-bit weights (128 - fu, fu) per pixel, for madd against (left, right)
};

TD_AVX2 inline Columns columns(__m256i u, __m256i xMin, __m256i xMaxPair) {
    __m256i x0 = _mm256_srai_epi32(u, 16);
    __m256i fu = _mm256_and_si256(_mm256_srli_epi32(u, 9), _mm256_set1_epi32(127));
    fu = _mm256_andnot_si256(_mm256_cmpgt_epi32(xMin, x0), fu);
    fu = _mm256_blendv_epi8(fu, _mm256_set1_epi32(128), _mm256_cmpgt_epi32(x0, xMaxPair));
    x0 = _mm256_min_epi32(_mm256_max_epi32(x0, xMin), xMaxPair);
    __m256i w = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(128), fu), _mm256_slli_epi32(fu, 16));
    return {x0, w};
}

// [left.r right.r left.g right.g ...] from [left(4 x 16) right(4 x 16)] in each 128-bit lane.
TD_AVX2 inline __m256i interleavePair(__m256i lr) {
    const __m256i ctl = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,
                                         0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    return _mm256_shuffle_epi8(lr, ctl);
}

TD_AVX2 inline __m256i pickWeights(__m256i w, int a, int b) {
    return _mm256_permutevar8x32_epi32(w, _mm256_setr_epi32(a, a, a, a, b, b, b, b));
}

// Pixels a and b (one per 128-bit lane) from their column pairs: 32-bit sums before rounding.
TD_AVX2 inline __m256i columnPair(const uint16_t* col, const int* idx, __m256i w, int a, int b) {
    __m256i lr = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(col + 4 * idx[a]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + 4 * idx[b])), 1);
    return _mm256_madd_epi16(interleavePair(lr), pickWeights(w, a, b));
}

// Pixels a and b from their top and bottom texel pairs (16-bit): vertical, then horizontal.
TD_AVX2 inline __m256i gatheredPair(__m256i top, __m256i bottom, __m256i fv, __m256i w, int a, int b) {
    __m256i lr = lerp7(top, bottom, pickWeights(fv, a, b));
    return _mm256_madd_epi16(interleavePair(lr), pickWeights(w, a, b));
}

// Axis-aligned rows (dv == 0): the two source rows are blended once per texel into 16-bit
// columns, then each pixel blends its two columns.
constexpr int kMaxColumns = 2048;

TD_AVX2 bool bilinearRow(uint32_t* out, int n, const BilinearSpan& sp) {
    int64_t uFirst = sp.u, uLast = int64_t(sp.u) + int64_t(sp.du) * (n - 1);
    int xa = std::max(int(std::min(uFirst, uLast) >> 16), sp.xMin);
    int xb = std::min(int(std::max(uFirst, uLast) >> 16) + 1, sp.xMax);
    xa = std::min(xa, sp.xMax - 1);
    xb = std::max(xb, xa + 1);
    if (xb - xa + 1 > kMaxColumns) return false;
    int y0 = sp.v >> 16;
    int fv = (uint32_t(sp.v) >> 9) & 127;
    int y1 = std::clamp(y0 + 1, sp.yMin, sp.yMax);
    y0 = std::clamp(y0, sp.yMin, sp.yMax);
    const uint32_t* r0 = sp.pixels + size_t(y0) * sp.stride;
    const uint32_t* r1 = sp.pixels + size_t(y1) * sp.stride;
    alignas(32) uint16_t col[kMaxColumns * 4];
    const int count = xb - xa + 1;
    const __m256i wv = _mm256_set1_epi16(short(fv));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i t = ld(r0 + xa + i), b = ld(r1 + xa + i);
        __m256i lo = lerp7(lo16(t), lo16(b), wv), hi = lerp7(hi16(t), hi16(b), wv);
        _mm256_store_si256(reinterpret_cast<__m256i*>(col + 4 * i), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_store_si256(reinterpret_cast<__m256i*>(col + 4 * i + 16), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    for (; i < count; ++i) {
        uint32_t t = r0[xa + i], b = r1[xa + i];
        for (int c = 0; c < 4; ++c)
            col[4 * i + c] = uint16_t(((t >> (8 * c) & 0xFF) * (128 - fv) + (b >> (8 * c) & 0xFF) * fv + 64) >> 7);
    }
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i xMin = _mm256_set1_epi32(sp.xMin), xMaxPair = _mm256_set1_epi32(sp.xMax - 1);
    const __m256i base = _mm256_set1_epi32(xa);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i k64 = _mm256_set1_epi16(64);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    alignas(32) int idx[8];
    int p = 0;
    const __m256i lastPair = _mm256_set1_epi32(count - 2);
    for (; p < n; p += 8) {
        Columns c = columns(u, xMin, xMaxPair);
        // Lanes past the span's end may point beyond the columns; keep them inside.
        __m256i rel = _mm256_min_epi32(_mm256_max_epi32(_mm256_sub_epi32(c.x0, base), _mm256_setzero_si256()), lastPair);
        _mm256_store_si256(reinterpret_cast<__m256i*>(idx), rel);
        __m256i ab = _mm256_packs_epi32(columnPair(col, idx, c.w, 0, 1),
                                        columnPair(col, idx, c.w, 2, 3));  // [p0 p2 | p1 p3]
        __m256i cd = _mm256_packs_epi32(columnPair(col, idx, c.w, 4, 5),
                                        columnPair(col, idx, c.w, 6, 7));
        ab = _mm256_srli_epi16(_mm256_add_epi16(ab, k64), 7);
        cd = _mm256_srli_epi16(_mm256_add_epi16(cd, k64), 7);
        storeUpTo8(out + p, n - p, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order));
        u = _mm256_add_epi32(u, du8);
    }
    return true;
}

// Any transform: eight pixels per step, each pixel's texel pairs fetched by 64-bit gathers.
TD_AVX2 void bilinear(uint32_t* out, int n, const BilinearSpan& sp) {
    if (sp.xMax <= sp.xMin) {  // a one-texel-wide source has no pairs
        sc().bilinear(out, n, sp);
        return;
    }
    if (sp.dv == 0 && bilinearRow(out, n, sp)) return;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i xMin = _mm256_set1_epi32(sp.xMin), xMaxPair = _mm256_set1_epi32(sp.xMax - 1);
    const __m256i yMin = _mm256_set1_epi32(sp.yMin), yMax = _mm256_set1_epi32(sp.yMax);
    const __m256i stride = _mm256_set1_epi32(sp.stride), one = _mm256_set1_epi32(1);
    const __m256i k127 = _mm256_set1_epi32(127), k64 = _mm256_set1_epi16(64);
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const long long* base = reinterpret_cast<const long long*>(sp.pixels);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(sp.v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.dv)));
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    const __m256i dv8 = _mm256_set1_epi32(int32_t(uint32_t(sp.dv) * 8u));
    for (int i = 0; i < n; i += 8) {
        Columns c = columns(u, xMin, xMaxPair);
        __m256i y0 = _mm256_srai_epi32(v, 16);
        __m256i y1 = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(y0, one), yMin), yMax);
        y0 = _mm256_min_epi32(_mm256_max_epi32(y0, yMin), yMax);
        __m256i fv = _mm256_and_si256(_mm256_srli_epi32(v, 9), k127);
        fv = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
        __m256i top = _mm256_add_epi32(_mm256_mullo_epi32(y0, stride), c.x0);
        __m256i bot = _mm256_add_epi32(_mm256_mullo_epi32(y1, stride), c.x0);
        // Pixels 0-3 and 4-7: each qword holds a pixel's (left, right) texels.
        __m256i t03 = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(top), 4);
        __m256i t47 = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(top, 1), 4);
        __m256i b03 = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(bot), 4);
        __m256i b47 = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(bot, 1), 4);
        // lo16 of a gather holds pixels (k, k + 2), hi16 pixels (k + 1, k + 3).
        __m256i p01 = _mm256_packs_epi32(gatheredPair(lo16(t03), lo16(b03), fv, c.w, 0, 2),
                                         gatheredPair(hi16(t03), hi16(b03), fv, c.w, 1, 3));
        __m256i p45 = _mm256_packs_epi32(gatheredPair(lo16(t47), lo16(b47), fv, c.w, 4, 6),
                                         gatheredPair(hi16(t47), hi16(b47), fv, c.w, 5, 7));
        p01 = _mm256_srli_epi16(_mm256_add_epi16(p01, k64), 7);  // lanes [p0 p1 | p2 p3]
        p45 = _mm256_srli_epi16(_mm256_add_epi16(p45, k64), 7);  // lanes [p4 p5 | p6 p7]
        storeUpTo8(out + i, n - i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p45), order));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
}

const SpanKernels kAvx2 = {
    {srcOver, srcAlphaOver, addSrcAlpha, add, erase, copy, alphaErase},
    modulate,
    bilinear,
};

}  // namespace

const SpanKernels& avx2SpanKernels() { return kAvx2; }

}  // namespace eng
#endif
