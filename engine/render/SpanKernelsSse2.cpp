// SSE2 span kernels: four pixels per step, widened to 16 bits per channel. Each computes exactly
// the scalar formula (div255 as a multiply-high by 257), so results match bit for bit.
#include "engine/render/Sse2Intrinsics.h"
#if defined(TD_SIMD_SSE2)

#include "engine/render/SpanKernels.h"

namespace eng {

namespace {

// Blends spans of 32-bit pixels into a target, tints them by one colour, or samples them from a
// picture. The combine kernels and modulate pass the zero to three pixels left after the last full
// block to the matching scalar kernel; bilinear handles its whole span itself. Nothing is kept
// between calls, and the rest of the program reaches the kernels through one constant table.
const SpanKernels& sc() { return scalarSpanKernels(); }

// Rounds to nearest: 127 gives 255 * 257 >> 16 = 0, and 128 gives 256 * 257 >> 16 = 1. The largest
// product, 255 * 255 = 65025, still fits in 16 unsigned bits after the 128 is added; inputs above
// 65407 would wrap.
inline __m128i div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's alpha copied into its four 16-bit channels.
inline __m128i alpha16(__m128i p16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF);
}
inline __m128i lo16(__m128i p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
inline __m128i hi16(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }
// Tests colour as well as alpha, since a source with alpha 0 but some colour still adds light in
// srcOver.
inline bool allZero(__m128i p) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(p, _mm_setzero_si128())) == 0xFFFF;
}
// Filling the colour bits with ones leaves a lane all ones only when its alpha is 255.
inline bool allOpaque(__m128i p) {
    __m128i a = _mm_or_si128(p, _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(-1))) == 0xFFFF;
}
inline bool alphaAllZero(__m128i p) {
    __m128i a = _mm_and_si128(p, _mm_set1_epi32(int(0xFF000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF;
}
// Unaligned loads and stores, so a span may start at any pixel.
inline __m128i ld(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void st(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// d * (255 - alpha(s)) / 255 for four pixels.
inline __m128i scaleByInverseAlpha(__m128i d, __m128i s) {
    const __m128i k255 = _mm_set1_epi16(255);
    __m128i ial = _mm_sub_epi16(k255, alpha16(lo16(s)));
    __m128i iah = _mm_sub_epi16(k255, alpha16(hi16(s)));
    __m128i rl = div255(_mm_mullo_epi16(lo16(d), ial));
    __m128i rh = div255(_mm_mullo_epi16(hi16(d), iah));
    return _mm_packus_epi16(rl, rh);
}

// Source colour is taken as already multiplied by alpha. Source 100 with alpha 128 over 200 gives
// 100 + 200 * 127 / 255 = 200; the byte add saturates if a sum passes 255.
void srcOver(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        if (allZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, s); continue; }
        st(dst + i, _mm_adds_epu8(s, scaleByInverseAlpha(ld(dst + i), s)));
    }
    sc().combine[int(BlendKind::SrcOver)](dst + i, src + i, n - i);
}

void srcAlphaOver(uint32_t* dst, const uint32_t* src, int n) {
    const __m128i k255 = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        if (allZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, s); continue; }
        __m128i d = ld(dst + i);
        __m128i sl = lo16(s), sh = hi16(s), al = alpha16(sl), ah = alpha16(sh);
        // Both products are summed before the one division, so rounding happens once. The weights
        // add up to 255, which keeps the sum within 65025: 200 at alpha 128 over 100 is 25600 +
        // 12700 = 38300, giving 150.
        __m128i rl = _mm_add_epi16(_mm_mullo_epi16(sl, al),
                                   _mm_mullo_epi16(lo16(d), _mm_sub_epi16(k255, al)));
        __m128i rh = _mm_add_epi16(_mm_mullo_epi16(sh, ah),
                                   _mm_mullo_epi16(hi16(d), _mm_sub_epi16(k255, ah)));
        st(dst + i, _mm_packus_epi16(div255(rl), div255(rh)));
    }
    sc().combine[int(BlendKind::SrcAlphaOver)](dst + i, src + i, n - i);
}

void addSrcAlpha(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        if (allZero(s)) continue;
        __m128i sl = lo16(s), sh = hi16(s);
        // Alpha is multiplied by itself too, so a source alpha of 128 adds only 64 to the target's
        // alpha.
        __m128i t = _mm_packus_epi16(div255(_mm_mullo_epi16(sl, alpha16(sl))),
                                     div255(_mm_mullo_epi16(sh, alpha16(sh))));
        st(dst + i, _mm_adds_epu8(ld(dst + i), t));
    }
    sc().combine[int(BlendKind::AddSrcAlpha)](dst + i, src + i, n - i);
}

void add(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) st(dst + i, _mm_adds_epu8(ld(dst + i), ld(src + i)));
    sc().combine[int(BlendKind::Add)](dst + i, src + i, n - i);
}

void erase(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        // Source colour plays no part here, so alpha alone decides the skip.
        if (alphaAllZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, _mm_setzero_si128()); continue; }
        st(dst + i, scaleByInverseAlpha(ld(dst + i), s));
    }
    sc().combine[int(BlendKind::Erase)](dst + i, src + i, n - i);
}

void copy(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) st(dst + i, ld(src + i));
    sc().combine[int(BlendKind::Copy)](dst + i, src + i, n - i);
}

// Only alpha changes: each pixel's alpha is worked on in the low 16 bits of its 32-bit lane.
void alphaErase(uint32_t* dst, const uint32_t* src, int n) {
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), k255 = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        if (alphaAllZero(s)) continue;
        __m128i d = ld(dst + i);
        if (allOpaque(s)) { st(dst + i, _mm_and_si128(d, rgb)); continue; }
        __m128i ia = _mm_sub_epi32(k255, _mm_srli_epi32(s, 24));
        // The upper half of each lane stays 0 through div255, as 128 * 257 >> 16 is 0, so the
        // shift back up puts a clean alpha byte in place.
        __m128i a = div255(_mm_mullo_epi16(_mm_srli_epi32(d, 24), ia));
        st(dst + i, _mm_or_si128(_mm_and_si128(d, rgb), _mm_slli_epi32(a, 24)));
    }
    sc().combine[int(BlendKind::AlphaErase)](dst + i, src + i, n - i);
}

void modulate(uint32_t* out, const uint32_t* src, int n, uint32_t m) {
    // Holds the four channels of m twice, once for each of the two pixels in a widened half.
    const __m128i m16 = lo16(_mm_set1_epi32(int(m)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = ld(src + i);
        st(out + i, _mm_packus_epi16(div255(_mm_mullo_epi16(lo16(s), m16)),
                                     div255(_mm_mullo_epi16(hi16(s), m16))));
    }
    sc().modulate(out + i, src + i, n - i, m);
}

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// One pixel per step: [tl tr] and [bl br] in 16-bit lanes, each texel times its weight.
void bilinear(uint32_t* out, int n, const BilinearSpan& sp) {
    const __m128i k32 = _mm_set1_epi16(32);
    int32_t u = sp.u, v = sp.v;
    // Positions are 16.16 fixed point, stepped as unsigned so that overflow wraps instead of being
    // undefined.
    for (int i = 0; i < n; ++i, u = int32_t(uint32_t(u) + uint32_t(sp.du)), v = int32_t(uint32_t(v) + uint32_t(sp.dv))) {
        int x0 = u >> 16, y0 = v >> 16;
        // The top six fraction bits pick the weights: u = 0x18000 is texel 1 with fraction 32 of
        // 64.
        BilinearWeights w = bilinearWeights((uint32_t(u) >> 10) & 63, (uint32_t(v) >> 10) & 63);
        // The right and lower neighbours must be taken before x0 and y0 are clamped. With xMin 0
        // and x0 = -1, both columns become 0; clamping first would blend in column 1.
        int x1 = clampi(x0 + 1, sp.xMin, sp.xMax), y1 = clampi(y0 + 1, sp.yMin, sp.yMax);
        x0 = clampi(x0, sp.xMin, sp.xMax);
        y0 = clampi(y0, sp.yMin, sp.yMax);
        const uint32_t* r0 = sp.pixels + size_t(y0) * sp.stride;
        const uint32_t* r1 = sp.pixels + size_t(y1) * sp.stride;
        __m128i top = lo16(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r0[x0])),
                                              _mm_cvtsi32_si128(int(r0[x1]))));
        __m128i bot = lo16(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r1[x0])),
                                              _mm_cvtsi32_si128(int(r1[x1]))));
        short a = short(w.w00), b = short(w.w01), c = short(w.w10), d = short(w.w11);
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, _mm_setr_epi16(a, a, a, a, b, b, b, b)),
                                    _mm_mullo_epi16(bot, _mm_setr_epi16(c, c, c, c, d, d, d, d)));
        // Moving the right-hand texels down by 8 bytes adds all four in the low lanes; the high
        // lanes are ignored. Adding 32 and shifting by 6 divides by 64 to nearest, so a sum of
        // 6400 gives 100.
        sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), k32), 6);
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    }
}

// Combine entries are looked up by int(BlendKind), so their order must follow that enum.
const SpanKernels kSse2 = {
    {srcOver, srcAlphaOver, addSrcAlpha, add, erase, copy, alphaErase},
    modulate,
    bilinear,
};

}  // namespace

const SpanKernels& sse2SpanKernels() { return kSse2; }

}  // namespace eng
#endif
