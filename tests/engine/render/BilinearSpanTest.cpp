// The bilinear span kernels against the scalar one on spans that start, run and end anywhere
// around the clamping box: outside it, across its edges, inside it for long stretches, at any
// step, turned or not, and against the image's last row and column.
#include <gtest/gtest.h>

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
    for (int it = 0; it < 6000; ++it) {
        const bool large = it % 4 == 0;
        const int w = 1 + int(rng() % (large ? 300 : 40)), h = 1 + int(rng() % (large ? 300 : 40));
        Image img = test::randomImage(w, h, uint32_t(it));
        BilinearSpan sp;
        sp.pixels = img.pixels.data();
        sp.stride = w;
        sp.xMin = int(rng() % uint32_t(w));
        sp.xMax = sp.xMin + int(rng() % uint32_t(w - sp.xMin));
        sp.yMin = int(rng() % uint32_t(h));
        sp.yMax = sp.yMin + int(rng() % uint32_t(h - sp.yMin));
        // Starts up to a fifth of the range outside the box on either side.
        const int reach = large ? 400 : 80;
        sp.u = int32_t(rng() % uint32_t(reach << 16)) - ((reach / 4) << 16);
        sp.v = int32_t(rng() % uint32_t(reach << 16)) - ((reach / 4) << 16);
        auto step = [&](int texels) { return int32_t(rng() % uint32_t(2 * texels << 16)) - (texels << 16); };
        switch (it % 5) {
            case 0: sp.du = 65536, sp.dv = 0; break;                          // one texel a pixel
            case 1: sp.du = step(2), sp.dv = 0; break;                        // scaled
            case 2: sp.du = int32_t(rng() % (1 << 17)), sp.dv = step(1) / 16; break;  // turned a little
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

}  // namespace
}  // namespace eng
