// The bilinear span kernels against the scalar one on spans that start, run and end anywhere
// around the clamping box: outside it, across its edges, inside it for long stretches, at any
// step, turned or not, and against the image's last row and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "RasterTestUtil.h"
#include "engine/render/SpanKernels.h"

namespace eng {
namespace {

TEST(BilinearSpan, EveryLevelGivesTheScalarPixels) {
    std::mt19937 rng(28);
    const std::vector<SimdLevel> levels = test::availableSimdLevels();
    int mismatches = 0, spans = 0;
    for (int it = 0; it < 7200; ++it) {
        const int kind = it % 6;
        const bool large = it % 4 == 0 || kind == 5;
        const int w = 1 + int(rng() % (large ? 300 : 40)), h = 1 + int(rng() % (large ? 300 : 40));
        Image img = test::randomImage(w, h, uint32_t(it));
        BilinearSpan sp;
        sp.pixels = img.pixels.data();
        sp.stride = w;
        sp.xMin = int(rng() % uint32_t(w));
        sp.xMax = sp.xMin + int(rng() % uint32_t(w - sp.xMin));
        sp.yMin = int(rng() % uint32_t(h));
        sp.yMax = sp.yMin + int(rng() % uint32_t(h - sp.yMin));
        if (kind == 5) sp.xMin = sp.yMin = 0, sp.xMax = w - 1, sp.yMax = h - 1;  // spans that stay inside for long
        // Starts up to a fifth of the range outside the box on either side.
        const int reach = large ? 400 : 80;
        sp.u = int32_t(rng() % uint32_t(reach << 16)) - ((reach / 4) << 16);
        sp.v = int32_t(rng() % uint32_t(reach << 16)) - ((reach / 4) << 16);
        auto step = [&](int texels) { return int32_t(rng() % uint32_t(2 * texels << 16)) - (texels << 16); };
        switch (kind) {
            case 0: sp.du = 65536, sp.dv = 0; break;                          // one texel a pixel
            case 1: sp.du = step(2), sp.dv = 0; break;                        // scaled
            case 2: sp.du = int32_t(rng() % (1 << 17)), sp.dv = step(1) / 16; break;  // turned a little
            case 5:  // scaled, forwards, from inside the box's left half, turned a little or not
                sp.du = 1 + int32_t(rng() % (2u << 16)), sp.dv = it % 12 < 6 ? 0 : int32_t(rng() % 18725) - 9362;
                sp.u = int32_t(rng() % (uint32_t(w) << 15)), sp.v = int32_t(rng() % (uint32_t(h) << 16));
                break;
            default: sp.du = step(2), sp.dv = step(2); break;                 // any turn
        }
        const int n = 1 + int(rng() % uint32_t(large ? 600 : 100));
        std::vector<uint32_t> expected(size_t(n), 1), got(size_t(n), 2);
        scalarSpanKernels().bilinear(expected.data(), n, sp);
        for (SimdLevel level : levels) {
            spanKernels(level).bilinear(got.data(), n, sp);
            mismatches += got != expected;
        }
        ++spans;
    }
    EXPECT_EQ(mismatches, 0) << "of " << spans << " spans";
}

// Steps as large as 16.16 numbers go (a picture squeezed to nothing, a transform near
// singular): positions wrap as the scalar kernel wraps them, and choosing a path overflows
// nothing (the sanitizer build reports it otherwise).
TEST(BilinearSpan, HugeStepsGiveTheScalarPixels) {
    const Image img = test::randomImage(40, 30, 3);
    const int32_t steps[] = {INT32_MIN, INT32_MIN + 1, -1966080000, -65536, 0, 1, 65536, 1966080000, INT32_MAX};
    int mismatches = 0;
    for (int32_t du : steps)
        for (int32_t dv : steps) {
            BilinearSpan sp;
            sp.pixels = img.pixels.data();
            sp.stride = img.width;
            sp.xMax = img.width - 1, sp.yMax = img.height - 1;
            sp.u = 5 << 16, sp.v = 7 << 16, sp.du = du, sp.dv = dv;
            std::vector<uint32_t> expected(37), got(37);
            scalarSpanKernels().bilinear(expected.data(), 37, sp);
            for (SimdLevel level : test::availableSimdLevels()) {
                spanKernels(level).bilinear(got.data(), 37, sp);
                mismatches += got != expected;
            }
        }
    EXPECT_EQ(mismatches, 0);
}

// The stretch of steps inside a range, against stepping one at a time: 16.16 positions and
// bounds from anywhere in 32 bits, steps from one unit to the whole range, either way.
TEST(BilinearSpan, StepsWithinFindsTheStepsInside) {
    std::mt19937 rng(5);
    int wrong = 0;
    for (int it = 0; it < 20000; ++it) {
        auto any32 = [&] { return (long long)int32_t(rng()); };
        const long long a = any32();
        long long d = it % 3 == 0 ? any32() : (long long)int32_t(rng()) >> (rng() % 31);
        long long lo = any32() - (it % 5 == 0 ? (1ll << 32) : 0), hi = lo + (long long)(rng() % (1u << 31));
        if (it % 4 == 0) lo = a + d * int(rng() % 64) - int(rng() % 3), hi = lo + d * int(rng() % 64);  // edges on steps
        if (lo > hi) std::swap(lo, hi);
        const int n = 1 + int(rng() % 300);
        int first = 0, last = 0;
        stepsWithin(a, d, lo, hi, n, first, last);
        int f = n, l = n;
        for (int i = 0; i < n; ++i) {
            const long long x = a + i * d;
            if (x >= lo && x <= hi) f = std::min(f, i), l = i + 1;
        }
        if (f == n) wrong += first < last;
        else wrong += first != f || last != l;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace eng
