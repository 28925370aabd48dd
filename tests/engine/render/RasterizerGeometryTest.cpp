// Which pixels a quad covers and which texels it shows: scissor, flips, bilinear filtering of
// rotated and scaled quads, and seamless edges between abutting quads.
#include <gtest/gtest.h>

#include "RasterTestUtil.h"
#include "engine/render/Rasterizer.h"

namespace eng {
namespace {

using test::blitQuad;

constexpr uint32_t kRed = packRGBA(255, 0, 0, 255);
constexpr uint32_t kGreen = packRGBA(0, 255, 0, 255);

DrawQuad solidQuad(float w, float h, const Affine& t) {
    DrawQuad q;
    q.source = Rect(0, 0, w, h);
    q.toTarget = t;
    return q;
}

TEST(RasterizerGeometry, ScissorLimitsDrawsAndClears) {
    Image img(16, 16);
    DrawQuad q = solidQuad(10, 10, Affine::translation(2, 2));
    q.scissorOn = true;
    q.scissor = {5, 4, 20, 3};  // reaches past the target on the right
    Rasterizer::drawQuad(img, q);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 5 && x < 12 && y >= 4 && y < 7;
            ASSERT_EQ(img.at(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }

    PixelRect clearRect{-3, 14, 5, 9};
    Rasterizer::clear(img, kRed, &clearRect);
    EXPECT_EQ(img.at(0, 15), kRed);
    EXPECT_EQ(img.at(1, 14), kRed);
    EXPECT_EQ(img.at(2, 15), 0u);
    EXPECT_EQ(img.at(0, 13), 0u);

    PixelRect outside{40, 40, 5, 5};
    q.scissor = outside;
    Image untouched(8, 8);
    Rasterizer::drawQuad(untouched, q);
    EXPECT_EQ(untouched.pixels, Image(8, 8).pixels);
}

// Source pixels numbered 1..6 (in the red byte) so any order mistake shows.
TEST(RasterizerGeometry, FlipsCopyTexelsExactly) {
    Image src(3, 2);
    for (int i = 0; i < 6; ++i) src.pixels[i] = packRGBA(uint8_t(i + 1), 0, 0, 255);
    struct FlipCase {
        const char* name;
        Affine t;
        uint8_t expected[2][3];
    } cases[] = {
        {"none", Affine::translation(1, 1), {{1, 2, 3}, {4, 5, 6}}},
        {"horizontal", Affine{-1, 0, 0, 1, 4, 1}, {{3, 2, 1}, {6, 5, 4}}},
        {"vertical", Affine{1, 0, 0, -1, 1, 3}, {{4, 5, 6}, {1, 2, 3}}},
        {"both", Affine{-1, 0, 0, -1, 4, 3}, {{6, 5, 4}, {3, 2, 1}}},
    };
    test::SimdLevelGuard guard;
    for (SimdLevel level : test::availableSimdLevels()) {
        setSimdLevel(level);
        for (const FlipCase& c : cases) {
            Image dst(5, 4);
            DrawQuad q = blitQuad(src, 0, 0);
            q.toTarget = c.t;
            Rasterizer::drawQuad(dst, q);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(pixelR(dst.at(x + 1, y + 1)), c.expected[y][x]) << c.name;
            EXPECT_EQ(dst.at(0, 0), 0u) << c.name;
            EXPECT_EQ(dst.at(4, 3), 0u) << c.name;
        }
    }
}

TEST(RasterizerGeometry, BilinearScaleInterpolatesAndClampsAtEdges) {
    Image src(2, 1);
    src.pixels = {packRGBA(0, 0, 0, 255), packRGBA(255, 255, 255, 255)};
    Image dst(8, 1);
    DrawQuad q = blitQuad(src, 0, 0);
    q.toTarget = Affine::scaling(4, 1);
    Rasterizer::drawQuad(dst, q);
    // Sample points -0.375, -0.125, 0.125 ... 1.375 texels: outside the two centres the edge
    // texel repeats; inside, 7-bit weights.
    const uint8_t expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixelR(dst.at(x, 0)), expected[x]) << x;
}

TEST(RasterizerGeometry, RotatedScaledQuadStaysInsideItsSourceRect) {
    // An atlas: red on the left half, green on the right; the quad shows only the red half.
    Image atlas(32, 16, kGreen);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) atlas.pixels[size_t(y) * 32 + x] = kRed;
    DrawQuad q;
    q.image = &atlas;
    q.source = Rect(0, 0, 16, 16);
    // Scale 2.5 about the source centre, rotate 30 degrees, centre on (40, 40).
    float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    Affine rot{c * 2.5f, s * 2.5f, -s * 2.5f, c * 2.5f, 0, 0};
    q.toTarget = Affine::translation(40, 40) * rot * Affine::translation(-8, -8);
    Image dst(80, 80);
    Rasterizer::drawQuad(dst, q);
    EXPECT_EQ(dst.at(40, 40), kRed);
    Affine inv = q.toTarget.inverted();
    int inside = 0, edge = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            Vec2 local = inv.apply({x + 0.5f, y + 0.5f});
            bool in = local.x >= 0 && local.x < 16 && local.y >= 0 && local.y < 16;
            bool nearEdge = std::min({local.x, local.y, 16 - local.x, 16 - local.y}) < 0.5f;
            if (std::min({std::fabs(local.x), std::fabs(local.y), std::fabs(16 - local.x),
                          std::fabs(16 - local.y)}) < 1e-3f)
                continue;  // a centre on the edge itself: either answer is right
            ASSERT_EQ(dst.at(x, y), in ? kRed : 0u) << x << "," << y;
            inside += in;
            edge += in && nearEdge;
        }
    EXPECT_NEAR(inside, 16 * 16 * 2.5 * 2.5, 40);
    EXPECT_GT(edge, 40);  // the edge pixels were checked too, and are pure red
}

// Counts how often each pixel is drawn: (One, One) adding 1 per draw.
Image drawCounts(const std::vector<DrawQuad>& quads, int w, int h) {
    Image img(w, h);
    for (DrawQuad q : quads) {
        q.r = 1;
        q.g = 0;
        q.b = 0;
        q.opacity = 255;
        q.blend = {BlendFactor::One, BlendFactor::One};
        q.mask = {true, false, false, false};
        Rasterizer::drawQuad(img, q);
    }
    return img;
}

TEST(RasterizerGeometry, AbuttingQuadsLeaveNoSeamAndNoOverlap) {
    float c = std::cos(0.3f), s = std::sin(0.3f);
    const Affine bases[] = {
        Affine::translation(1.3f, 2.7f) * Affine::scaling(1.37f, 0.91f),     // fractional scale
        Affine::translation(30.2f, 3.1f) * Affine{c * 1.6f, s * 1.6f, -s * 1.6f, c * 1.6f, 0, 0},
        Affine::translation(60.6f, 40.4f) * Affine{-0.8f, -1.1f, 0.9f, -0.7f, 0, 0},  // skew, flip
        Affine{1, 1, -1, 1, 50.5f, 0.5f},  // 45 degrees: edges run through pixel centres
        Affine::translation(2, 50),        // whole pixels
    };
    for (const Affine& base : bases) {
        // A 3 x 2 grid of 13 x 17 cells, and one quad over the whole grid.
        std::vector<DrawQuad> cells;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                cells.push_back(solidQuad(13, 17, base * Affine::translation(13.0f * i, 17.0f * j)));
        Image counts = drawCounts(cells, 100, 100);
        Image whole = drawCounts({solidQuad(39, 34, base)}, 100, 100);
        int covered = 0;
        for (size_t i = 0; i < counts.pixels.size(); ++i) {
            ASSERT_EQ(pixelR(counts.pixels[i]), pixelR(whole.pixels[i])) << "pixel " << i;
            covered += pixelR(whole.pixels[i]);
        }
        EXPECT_GT(covered, 300);
    }
}

TEST(RasterizerGeometry, DegenerateAndOutsideQuadsDrawNothing) {
    Image src(4, 4, kRed), dst(8, 8);
    DrawQuad q = blitQuad(src, 0, 0);
    const Affine transforms[] = {Affine::scaling(0, 1),          Affine::translation(100, 0),
                                 Affine{NAN, 0, 0, 1, 0, 0},      Affine::translation(-4, -4),
                                 Affine::translation(NAN, 0),     Affine::translation(0, INFINITY),
                                 Affine::translation(3e9f, 0)};
    for (const Affine& t : transforms) {
        q.toTarget = t;
        Rasterizer::drawQuad(dst, q);
    }
    q.toTarget = Affine::identity();
    q.source = Rect(10, 10, 4, 4);  // outside the image
    Rasterizer::drawQuad(dst, q);
    EXPECT_EQ(dst.pixels, Image(8, 8).pixels);

    Image empty;
    Rasterizer::drawQuad(empty, blitQuad(src, 0, 0));  // an empty target is ignored
}

// Source rects come from atlas and skeleton files: numbers near 2^31, NaN or infinite ones must
// neither wrap into texels outside the image nor crash, at any scale.
TEST(RasterizerGeometry, SourceRectsWithHugeOrNanNumbersDrawNothing) {
    Image src(4, 4, kRed), dst(8, 8);
    const Rect sources[] = {{456, 2147483647.0f, 56, 132}, {2147483647.0f, 0, 4, 4},
                            {-3e9f, -3e9f, 4, 4},          {NAN, 0, 4, 4},
                            {0, 0, INFINITY, 4},           {0, 1e38f, 4, 1e38f}};
    const Affine transforms[] = {Affine::identity(), Affine::scaling(1.5f, 1.5f),
                                 Affine{0.7f, 0.7f, -0.7f, 0.7f, 4, 0}};
    for (const Rect& r : sources)
        for (const Affine& t : transforms) {
            DrawQuad q = blitQuad(src, 0, 0);
            q.source = r;
            q.toTarget = t;
            Rasterizer::drawQuad(dst, q);
        }
    EXPECT_EQ(dst.pixels, Image(8, 8).pixels);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A batch draws band by band; every pixel must still see the quads in order.
TEST(RasterizerBatch, DrawQuadsEqualsDrawingEachQuad) {
    Image a = test::randomImage(90, 70, 11), b = test::randomImage(33, 40, 12);
    std::vector<DrawQuad> quads;
    for (int i = 0; i < 40; ++i) {
        DrawQuad q = test::blitQuad(i % 2 ? a : b, float(i * 13 % 200), float(i * 37 % 900) - 40);
        if (i % 3 == 0) q.toTarget = q.toTarget * Affine{1.3f, 0.4f, -0.4f, 1.3f, 0, 0};
        if (i % 5 == 0) q.blend = {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
        if (i % 7 == 0) { q.scissorOn = true; q.scissor = {10, 100, 150, 500}; }
        quads.push_back(q);
    }
    Image base = test::randomImage(256, 900, 13);  // tall enough for several bands
    Image oneByOne = base, batched = base;
    for (const DrawQuad& q : quads) Rasterizer::drawQuad(oneByOne, q);
    Rasterizer::drawQuads(batched, quads);
    EXPECT_EQ(batched.pixels, oneByOne.pixels);
}

}  // namespace
}  // namespace eng
