// The AVX2 code leaves the upper halves of the vector registers clear when it returns. SSE code
// that is not VEX-encoded (the SSE2 and scalar kernels, libraries, any floating-point code of
// a baseline build) runs several times slower while they are dirty.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RasterTestUtil.h"
#include "engine/render/Premultiply.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpanKernels.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace eng {
namespace {

#if defined(__x86_64__)
// Whether XGETBV can report which state components are in use (XINUSE).
bool canReadStateInUse() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return false;
    if (__get_cpuid_max(0, nullptr) < 0xD) return false;
    __cpuid_count(0xD, 1, a, b, c, d);
    return a & 4;
}

// The AVX state component (the upper halves of ymm0-15) is in use.
bool upperHalvesDirty() {
    uint32_t lo, hi;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo & 4;
}

TEST(VectorState, Avx2CodeReturnsWithCleanUpperHalves) {
    if (detectedSimdLevel() != SimdLevel::Avx2 || !canReadStateInUse()) GTEST_SKIP() << "no AVX2 or no XINUSE";
    const SpanKernels& k = spanKernels(SimdLevel::Avx2);
    Image src = test::randomImage(40, 30, 1);
    std::vector<uint32_t> dst(64, 0x80402010u), out(64);
    for (int kind = 0; kind < int(BlendKind::Count); ++kind) {
        k.combine[kind](dst.data(), src.pixels.data(), 13);
        EXPECT_FALSE(upperHalvesDirty()) << "combine " << kind;
    }
    k.modulate(out.data(), src.pixels.data(), 13, 0x80FF40C0u);
    EXPECT_FALSE(upperHalvesDirty()) << "modulate";
    BilinearSpan sp;
    sp.pixels = src.pixels.data();
    sp.stride = src.width;
    sp.xMax = src.width - 1;
    sp.yMax = src.height - 1;
    const int32_t steps[][2] = {{65536, 0}, {50000, 0}, {47000, 23000}, {-65536 * 2, 9000}};
    for (const auto& st : steps) {
        sp.du = st[0], sp.dv = st[1], sp.u = -3 * 65536, sp.v = 5 << 16;
        k.bilinear(out.data(), 45, sp);
        EXPECT_FALSE(upperHalvesDirty()) << "bilinear step " << st[0] << ", " << st[1];
    }
    sp.xMax = sp.xMin;  // one texel wide: the scalar kernel does it
    k.bilinear(out.data(), 45, sp);
    EXPECT_FALSE(upperHalvesDirty()) << "bilinear, one texel wide";
    std::vector<uint8_t> bytes(4 * 13, 200);
    test::SimdLevelGuard guard;
    setSimdLevel(SimdLevel::Avx2);
    premultiplyPixels(bytes.data(), out.data(), 13);
    EXPECT_FALSE(upperHalvesDirty()) << "premultiply";
    opaquePixels(bytes.data(), out.data(), 13);
    EXPECT_FALSE(upperHalvesDirty()) << "opaque";
    Image target(64, 48, 0xFF203040u);
    DrawQuad q = test::blitQuad(src, 3.5f, 2.25f);
    q.opacity = 200;
    Rasterizer::drawQuad(target, q);
    EXPECT_FALSE(upperHalvesDirty()) << "a modulated bilinear quad";
}
#endif

}  // namespace
}  // namespace eng
