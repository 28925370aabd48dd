#pragma once
// The rasteriser's inner loops over one span of pixels, in a scalar, an SSE2 and an AVX2 version
// that give identical results. All pixels are premultiplied RGBA8 (bytes R, G, B, A).
#include <cstdint>

#include "engine/render/DrawQuad.h"
#include "engine/render/SimdLevel.h"
#include "engine/render/SimdTarget.h"

namespace eng {

// Blend functions with a kernel of their own; everything else goes through blendGeneric.
enum class BlendKind {
    SrcOver,       // (One, OneMinusSrcAlpha)
    SrcAlphaOver,  // (SrcAlpha, OneMinusSrcAlpha)
    AddSrcAlpha,   // (SrcAlpha, One)
    Add,           // (One, One)
    Erase,         // (Zero, OneMinusSrcAlpha)
    Copy,          // (One, Zero)
    AlphaErase,    // (Zero, OneMinusSrcAlpha) writing alpha only
    Count,
};

// Sample positions for a bilinear span: 16.16 fixed point in image texels, where an integer is
// the centre of that texel; each step moves by (du, dv). Texel indices are clamped to
// [xMin, xMax] x [yMin, yMax]. The fraction is used to 6 bits (fu, fv in 0..63), and each
// channel is (tl * w00 + tr * w01 + bl * w10 + br * w11 + 32) >> 6 with bilinearWeights().
struct BilinearSpan {
    const uint32_t* pixels = nullptr;
    int stride = 0;  // in pixels
    int32_t u = 0, v = 0, du = 0, dv = 0;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

using CombineFn = void (*)(uint32_t* dst, const uint32_t* src, int n);
// out = src * modulation per channel; `modulation` is a packed RGBA8 of factors (255 = 1).
using ModulateFn = void (*)(uint32_t* out, const uint32_t* src, int n, uint32_t modulation);
using BilinearFn = void (*)(uint32_t* out, int n, const BilinearSpan& span);

struct SpanKernels {
    CombineFn combine[int(BlendKind::Count)];
    ModulateFn modulate;
    BilinearFn bilinear;
};

const SpanKernels& spanKernels(SimdLevel level);
const SpanKernels& scalarSpanKernels();
#if defined(TD_SIMD_SSE2)
const SpanKernels& sse2SpanKernels();
#endif
#if defined(TD_SIMD_AVX2)
const SpanKernels& avx2SpanKernels();
#endif

// result = clamp(src * srcFactor + dst * dstFactor), rounded to nearest, for any factors.
void blendGeneric(uint32_t* dst, const uint32_t* src, int n, BlendFunc func);
// dst = (blended & writeMask) | (dst & ~writeMask): a colour mask as a byte mask.
void mergeMasked(uint32_t* dst, const uint32_t* blended, int n, uint32_t writeMask);
// The kernel of a blend function and colour mask, or false when blendGeneric must do it.
bool blendKindFor(BlendFunc func, ColorMask mask, BlendKind& kind);

// Weights of the four texels around a sample, summing to 64; fu, fv in 0..64.
struct BilinearWeights {
    uint32_t w00, w01, w10, w11;
};
inline BilinearWeights bilinearWeights(uint32_t fu, uint32_t fv) {
    uint32_t w11 = (fu * fv + 32) >> 6;
    return {64 - fu - fv + w11, fu - w11, fv - w11, w11};
}

// The steps i in [first, last) of [0, n) at which a + i * d lies in [lo, hi], all worked out as
// exact 64-bit numbers; first >= last when there are none. For a and d within 32 bits and lo, hi
// within 33 bits (the kernels' 16.16 positions and bounds).
void stepsWithin(long long a, long long d, long long lo, long long hi, int n, int& first, int& last);

// Rounded x / 255 for x in [0, 65535 - 128]; the formula every kernel uses.
inline uint32_t div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

}  // namespace eng
