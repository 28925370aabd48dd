// AVX2 span kernels: eight pixels per step. Compiled with a per-function target attribute and
// chosen at run time, so the build itself does not require AVX2. Same formulas as the scalar
// kernels, bit for bit.
#if defined(__SSE2__)
#include <immintrin.h>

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

TD_AVX2 inline __m256i scaleByInverseAlpha(__m256i d, __m256i s) {
    const __m256i k255 = _mm256_set1_epi16(255);
    __m256i ial = _mm256_sub_epi16(k255, alpha16(lo16(s)));
    __m256i iah = _mm256_sub_epi16(k255, alpha16(hi16(s)));
    __m256i rl = div255(_mm256_mullo_epi16(lo16(d), ial));
    __m256i rh = div255(_mm256_mullo_epi16(hi16(d), iah));
    return _mm256_packus_epi16(rl, rh);
}

TD_AVX2 void srcOver(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (allZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, s); continue; }
        st(dst + i, _mm256_adds_epu8(s, scaleByInverseAlpha(ld(dst + i), s)));
    }
    sc().combine[int(BlendKind::SrcOver)](dst + i, src + i, n - i);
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
    sc().combine[int(BlendKind::SrcAlphaOver)](dst + i, src + i, n - i);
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
    sc().combine[int(BlendKind::AddSrcAlpha)](dst + i, src + i, n - i);
}

TD_AVX2 void add(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) st(dst + i, _mm256_adds_epu8(ld(dst + i), ld(src + i)));
    sc().combine[int(BlendKind::Add)](dst + i, src + i, n - i);
}

TD_AVX2 void erase(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (alphaAllZero(s)) continue;
        if (allOpaque(s)) { st(dst + i, _mm256_setzero_si256()); continue; }
        st(dst + i, scaleByInverseAlpha(ld(dst + i), s));
    }
    sc().combine[int(BlendKind::Erase)](dst + i, src + i, n - i);
}

TD_AVX2 void copy(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) st(dst + i, ld(src + i));
    sc().combine[int(BlendKind::Copy)](dst + i, src + i, n - i);
}

TD_AVX2 void alphaErase(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i amask = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = ld(src + i);
        if (alphaAllZero(s)) continue;
        __m256i d = ld(dst + i);
        __m256i e = scaleByInverseAlpha(d, s);
        st(dst + i, _mm256_blendv_epi8(d, e, amask));
    }
    sc().combine[int(BlendKind::AlphaErase)](dst + i, src + i, n - i);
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

// Eight pixels per step: texel indices computed in vector lanes, the four corners gathered.
TD_AVX2 void bilinear(uint32_t* out, int n, const BilinearSpan& sp) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i xMin = _mm256_set1_epi32(sp.xMin), xMax = _mm256_set1_epi32(sp.xMax);
    const __m256i yMin = _mm256_set1_epi32(sp.yMin), yMax = _mm256_set1_epi32(sp.yMax);
    const __m256i stride = _mm256_set1_epi32(sp.stride), one = _mm256_set1_epi32(1);
    const __m256i k127 = _mm256_set1_epi32(127);
    const int* base = reinterpret_cast<const int*>(sp.pixels);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(sp.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(sp.v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.dv)));
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(sp.du) * 8u));
    const __m256i dv8 = _mm256_set1_epi32(int32_t(uint32_t(sp.dv) * 8u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i x0 = _mm256_srai_epi32(u, 16), y0 = _mm256_srai_epi32(v, 16);
        __m256i x1 = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x0, one), xMin), xMax);
        __m256i y1 = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(y0, one), yMin), yMax);
        x0 = _mm256_min_epi32(_mm256_max_epi32(x0, xMin), xMax);
        y0 = _mm256_min_epi32(_mm256_max_epi32(y0, yMin), yMax);
        __m256i row0 = _mm256_mullo_epi32(y0, stride), row1 = _mm256_mullo_epi32(y1, stride);
        __m256i tl = _mm256_i32gather_epi32(base, _mm256_add_epi32(row0, x0), 4);
        __m256i tr = _mm256_i32gather_epi32(base, _mm256_add_epi32(row0, x1), 4);
        __m256i bl = _mm256_i32gather_epi32(base, _mm256_add_epi32(row1, x0), 4);
        __m256i br = _mm256_i32gather_epi32(base, _mm256_add_epi32(row1, x1), 4);
        // Weights replicated into each pixel's four 16-bit channels.
        __m256i fu = _mm256_and_si256(_mm256_srli_epi32(u, 9), k127);
        __m256i fv = _mm256_and_si256(_mm256_srli_epi32(v, 9), k127);
        fu = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
        fv = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
        __m256i fuL = _mm256_unpacklo_epi32(fu, fu), fuH = _mm256_unpackhi_epi32(fu, fu);
        __m256i fvL = _mm256_unpacklo_epi32(fv, fv), fvH = _mm256_unpackhi_epi32(fv, fv);
        __m256i outL = lerp7(lerp7(lo16(tl), lo16(bl), fvL), lerp7(lo16(tr), lo16(br), fvL), fuL);
        __m256i outH = lerp7(lerp7(hi16(tl), hi16(bl), fvH), lerp7(hi16(tr), hi16(br), fvH), fuH);
        st(out + i, _mm256_packus_epi16(outL, outH));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    if (i < n) {
        BilinearSpan rest = sp;
        rest.u = int32_t(uint32_t(sp.u) + uint32_t(sp.du) * uint32_t(i));
        rest.v = int32_t(uint32_t(sp.v) + uint32_t(sp.dv) * uint32_t(i));
        sc().bilinear(out + i, n - i, rest);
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
