// AVX2 span kernels: eight pixels per step. Compiled with a per-function target attribute and
// chosen at run time, so the build itself does not require AVX2. Same formulas as the scalar
// kernels, bit for bit.
#include "engine/render/SimdTarget.h"
#if defined(TD_SIMD_AVX2)
#include <immintrin.h>

#include <algorithm>

#include "engine/render/SpanKernels.h"

#define TD_AVX2 __attribute__((target("avx2")))

namespace eng {

namespace {

// The scalar kernels are not VEX-encoded: the upper halves of the vector registers are cleared
// before they run (the compiler leaves that out of tail calls), or every SSE instruction from
// there on, in any code, pays for the dirty state until the next AVX function returns.
TD_AVX2 inline const SpanKernels& sc() {
    _mm256_zeroupper();
    return scalarSpanKernels();
}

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

// Eight pixels of source-over; fully clear sources skip, fully opaque ones are copied.
TD_AVX2 inline void srcOver8(uint32_t* dst, const uint32_t* src) {
    // Each pixel's alpha copied into its four bytes, inverted: 255 - alpha.
    const __m256i alphaBytes = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                                3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i zero = _mm256_setzero_si256();
    __m256i s = ld(src);
    if (allZero(s)) return;
    __m256i ia = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphaBytes), _mm256_set1_epi32(-1));
    if (allZero(ia)) {
        st(dst, s);
        return;
    }
    __m256i d = ld(dst);
    __m256i rl = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(ia, zero)));
    __m256i rh = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(ia, zero)));
    st(dst, _mm256_adds_epu8(s, _mm256_packus_epi16(rl, rh)));
}

// Prefetching the source a few cache lines ahead helps large layers that come from memory.
TD_AVX2 inline void prefetchAhead(const uint32_t* src) {
    _mm_prefetch(reinterpret_cast<const char*>(src) + 512, _MM_HINT_T0);
}

// Runs an eight-pixel body over a span, prefetching, with the last n < 8 pixels padded with
// transparent black. Rows of 512 pixels and more (full-screen layers, whose pictures and target
// may come from memory) prefetch both two kilobytes ahead: the target's loads otherwise stall
// the blend, where a copy's stores would not, and a frame of several such layers, drawn row by
// row, waits on memory for each of them at the nearer distance. Shorter spans mostly meet
// their pictures and target in cache.
template <void (*Body)(uint32_t*, const uint32_t*)>
TD_AVX2 inline void prefetchedSpan(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    if (n >= 512) {
        for (; i + 8 <= n; i += 8) {
            _mm_prefetch(reinterpret_cast<const char*>(src + i) + 2048, _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(dst + i) + 2048, _MM_HINT_T0);
            Body(dst + i, src + i);
        }
    }
    for (; i + 8 <= n; i += 8) {
        prefetchAhead(src + i);
        Body(dst + i, src + i);
    }
    if (i < n) {
        // Lanes past the end load as 0 and are not stored.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        alignas(32) uint32_t s8[8], d8[8];
        st(s8, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes));
        st(d8, _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes));
        Body(d8, s8);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, ld(d8));
    }
}

TD_AVX2 void srcOver(uint32_t* dst, const uint32_t* src, int n) { prefetchedSpan<srcOver8>(dst, src, n); }

TD_AVX2 inline void srcAlphaOver8(uint32_t* dst, const uint32_t* src) {
    const __m256i k255 = _mm256_set1_epi16(255);
    __m256i s = ld(src);
    if (allZero(s)) return;
    if (allOpaque(s)) {
        st(dst, s);
        return;
    }
    __m256i d = ld(dst);
    __m256i sl = lo16(s), sh = hi16(s), al = alpha16(sl), ah = alpha16(sh);
    __m256i rl = _mm256_add_epi16(_mm256_mullo_epi16(sl, al),
                                  _mm256_mullo_epi16(lo16(d), _mm256_sub_epi16(k255, al)));
    __m256i rh = _mm256_add_epi16(_mm256_mullo_epi16(sh, ah),
                                  _mm256_mullo_epi16(hi16(d), _mm256_sub_epi16(k255, ah)));
    st(dst, _mm256_packus_epi16(div255(rl), div255(rh)));
}

TD_AVX2 void srcAlphaOver(uint32_t* dst, const uint32_t* src, int n) {
    prefetchedSpan<srcAlphaOver8>(dst, src, n);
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

// Stores eight pixels, or the first n of them at the end of a span.
TD_AVX2 inline void storeUpTo8(uint32_t* out, int n, __m256i v) {
    if (n >= 8) {
        st(out, v);
        return;
    }
    __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes), v);
}

// Eight pixels from their four texels and (texel, right neighbour) weight words (pixels 0 1 | 4 5 in lo, 2 3 | 6 7
// in hi), rounded: (sum + 32) >> 6.
TD_AVX2 inline __m256i weighRows(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i topLo, __m256i bottomLo,
                                 __m256i topHi, __m256i bottomHi) {
    const __m256i k32 = _mm256_set1_epi16(32);
    __m256i lo = _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(tl, tr), topLo),
                                  _mm256_maddubs_epi16(_mm256_unpacklo_epi8(bl, br), bottomLo));
    __m256i hi = _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(tl, tr), topHi),
                                  _mm256_maddubs_epi16(_mm256_unpackhi_epi8(bl, br), bottomHi));
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, k32), 6);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, k32), 6);
    return _mm256_packus_epi16(lo, hi);
}

// A span that steps exactly one texel per pixel along its row (a quad at scale 1, not turned, at
// a fractional position): every pixel has the same weights and its texels are the next ones in
// the row, so they are loaded eight at a time instead of gathered. The pixels whose texel pair
// would leave [xMin, xMax] go through the scalar kernel, which clamps; the values are the same.
TD_AVX2 void bilinearUnitStep(uint32_t* out, int n, const BilinearSpan& sp) {
    const int x0 = sp.u >> 16;
    const BilinearWeights w = bilinearWeights((uint32_t(sp.u) >> 10) & 63, (uint32_t(sp.v) >> 10) & 63);
    const int y = sp.v >> 16;
    const int y0 = std::clamp(y, sp.yMin, sp.yMax), y1 = std::clamp(y + 1, sp.yMin, sp.yMax);
    // Pixels i whose pair (x0 + i, x0 + i + 1) lies inside [xMin, xMax]: first <= i < last.
    const int first = int(std::clamp<long long>((long long)sp.xMin - x0, 0, n));
    const int last = int(std::clamp<long long>((long long)sp.xMax - x0, first, n));
    if (first > 0) sc().bilinear(out, first, sp);
    const uint32_t* r0 = sp.pixels + size_t(y0) * sp.stride + x0;
    const uint32_t* r1 = sp.pixels + size_t(y1) * sp.stride + x0;
    // Byte pairs (texel, right neighbour) per channel times (w00, w01) above, (w10, w11) below.
    const __m256i wTop = _mm256_set1_epi16(short(w.w00 | (w.w01 << 8)));
    const __m256i wBottom = _mm256_set1_epi16(short(w.w10 | (w.w11 << 8)));
    int i = first;
    for (; i + 8 <= last; i += 8) {
        __m256i tl = ld(r0 + i), tr = ld(r0 + i + 1), bl = ld(r1 + i), br = ld(r1 + i + 1);
        // unpacklo holds pixels 0, 1 | 4, 5 and unpackhi 2, 3 | 6, 7; packus puts them back in order.
        st(out + i, weighRows(tl, tr, bl, br, wTop, wBottom, wTop, wBottom));
    }
    if (i < n) {
        BilinearSpan rest = sp;
        rest.u = int32_t(uint32_t(sp.u) + uint32_t(i) * 65536u);
        sc().bilinear(out + i, n - i, rest);
    }
}

// Eight pixels whose texel pairs lie on the same two rows within nine texels of each other (a
// quad turned a little, or at a scale of 1 or more): the nine texels of each row are loaded at
// once and each pixel's pair picked from them. `x0` holds the left texel of each pixel's pair,
// y0 its upper row and w its weight bytes, as the general path has them.
// False (nothing stored) when the pixels do not fit such a window.
TD_AVX2 inline bool windowed(uint32_t* out, int n, const BilinearSpan& sp, __m256i x0, __m256i y0, __m256i w) {
    const __m256i first = _mm256_permutevar8x32_epi32(x0, _mm256_setzero_si256());
    const __m256i d = _mm256_sub_epi32(x0, first);
    // Every offset in 0..7, the row the same for all eight, and the window inside [xMin, xMax].
    const int x = _mm256_cvtsi256_si32(first);
    if (x + 8 > sp.xMax || !allZero(_mm256_andnot_si256(_mm256_set1_epi32(7), d))) return false;
    const __m256i sameRow = _mm256_cmpeq_epi32(y0, _mm256_permutevar8x32_epi32(y0, _mm256_setzero_si256()));
    if (_mm256_movemask_epi8(sameRow) != -1) return false;
    const uint32_t* r0 = sp.pixels + size_t(_mm256_cvtsi256_si32(y0)) * sp.stride + x;
    const uint32_t* r1 = r0 + sp.stride;
    const __m256i tl = _mm256_permutevar8x32_epi32(ld(r0), d), tr = _mm256_permutevar8x32_epi32(ld(r0 + 1), d);
    const __m256i bl = _mm256_permutevar8x32_epi32(ld(r1), d), br = _mm256_permutevar8x32_epi32(ld(r1 + 1), d);
    // unpacklo holds pixels 0, 1 | 4, 5 and unpackhi 2, 3 | 6, 7, each as byte pairs per channel;
    // each pixel's (w00, w01) and (w10, w11) repeated over its four channels.
    const __m256i top = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,
                                         0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i bottom = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7,
                                            2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
    const __m256i wLo = _mm256_permutevar8x32_epi32(w, _mm256_setr_epi32(0, 1, 0, 1, 4, 5, 4, 5));
    const __m256i wHi = _mm256_permutevar8x32_epi32(w, _mm256_setr_epi32(2, 3, 2, 3, 6, 7, 6, 7));
    storeUpTo8(out, n, weighRows(tl, tr, bl, br, _mm256_shuffle_epi8(wLo, top), _mm256_shuffle_epi8(wLo, bottom),
                                 _mm256_shuffle_epi8(wHi, top), _mm256_shuffle_epi8(wHi, bottom)));
    return true;
}

// The texels at offsets d of the 16 from p (Wide: the first or second eight, as `high` says) or
// of the 8 from p.
template <bool Wide>
TD_AVX2 inline __m256i pick(const uint32_t* p, __m256i d, __m256i high) {
    if constexpr (!Wide) return _mm256_permutevar8x32_epi32(ld(p), d);
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(ld(p), d), _mm256_permutevar8x32_epi32(ld(p + 8), d), high);
}

// maddubs words (w00 | w01 << 8) above and (w10 | w11 << 8) below from 16-bit words of u, for
// row fraction fv (top0 = 64 - fv): w00 = 64 - fv - w01 and w10 = fv - w11.
TD_AVX2 inline void rowWeights(__m256i uw, __m256i fv16, __m256i top0, __m256i& top, __m256i& bottom) {
    const __m256i k255 = _mm256_set1_epi16(255);
    const __m256i fu = _mm256_srli_epi16(uw, 10);
    const __m256i w11 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(fu, fv16), _mm256_set1_epi16(32)), 6);
    top = _mm256_add_epi16(top0, _mm256_mullo_epi16(_mm256_sub_epi16(fu, w11), k255));
    bottom = _mm256_add_epi16(fv16, _mm256_mullo_epi16(w11, k255));
}

// The low words of 32-bit lanes [0..3 | 4..7] for pixels 0 1 | 4 5 (lo) and 2 3 | 6 7 (hi), four
// times each: the order unpacklo and unpackhi leave the texels of eight pixels in.
TD_AVX2 inline __m256i wordsLo(__m256i v) {
    return _mm256_shuffle_epi8(v, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,
                                                   0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5));
}
TD_AVX2 inline __m256i wordsHi(__m256i v) {
    return _mm256_shuffle_epi8(v, _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,
                                                   8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13));
}

// The pairs of a span stepping forwards by at most two texels a pixel and down or up by less
// than a seventh of a texel (scaled, turned a little or not at all), eight pixels at a time: a
// group's pairs lie within the 17 texels from its first left texel x, and on at most three rows,
// since its pixels' upper rows differ by one at most. Each row is loaded as two 16-texel windows,
// at x (left texels) and x + 1 (right texels), and each pixel's texel is picked from them with
// permd; where the group spans two upper rows, each pixel's rows are then chosen per lane. The
// weights come out directly as the words maddubs takes, repeated over a pixel's four channels,
// from the low 16 bits of u and v (all the fractions need), which step in 16-bit lanes of their
// own. Every pair must lie inside [xMin, xMax] x [yMin, yMax]; groups run while their windows do
// too (x + 16 <= xMax), and the number of pixels written (a multiple of 8) is returned.
template <bool Turned, bool Wide>
TD_AVX2 int bilinearRowWindows(uint32_t* out, int n, const BilinearSpan& sp) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i k64 = _mm256_set1_epi16(64), seven = _mm256_set1_epi32(7);
    const int fv = (uint32_t(sp.v) >> 10) & 63;
    const __m256i fvSpan = _mm256_set1_epi16(short(fv)), top0Span = _mm256_set1_epi16(short(64 - fv));
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(sp.v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.dv)));
    __m256i uLo = wordsLo(u), uHi = wordsHi(u), vLo = wordsLo(v), vHi = wordsHi(v);
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    const __m256i dv8 = _mm256_set1_epi32(int32_t(uint32_t(sp.dv) * 8u));
    const __m256i du8w = _mm256_set1_epi16(short(uint32_t(sp.du) * 8u));
    const __m256i dv8w = _mm256_set1_epi16(short(uint32_t(sp.dv) * 8u));
    const size_t stride = size_t(sp.stride);
    uint32_t uFirst = uint32_t(sp.u), vFirst = uint32_t(sp.v);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const int x = int32_t(uFirst) >> 16;
        if (x + (Wide ? 16 : 8) > sp.xMax) break;
        const int y0 = int32_t(vFirst) >> 16, y7 = int32_t(vFirst + uint32_t(sp.dv) * 7u) >> 16;
        const int y = std::min(y0, y7);
        const __m256i d = _mm256_sub_epi32(_mm256_srai_epi32(u, 16), _mm256_set1_epi32(x));
        const __m256i high = _mm256_cmpgt_epi32(d, seven);
        const uint32_t* r0 = sp.pixels + size_t(y) * stride + x;
        const uint32_t* r1 = r0 + stride;
        __m256i tl = pick<Wide>(r0, d, high), tr = pick<Wide>(r0 + 1, d, high);
        __m256i bl = pick<Wide>(r1, d, high), br = pick<Wide>(r1 + 1, d, high);
        __m256i topLo, bottomLo, topHi, bottomHi;
        if constexpr (Turned) {
            if (y0 != y7) {
                // Lanes whose upper row is y + 1 read rows y + 1 and y + 2.
                const __m256i lower = _mm256_cmpgt_epi32(_mm256_srai_epi32(v, 16), _mm256_set1_epi32(y));
                const uint32_t* r2 = r1 + stride;
                tl = _mm256_blendv_epi8(tl, bl, lower), tr = _mm256_blendv_epi8(tr, br, lower);
                bl = _mm256_blendv_epi8(bl, pick<Wide>(r2, d, high), lower);
                br = _mm256_blendv_epi8(br, pick<Wide>(r2 + 1, d, high), lower);
            }
            const __m256i fvLo = _mm256_srli_epi16(vLo, 10), fvHi = _mm256_srli_epi16(vHi, 10);
            rowWeights(uLo, fvLo, _mm256_sub_epi16(k64, fvLo), topLo, bottomLo);
            rowWeights(uHi, fvHi, _mm256_sub_epi16(k64, fvHi), topHi, bottomHi);
        } else {
            rowWeights(uLo, fvSpan, top0Span, topLo, bottomLo);
            rowWeights(uHi, fvSpan, top0Span, topHi, bottomHi);
        }
        st(out + i, weighRows(tl, tr, bl, br, topLo, bottomLo, topHi, bottomHi));
        uFirst += uint32_t(sp.du) * 8u;
        u = _mm256_add_epi32(u, du8);
        uLo = _mm256_add_epi16(uLo, du8w), uHi = _mm256_add_epi16(uHi, du8w);
        if constexpr (Turned) {
            vFirst += uint32_t(sp.dv) * 8u;
            v = _mm256_add_epi32(v, dv8);
            vLo = _mm256_add_epi16(vLo, dv8w), vHi = _mm256_add_epi16(vHi, dv8w);
        }
    }
    return i;
}

// Texel d (0..15) of the sixteen in a and b: of b where `high`.
TD_AVX2 inline __m256i pickFrom(__m256i a, __m256i b, __m256i d, __m256i high) {
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(a, d), _mm256_permutevar8x32_epi32(b, d), high);
}

// A whole span that is not turned (dv == 0) stepping forwards by at most two texels a pixel,
// clamped as the scalar kernel clamps it, over a box at least 16 texels wide: each group of
// eight pixels reads its texels, clamped to [xMin, xMax], from one 16-texel window of each row
// that lies inside the box, so the edges need no other path. The rows are clamped once.
TD_AVX2 void bilinearRowClamped(uint32_t* out, int n, const BilinearSpan& sp) {
    const int y = sp.v >> 16;
    const uint32_t* r0 = sp.pixels + size_t(std::clamp(y, sp.yMin, sp.yMax)) * sp.stride;
    const uint32_t* r1 = sp.pixels + size_t(std::clamp(y + 1, sp.yMin, sp.yMax)) * sp.stride;
    const int fv = (uint32_t(sp.v) >> 10) & 63;
    const __m256i fv16 = _mm256_set1_epi16(short(fv)), top0 = _mm256_set1_epi16(short(64 - fv));
    const __m256i one = _mm256_set1_epi32(1), seven = _mm256_set1_epi32(7);
    const __m256i xMin = _mm256_set1_epi32(sp.xMin), xMax = _mm256_set1_epi32(sp.xMax);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u),
                                 _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(sp.du)));
    __m256i uLo = wordsLo(u), uHi = wordsHi(u);
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    const __m256i du8w = _mm256_set1_epi16(short(uint32_t(sp.du) * 8u));
    uint32_t uFirst = uint32_t(sp.u);
    for (int i = 0; i < n; i += 8) {
        // The window starts at the group's first clamped left texel, or ends at xMax. Its texels
        // span at most 16 from there (two texels a pixel), and clamping only pulls them closer.
        const int x = std::min(std::max(int32_t(uFirst) >> 16, sp.xMin), sp.xMax - 15);
        const __m256i x0 = _mm256_srai_epi32(u, 16), at = _mm256_set1_epi32(x);
        const __m256i left = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(x0, xMin), xMax), at);
        const __m256i right = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x0, one), xMin), xMax), at);
        const __m256i leftHigh = _mm256_cmpgt_epi32(left, seven), rightHigh = _mm256_cmpgt_epi32(right, seven);
        const __m256i a0 = ld(r0 + x), b0 = ld(r0 + x + 8), a1 = ld(r1 + x), b1 = ld(r1 + x + 8);
        const __m256i tl = pickFrom(a0, b0, left, leftHigh), tr = pickFrom(a0, b0, right, rightHigh);
        const __m256i bl = pickFrom(a1, b1, left, leftHigh), br = pickFrom(a1, b1, right, rightHigh);
        __m256i topLo, bottomLo, topHi, bottomHi;
        rowWeights(uLo, fv16, top0, topLo, bottomLo);
        rowWeights(uHi, fv16, top0, topHi, bottomHi);
        storeUpTo8(out + i, n - i, weighRows(tl, tr, bl, br, topLo, bottomLo, topHi, bottomHi));
        uFirst += uint32_t(sp.du) * 8u;
        u = _mm256_add_epi32(u, du8);
        uLo = _mm256_add_epi16(uLo, du8w), uHi = _mm256_add_epi16(uHi, du8w);
    }
}

// Two 64-bit texel pairs, at element offsets a and b of `base`, in one 128-bit register.
TD_AVX2 inline __m128i pairOf2(const uint32_t* base, int a, int b) {
    const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + a));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(base + b)));
}

// Four texel pairs [p0 p1 | p2 p3] from their element offsets.
TD_AVX2 inline __m256i pairsOf4(const uint32_t* base, const int* at) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(pairOf2(base, at[0], at[1])), pairOf2(base, at[2], at[3]), 1);
}

// Eight pixels per step. Each pixel's texel pairs (x0, x0 + 1) on rows y0 and y0 + 1 are loaded
// as two 64-bit words, so both pairs must lie inside [xMin, xMax] x [yMin, yMax]. `Clamped` runs
// may step outside: where the clamped formula would repeat an edge texel or row, the pair moves
// inside and the weight goes wholly to that texel or row, which gives the same value. Other runs
// are known to stay inside, all eight lanes of every step. `Windowed` runs first try the nine-texel window.
template <bool Clamped, bool Windowed>
TD_AVX2 void bilinearRun(uint32_t* out, int n, const BilinearSpan& sp) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i xMin = _mm256_set1_epi32(sp.xMin), xMaxPair = _mm256_set1_epi32(sp.xMax - 1);
    const __m256i yMin = _mm256_set1_epi32(sp.yMin), yMaxPair = _mm256_set1_epi32(sp.yMax - 1);
    const __m256i stride = _mm256_set1_epi32(sp.stride);
    const __m256i k63 = _mm256_set1_epi32(63), k64 = _mm256_set1_epi32(64);
    const __m256i k32w = _mm256_set1_epi16(32);
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    // A texel pair (left rgba, right rgba) as byte pairs per channel; a pixel's weight bytes
    // (w00, w01, w10, w11), doubled in its 64 bits, as (w00, w01) or (w10, w11) per channel.
    const __m256i pairBytes = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                               0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i wTop = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9,
                                          0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i wBottom = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11,
                                             2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11);
    const uint32_t* base = sp.pixels;
    const uint32_t* below = base + sp.stride;
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(sp.v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.dv)));
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    const __m256i dv8 = _mm256_set1_epi32(int32_t(uint32_t(sp.dv) * 8u));
    alignas(32) int top[8];
    for (int i = 0; i < n; i += 8, u = _mm256_add_epi32(u, du8), v = _mm256_add_epi32(v, dv8)) {
        __m256i x0 = _mm256_srai_epi32(u, 16), y0 = _mm256_srai_epi32(v, 16);
        __m256i fu = _mm256_and_si256(_mm256_srli_epi32(u, 10), k63);
        __m256i fv = _mm256_and_si256(_mm256_srli_epi32(v, 10), k63);
        if constexpr (Clamped) {
            fu = _mm256_andnot_si256(_mm256_cmpgt_epi32(xMin, x0), fu);
            fu = _mm256_blendv_epi8(fu, k64, _mm256_cmpgt_epi32(x0, xMaxPair));
            x0 = _mm256_min_epi32(_mm256_max_epi32(x0, xMin), xMaxPair);
            fv = _mm256_andnot_si256(_mm256_cmpgt_epi32(yMin, y0), fv);
            fv = _mm256_blendv_epi8(fv, k64, _mm256_cmpgt_epi32(y0, yMaxPair));
            y0 = _mm256_min_epi32(_mm256_max_epi32(y0, yMin), yMaxPair);
        }
        // Weight bytes (w00, w01, w10, w11) of each pixel.
        __m256i w11 = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(fu, fv), _mm256_set1_epi32(32)), 6);
        __m256i w01 = _mm256_sub_epi32(fu, w11), w10 = _mm256_sub_epi32(fv, w11);
        __m256i w00 = _mm256_add_epi32(_mm256_sub_epi32(k64, _mm256_add_epi32(fu, fv)), w11);
        __m256i w = _mm256_or_si256(_mm256_or_si256(w00, _mm256_slli_epi32(w01, 8)),
                                    _mm256_or_si256(_mm256_slli_epi32(w10, 16), _mm256_slli_epi32(w11, 24)));
        if constexpr (Windowed) {
            if (windowed(out + i, n - i, sp, x0, y0, w)) continue;
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(top), _mm256_add_epi32(_mm256_mullo_epi32(y0, stride), x0));
        // Read back from memory as each movq needs it: left to itself the compiler takes the
        // offsets out of the vector with vpextrd, which is slower here.
        asm("" : "+m"(top));
        // Pixels [0 1 | 2 3] and [4 5 | 6 7], each pair's two texels side by side per channel,
        // times (w00, w01) above and (w10, w11) below.
        const __m256i w03 = _mm256_permutevar8x32_epi32(w, _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
        const __m256i w47 = _mm256_permutevar8x32_epi32(w, _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7));
        const __m256i p03 = _mm256_add_epi16(
            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairsOf4(base, top), pairBytes), _mm256_shuffle_epi8(w03, wTop)),
            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairsOf4(below, top), pairBytes), _mm256_shuffle_epi8(w03, wBottom)));
        const __m256i p47 = _mm256_add_epi16(
            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairsOf4(base, top + 4), pairBytes), _mm256_shuffle_epi8(w47, wTop)),
            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairsOf4(below, top + 4), pairBytes), _mm256_shuffle_epi8(w47, wBottom)));
        const __m256i p01 = _mm256_srli_epi16(_mm256_add_epi16(p03, k32w), 6);  // [p0 p1 | p2 p3]
        const __m256i p45 = _mm256_srli_epi16(_mm256_add_epi16(p47, k32w), 6);  // [p4 p5 | p6 p7]
        storeUpTo8(out + i, n - i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p45), order));
    }
}

TD_AVX2 void bilinear(uint32_t* out, int n, const BilinearSpan& sp) {
    if (sp.du == 65536 && sp.dv == 0) {
        bilinearUnitStep(out, n, sp);
        return;
    }
    if (sp.xMax <= sp.xMin || sp.yMax <= sp.yMin) {  // a one-texel-wide or -tall source has no pairs
        sc().bilinear(out, n, sp);
        return;
    }
    // The window pays where eight pixels mostly share their rows and span at most eight texels.
    const long long dvSize = std::llabs((long long)sp.dv);  // also for INT32_MIN
    const bool window = sp.du > 0 && sp.du <= 65536 && dvSize < 4096;
    const bool rowClamped = sp.dv == 0 && sp.du > 0 && sp.du <= 2 * 65536 && sp.xMax - sp.xMin >= 15;
    // Groups of eight within 17 texels of a row (9 when turned: picking from three rows of
    // 16-texel windows costs more than the general path) whose upper rows differ by one at most.
    const bool rowWindows = sp.du > 0 && sp.du <= (sp.dv == 0 ? 2 * 65536 : 65536) && 7 * dvSize < 65536;
    auto run = [&](bool clamped, int from, const int to) {
        if (from >= to) return;
        BilinearSpan part = sp;
        part.u = int32_t(uint32_t(sp.u) + uint32_t(from) * uint32_t(sp.du));
        part.v = int32_t(uint32_t(sp.v) + uint32_t(from) * uint32_t(sp.dv));
        // Unturned, the edges and the groups whose windows would leave the box are sampled
        // from windows inside it, clamped per texel.
        if (clamped && rowClamped) {
            bilinearRowClamped(out + from, to - from, part);
            return;
        }
        if (!clamped && rowWindows) {
            const bool wide = sp.du > 65536;
            const int done = sp.dv == 0 ? (wide ? bilinearRowWindows<false, true>(out + from, to - from, part)
                                                : bilinearRowWindows<false, false>(out + from, to - from, part))
                                        : bilinearRowWindows<true, false>(out + from, to - from, part);
            if (done == to - from) return;
            from += done;
            part.u = int32_t(uint32_t(sp.u) + uint32_t(from) * uint32_t(sp.du));
            part.v = int32_t(uint32_t(sp.v) + uint32_t(from) * uint32_t(sp.dv));
            if (rowClamped) {
                bilinearRowClamped(out + from, to - from, part);
                return;
            }
        }
        if (clamped && window) bilinearRun<true, true>(out + from, to - from, part);
        else if (clamped) bilinearRun<true, false>(out + from, to - from, part);
        else if (window) bilinearRun<false, true>(out + from, to - from, part);
        else bilinearRun<false, false>(out + from, to - from, part);
    };
    // Where every pair lies inside, no clamping is needed.
    int xf, xl, yf, yl;
    stepsWithin(sp.u, sp.du, (long long)sp.xMin << 16, ((long long)sp.xMax << 16) - 1, n, xf, xl);
    stepsWithin(sp.v, sp.dv, (long long)sp.yMin << 16, ((long long)sp.yMax << 16) - 1, n, yf, yl);
    // Whole groups of eight only: the lanes of a last short group would step outside.
    const int first = std::max(xf, yf), last = first + std::max(0, std::min(xl, yl) - first) / 8 * 8;
    if (last == first) {
        run(true, 0, n);
        return;
    }
    run(true, 0, first);
    run(false, first, last);
    run(true, last, n);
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
