/*
 * Works on spans of packed 32-bit pixels, alpha in the top byte: blends, modulates and filters
 * them in plain integer code, and picks the kernel table for a SIMD level. blendKindFor names the
 * specialised blend that fits a blend function and colour mask. Where it returns false,
 * blendGeneric computes the factors pixel by pixel, and mergeMasked combines blended pixels with
 * the old ones under a write mask. stepsWithin is separate integer arithmetic that finds which
 * steps of a linear walk stay inside a range.
 */
#include "engine/render/SpanKernels.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {

inline uint32_t ch(uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }
inline uint32_t sat(uint32_t v) { return v > 255 ? 255 : v; }

// Computes s + d * (255 - alpha) / 255 per channel. The clamp matters when a colour channel
// exceeds its alpha: 200 with alpha 100 over 255 gives 200 + 155 = 355, which would otherwise
// carry into the next channel.
void srcOver(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (s == 0) continue;
        uint32_t ia = 255 - (s >> 24);
        if (ia == 0) { dst[i] = s; continue; }
        uint32_t d = dst[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= sat(ch(s, c) + div255(ch(d, c) * ia)) << (8 * c);
        dst[i] = r;
    }
}

// The two weights add up to 255, so no clamp is needed. Alpha is weighted like the colours: source
// alpha 128 over a clear pixel leaves 64, not 128.
void srcAlphaOver(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (s == 0) continue;
        uint32_t a = s >> 24, d = dst[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= div255(ch(s, c) * a + ch(d, c) * (255 - a)) << (8 * c);
        dst[i] = r;
    }
}

void addSrcAlpha(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (s == 0) continue;
        uint32_t a = s >> 24, d = dst[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= sat(ch(d, c) + div255(ch(s, c) * a)) << (8 * c);
        dst[i] = r;
    }
}

void add(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i], d = dst[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= sat(ch(s, c) + ch(d, c)) << (8 * c);
        dst[i] = r;
    }
}

void erase(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t ia = 255 - (src[i] >> 24);
        if (ia == 255) continue;
        uint32_t d = dst[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= div255(ch(d, c) * ia) << (8 * c);
        dst[i] = r;
    }
}

void copy(uint32_t* dst, const uint32_t* src, int n) { std::copy(src, src + n, dst); }

// Scales only the top byte; the colour bytes are kept bit for bit.
void alphaErase(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t ia = 255 - (src[i] >> 24);
        if (ia == 255) continue;
        uint32_t d = dst[i];
        dst[i] = (d & 0x00FFFFFFu) | (div255((d >> 24) * ia) << 24);
    }
}

// Each pixel is read before it is written, so out may be src itself, as QuadSampler::fetch calls
// it.
void modulate(uint32_t* out, const uint32_t* src, int n, uint32_t m) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i], r = 0;
        for (int c = 0; c < 4; ++c) r |= div255(ch(s, c) * ch(m, c)) << (8 * c);
        out[i] = r;
    }
}

// One step with 6-bit weights for the four texels, summing to 64 (see BilinearSpan).
void bilinear(uint32_t* out, int n, const BilinearSpan& sp) {
    int32_t u = sp.u, v = sp.v;
    // The steps are added as unsigned because signed overflow is undefined; unsigned addition
    // wraps.
    for (int i = 0; i < n; ++i, u = int32_t(uint32_t(u) + uint32_t(sp.du)), v = int32_t(uint32_t(v) + uint32_t(sp.dv))) {
        int x0 = u >> 16, y0 = v >> 16;
        // The weights use the top six fraction bits. For u = -0.25 (0xFFFFC000) the shift gives
        // texel -1 and the fraction is 48 of 64, so negative positions need no special case.
        BilinearWeights w = bilinearWeights((uint32_t(u) >> 10) & 63, (uint32_t(v) >> 10) & 63);
        // The right and lower neighbours come from the unclamped x0 and y0. With xMin 0 and x0 =
        // -1 both columns become 0; clamping x0 first would blend in column 1 at the edge.
        int x1 = std::clamp(x0 + 1, sp.xMin, sp.xMax), y1 = std::clamp(y0 + 1, sp.yMin, sp.yMax);
        x0 = std::clamp(x0, sp.xMin, sp.xMax);
        y0 = std::clamp(y0, sp.yMin, sp.yMax);
        const uint32_t* r0 = sp.pixels + size_t(y0) * sp.stride;
        const uint32_t* r1 = sp.pixels + size_t(y1) * sp.stride;
        uint32_t tl = r0[x0], tr = r0[x1], bl = r1[x0], br = r1[x1], r = 0;
        // Adding 32 rounds to nearest, and since the weights sum to 64, four equal texels come
        // back unchanged.
        for (int c = 0; c < 4; ++c)
            r |= ((ch(tl, c) * w.w00 + ch(tr, c) * w.w01 + ch(bl, c) * w.w10 + ch(br, c) * w.w11 + 32) >> 6)
                 << (8 * c);
        out[i] = r;
    }
}

// One factor per channel (0..255) for a blend factor, given the source and destination pixel.
void factorFor(BlendFactor f, uint32_t s, uint32_t d, uint32_t out[4]) {
    uint32_t sa = s >> 24, da = d >> 24;
    for (int c = 0; c < 4; ++c) {
        uint32_t v;
        switch (f) {
            case BlendFactor::Zero: v = 0; break;
            case BlendFactor::One: v = 255; break;
            case BlendFactor::SrcColor: v = ch(s, c); break;
            case BlendFactor::OneMinusSrcColor: v = 255 - ch(s, c); break;
            case BlendFactor::SrcAlpha: v = sa; break;
            case BlendFactor::OneMinusSrcAlpha: v = 255 - sa; break;
            case BlendFactor::DstAlpha: v = da; break;
            case BlendFactor::OneMinusDstAlpha: v = 255 - da; break;
            case BlendFactor::DstColor: v = ch(d, c); break;
            case BlendFactor::OneMinusDstColor: v = 255 - ch(d, c); break;
            // Colour channels take the smaller of source alpha and the room left in destination
            // alpha: 200 over 100 gives min(200, 155) = 155.
            case BlendFactor::SrcAlphaSaturate: v = c == 3 ? 255 : std::min(sa, 255 - da); break;
            default: v = 0; break;
        }
        out[c] = v;
    }
}

// Catches enum values made from arbitrary numbers, which match no case and fall out of the switch.
bool knownFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: case BlendFactor::One: case BlendFactor::SrcColor:
        case BlendFactor::OneMinusSrcColor: case BlendFactor::SrcAlpha:
        case BlendFactor::OneMinusSrcAlpha: case BlendFactor::DstAlpha:
        case BlendFactor::OneMinusDstAlpha: case BlendFactor::DstColor:
        case BlendFactor::OneMinusDstColor: case BlendFactor::SrcAlphaSaturate:
            return true;
    }
    return false;
}

const SpanKernels kScalar = {
    {srcOver, srcAlphaOver, addSrcAlpha, add, erase, copy, alphaErase},
    modulate,
    bilinear,
};

}  // namespace

const SpanKernels& scalarSpanKernels() { return kScalar; }

const SpanKernels& spanKernels(SimdLevel level) {
#if defined(TD_SIMD_AVX2)
    if (level == SimdLevel::Avx2) return avx2SpanKernels();
#endif
#if defined(TD_SIMD_SSE2)
    if (level == SimdLevel::Sse2) return sse2SpanKernels();
#endif
    // Also reached for a level whose kernels this build does not compile.
    return kScalar;
}

// Gives the half-open range [first, last) of steps i in [0, n) with lo <= a + i * d <= hi; first
// equals last when there are none. For a = 0, d = 3, lo = 4, hi = 10, n = 10 the guesses are 2 and
// 4, which are the steps with values 6 and 9.
void stepsWithin(long long a, long long d, long long lo, long long hi, int n, int& first, int& last) {
    first = last = 0;
    if (d == 0) {
        if (a >= lo && a <= hi) last = n;
        return;
    }
    // a + i * d is monotonic in i: a guess in double, then exact steps to the first i inside
    // and the first i past it (called per span, where integer divisions would cost more). The
    // quotients are far below 2^40, so the guesses are at most one step out and no loop is
    // needed; without branches that depend on the data, the calls cost a fraction.
    const auto inside = [&](long long i) { const long long x = a + i * d; return x >= lo && x <= hi; };
    // True while the walk has yet to reach the range, from below for positive d and from above for
    // negative d.
    const auto before = [&](long long i) { const long long x = a + i * d; return d > 0 ? x < lo : x > hi; };
    const double perStep = 1.0 / double(d);
    const auto guess = [&](long long bound) {
        return (long long)std::clamp(std::ceil(double(bound - a) * perStep), 0.0, double(n));
    };
    long long f = guess(d > 0 ? lo : hi);
    // The comparison subtracts 0 or 1: it steps back when the previous step has already reached
    // the range, and the next line steps forward when f has not.
    f -= f > 0 && !before(f - 1);
    f += f < n && before(f);
    // Values are integers, so hi + 1 is the first one past the range. The max keeps l from falling
    // before f when a large step jumps over the whole range.
    long long l = std::max(f, guess(d > 0 ? hi + 1 : lo - 1));
    l -= l > f && !inside(l - 1);
    l += l < n && inside(l);
    first = int(f);
    last = int(std::max(f, l));
}

void blendGeneric(uint32_t* dst, const uint32_t* src, int n, BlendFunc func) {
    if (!knownFactor(func.src) || !knownFactor(func.dst)) {
        // GL refuses unknown factors and keeps its blend state; we fall back to the default.
        logOnce("unknown blend factor", "unknown blend factor: using (One, OneMinusSrcAlpha)");
        func = BlendFunc::normal();
    }
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i], d = dst[i], fs[4], fd[4], r = 0;
        factorFor(func.src, s, d, fs);
        factorFor(func.dst, s, d, fd);
        for (int c = 0; c < 4; ++c) {
            uint32_t sum = ch(s, c) * fs[c] + ch(d, c) * fd[c];  // up to 2 * 255 * 255
            // Both products are summed before the single rounding division. The quotient can reach
            // 510, hence the clamp.
            r |= sat((sum + 127) / 255) << (8 * c);
        }
        dst[i] = r;
    }
}

// Set mask bits take the blended pixel, clear ones keep dst, so dst must still hold the old pixels
// and the blend must have gone to another buffer.
void mergeMasked(uint32_t* dst, const uint32_t* blended, int n, uint32_t writeMask) {
    for (int i = 0; i < n; ++i) dst[i] = (blended[i] & writeMask) | (dst[i] & ~writeMask);
}

// On false, kind is left unset. A mask other than all channels or alpha alone has no specialised
// blend, and alpha alone has just one.
bool blendKindFor(BlendFunc f, ColorMask mask, BlendKind& kind) {
    using F = BlendFactor;
    bool alphaOnly = !mask.r && !mask.g && !mask.b && mask.a;
    if (alphaOnly) {
        if (f.src == F::Zero && f.dst == F::OneMinusSrcAlpha) { kind = BlendKind::AlphaErase; return true; }
        return false;
    }
    if (!mask.isAll()) return false;
    if (f.src == F::One && f.dst == F::OneMinusSrcAlpha) kind = BlendKind::SrcOver;
    else if (f.src == F::SrcAlpha && f.dst == F::OneMinusSrcAlpha) kind = BlendKind::SrcAlphaOver;
    else if (f.src == F::SrcAlpha && f.dst == F::One) kind = BlendKind::AddSrcAlpha;
    else if (f.src == F::One && f.dst == F::One) kind = BlendKind::Add;
    else if (f.src == F::Zero && f.dst == F::OneMinusSrcAlpha) kind = BlendKind::Erase;
    else if (f.src == F::One && f.dst == F::Zero) kind = BlendKind::Copy;
    else return false;
    return true;
}

}  // namespace eng
