// A region covers at least every rectangle added to it, its rows' runs and disjoint rectangles
// hold the same pixels, and drawing quads within a region writes exactly those pixels, each as
// drawing everything would, at every SIMD level.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "RasterTestUtil.h"
#include "engine/render/PixelRegion.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRows.h"

namespace eng {
namespace {

// The target of both tests and the size of each mask, which is stored row by row with pixel (x, y)
// at y * kW + x. Being wider than 256, a row crosses a boundary of the fetch chunks mentioned
// below.
constexpr int kW = 300, kH = 200;

// Marks the target's pixels under the rectangles, counting an overlap once. Parts off the target
// are cut, so {-50, -50, 100, 100} marks x and y 0 to 49, and a zero or negative size marks
// nothing.
std::vector<char> mask(const std::vector<PixelRect>& rects) {
    std::vector<char> m(kW * kH, 0);
    for (const PixelRect& r : rects)
        for (int y = std::max(0, r.y); y < std::min(kH, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kW, r.x + r.w); ++x) m[y * kW + x] = 1;
    return m;
}

// Builds the same kind of mask from rowRuns(), whose runs are half-open. Unlike mask() it does not
// cut x to the target, so the region must be clipped first or a run would write into the next row.
// The vector is reused, so rowRuns() has to replace the previous row's runs.
std::vector<char> maskOfRuns(const PixelRegion& region) {
    std::vector<char> m(kW * kH, 0);
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < kH; ++y) {
        region.rowRuns(y, runs);
        for (size_t i = 0; i < runs.size(); ++i) {
            // Strictly less, so runs that touch, such as 0..50 and 50..100, have to come as one
            // run.
            if (i > 0) EXPECT_LT(runs[i - 1].second, runs[i].first) << "runs of row " << y << " apart, in order";
            for (int x = runs[i].first; x < runs[i].second; ++x) m[y * kW + x] = 1;
        }
    }
    return m;
}

long count(const std::vector<char>& m) {
    long n = 0;
    for (char c : m) n += c;
    return n;
}

TEST(PixelRegion, CoversWhatIsAddedAndDescribesItConsistently) {
    struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        long maxExtra;  // pixels the region may hold beyond the rectangles
    };
    std::vector<PixelRect> many;
    std::mt19937 rng(7);
    for (int i = 0; i < 80; ++i)
        many.push_back({int(rng() % kW) - 20, int(rng() % kH) - 20, int(rng() % 60) + 1, int(rng() % 40) + 1});
    // A limit of 0 forbids joining rectangles into their bounding box: the crossing pair holds
    // 4000 + 6000 - 400 = 9600 pixels, its box 60000. The last case allows any amount of joining
    // and checks only coverage and consistency.
    const Case cases[] = {
        {"none", {}, 0},
        {"empty rectangles", {{10, 10, 0, 5}, {3, 3, 4, -1}}, 0},
        {"far apart", {{0, 0, 10, 10}, {200, 150, 20, 20}}, 0},
        {"one inside another", {{10, 10, 100, 100}, {20, 20, 5, 5}}, 0},
        {"moved by a pixel", {{50, 50, 100, 60}, {51, 50, 100, 60}}, 512},
        {"crossing", {{100, 0, 20, 200}, {0, 90, 300, 20}}, 0},
        {"touching", {{0, 0, 50, 50}, {50, 0, 50, 50}}, 512},
        {"beyond the target", {{-50, -50, 100, 100}, {250, 150, 100, 100}}, 0},
        {"many, overlapping", many, kW * kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRegion region;
        for (const PixelRect& r : c.rects) region.add(r);
        // mask() cuts to the target by itself, but area() and the runs come straight from the
        // region, so they agree with the masks only once the region is clipped too.
        region.clipTo(kW, kH);
        EXPECT_LE(region.rects().size(), PixelRegion::kMaxRects);
        const std::vector<char> wanted = mask(c.rects), held = mask(region.rects());
        for (size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i]) ASSERT_TRUE(held[i]) << "pixel " << i % kW << ", " << i / kW << " left out";
        EXPECT_LE(count(held) - count(wanted), c.maxExtra);
        EXPECT_EQ(maskOfRuns(region), held);
        EXPECT_EQ(region.area(), count(held));
        const std::vector<PixelRect> disjoint = region.disjointRects();
        // A pixel in two rectangles adds two to this sum but one to the mask, so equal totals
        // together with equal masks prove that nothing overlaps.
        long disjointArea = 0;
        for (const PixelRect& r : disjoint) disjointArea += long(r.w) * r.h;
        EXPECT_EQ(disjointArea, count(held)) << "the disjoint rectangles do not overlap";
        EXPECT_EQ(mask(disjoint), held);
        EXPECT_EQ(region.empty(), count(held) == 0);
        EXPECT_EQ(region.covers(kW, kH), count(held) == kW * kH);
    }
}

// With radians 0 this is a plain scale and move, Affine{sx, 0, 0, sy, x, y}, which the unturned
// quads below use.
Affine turnedAndScaled(float x, float y, float radians, float sx, float sy) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Affine{c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Quads of every kind: exact copies (flipped too), scaled and turned pictures (bilinear), solid
// colours, tinted and faded, other blends, a scissor and a channel mask; some with their rows
// known, so that clear texels and hidden pixels are skipped.
std::vector<DrawQuad> mixedQuads(const std::vector<Image>& pictures, const TexelRows& rows) {
    // The quads keep pointers to the pictures and to rows, so both must outlive them and the
    // vector of pictures must not be resized before drawing.
    std::vector<DrawQuad> quads;
    DrawQuad back = test::blitQuad(pictures[0], 0, 0);
    quads.push_back(back);
    DrawQuad flipped = test::blitQuad(pictures[1], 40, 30);
    // Negating x sends source 0..90 to 130..40, the same place an unflipped copy at x 40 would
    // take.
    flipped.toTarget = Affine{-1, 0, 0, 1, 40 + float(pictures[1].width), 30};
    quads.push_back(flipped);
    DrawQuad turned = test::blitQuad(pictures[1], 0, 0);
    turned.toTarget = turnedAndScaled(150, 20, 0.4f, 1.3f, 0.9f);
    // These rows were scanned from pictures[1], so they may only go with a quad that shows that
    // picture.
    turned.rows = &rows;
    quads.push_back(turned);
    DrawQuad scaled = test::blitQuad(pictures[2], 0, 0);
    // Covers about x 10.3 to 110.2 and y 90.6 to 123.95, so the region's one-pixel row at y 120,
    // which starts at x 90, begins inside this quad.
    scaled.toTarget = turnedAndScaled(10.3f, 90.6f, 0, 2.7f, 1.45f);
    scaled.opacity = 200;
    scaled.r = 180;
    quads.push_back(scaled);
    DrawQuad solid;
    solid.source = Rect(0, 0, 70, 40);
    solid.toTarget = turnedAndScaled(120.5f, 110.25f, -0.2f, 1, 1);
    solid.r = 30, solid.g = 200, solid.b = 90, solid.opacity = 160;
    quads.push_back(solid);
    // The half pixel puts pixel centres midway between texel centres, so this cannot be an exact
    // copy.
    DrawQuad added = test::blitQuad(pictures[2], 200.5f, 60);
    added.blend = BlendFunc::additive();
    quads.push_back(added);
    DrawQuad clipped = test::blitQuad(pictures[1], 0, 0);
    clipped.toTarget = turnedAndScaled(60, 100, 0, 1.7f, 1.7f);
    clipped.scissorOn = true;
    clipped.scissor = {70, 110, 90, 50};
    quads.push_back(clipped);
    DrawQuad alphaOnly = test::blitQuad(pictures[2], 230, 120);
    alphaOnly.mask = ColorMask::alphaOnly();
    quads.push_back(alphaOnly);
    return quads;
}

TEST(PixelRegion, DrawingWithinARegionGivesThePixelsOfDrawingEverything) {
    test::SimdLevelGuard guard;
    std::vector<Image> pictures = {test::randomImage(kW, kH, 1), test::randomImage(90, 70, 2),
                                   test::randomImage(37, 23, 3)};
    const TexelRows rows = TexelRows::scan(pictures[1]);
    const std::vector<DrawQuad> quads = mixedQuads(pictures, rows);
    // Not clipped, because the rectangles below all end within the target.
    PixelRegion region;
    // Edges inside bilinear quads and across the 256-pixel fetch chunks, a thin column and row.
    for (PixelRect r : {PixelRect{3, 5, 120, 40}, PixelRect{161, 33, 7, 150}, PixelRect{90, 120, 210, 1},
                        PixelRect{257, 0, 43, 200}, PixelRect{0, 199, 300, 1}})
        region.add(r);
    // Different colours, so a pixel wrongly cleared outside the region cannot pass for an
    // untouched one.
    const uint32_t clear = packRGBA(10, 20, 30, 255), stale = packRGBA(250, 0, 250, 255);
    for (SimdLevel level : test::availableSimdLevels()) {
        setSimdLevel(level);
        SCOPED_TRACE(int(level));
        // Without the clear, the quads blend over the stale pixels, which must then show through
        // alike in both images.
        for (bool withClear : {true, false}) {
            Image whole(kW, kH, stale), part(kW, kH, stale);
            Rasterizer::drawQuads(whole, quads, withClear ? &clear : nullptr);
            Rasterizer::drawQuads(part, quads, withClear ? &clear : nullptr, &region);
            std::vector<std::pair<int, int>> runs;
            for (int y = 0; y < kH; ++y) {
                region.rowRuns(y, runs);
                // Runs are in order and x only grows, so k never goes back. With runs 3..123 and
                // 161..168, x 130 moves k to the second run and is outside, as 161 > 130.
                size_t k = 0;
                for (int x = 0; x < kW; ++x) {
                    while (k < runs.size() && runs[k].second <= x) ++k;
                    const bool inside = k < runs.size() && runs[k].first <= x;
                    ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : stale)
                        << "pixel " << x << ", " << y << (inside ? " inside" : " outside") << " the region";
                }
            }
        }
    }
}

}  // namespace
}  // namespace eng
