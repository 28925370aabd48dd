// A batch whose quads know their pictures' rows skips clear texels and the pixels that later
// opaque texels (or copies) hide, and draws a picture of texels all alike as a solid quad.
// Nothing of that may show: the pixels must be those of drawing
// each quad in turn without the rows, at every SIMD level.
#include <gtest/gtest.h>

#include <random>

#include "RasterTestUtil.h"
#include "engine/render/PreparedQuad.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRows.h"

namespace eng {
namespace {

using test::availableSimdLevels;
using test::randomPremultiplied;

// Rows with clear margins of their own, an opaque run and mixed texels around it; a few rows
// wholly clear or wholly opaque.
Image picture(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = img.row(y);
        const int kind = int(rng() % 8);
        if (kind == 0) continue;  // clear
        const int left = kind == 1 ? 0 : int(rng() % (w / 3)), right = kind == 1 ? w : w - int(rng() % (w / 3));
        const int run0 = left + int(rng() % (w / 4)), run1 = std::max(run0, right - int(rng() % (w / 4)));
        for (int x = left; x < right; ++x) {
            uint32_t p = randomPremultiplied(rng);
            if (x >= run0 && x < run1) p |= 0xFF000000u;  // opaque: alpha 255 over any colour <= 255
            row[x] = p;
        }
    }
    return img;
}

// One translucent colour with holes of mixed texels, and rows of a colour of their own: runs
// of equal texels that end anywhere and do not always match the next row's.
Image runsPicture(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h, packRGBA(20, 5, 5, 250));
    for (int y = 0; y < h; ++y) {
        uint32_t* row = img.row(y);
        if (rng() % 9 == 0) std::fill(row, row + w, packRGBA(30, 5, 5, 250));
        const int holes = int(rng() % 3);
        for (int k = 0; k < holes; ++k) {
            const int x0 = int(rng() % uint32_t(w)), x1 = std::min(w, x0 + 1 + int(rng() % 40));
            for (int x = x0; x < x1; ++x) row[x] = randomPremultiplied(rng);
        }
    }
    return img;
}

struct QuadCase {
    const char* name;
    Affine toTarget;
    BlendFunc blend = BlendFunc::normal();
    uint8_t opacity = 255;
    Color3B tint{255, 255, 255};
    bool solid = false;
    ColorMask mask = ColorMask::all();
    bool scissor = false;
};

const Affine kTurned{0.8f, 0.6f, -0.6f, 0.8f, 300.0f, 20.0f};

// Turned by a few thousandths of a radian (a swaying figure's parts): a row of pixels reads only
// a few rows of texels.
Affine nearlyUpright(float turn, float scale, float x, float y) {
    const float c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    return Affine{c, s, -s, c, x, y};
}

const QuadCase kCases[] = {
    {"whole-pixel", Affine::translation(3, 5)},
    {"flipped", Affine{-1, 0, 0, -1, 640, 300}},
    {"fractional", Affine::translation(100.37f, 40.61f)},
    {"scaled", Affine{1.73f, 0, 0, 0.91f, -20.2f, 12.5f}},
    {"scaled by 1.3", Affine{1.3f, 0, 0, 1.3f, -150.6f, -40.3f}},
    {"shrunk, mirrored", Affine{-0.57f, 0, 0, 1.2f, 600.4f, 60.3f}},
    {"turned", kTurned},
    {"nearly upright", nearlyUpright(0.0015f, 1.0005f, 30.3f, 12.7f)},
    {"nearly upright, other way", nearlyUpright(-0.004f, 0.9996f, 210.6f, 5.2f)},
    {"nearly upright, scaled", nearlyUpright(0.01f, 1.3f, -40.2f, 20.9f)},
    {"nearly upright, mirrored", Affine{-1.0004f, 0.0012f, 0.0012f, 1.0004f, 650.3f, 30.6f}},
    {"translucent", Affine::translation(40, 30), BlendFunc::normal(), 160},
    {"translucent, turned", kTurned, BlendFunc::normal(), 160},
    {"tinted", Affine::translation(12, 90), BlendFunc::normal(), 255, {200, 90, 30}},
    {"tinted, scaled", Affine{1.3f, 0, 0, 0.7f, 12.5f, 90.25f}, BlendFunc::normal(), 200, {200, 90, 30}},
    {"source alpha", Affine::translation(250, 8), {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}},
    {"copy", Affine::translation(180.5f, 150.25f), BlendFunc::disabled()},
    {"additive", Affine::translation(20, 200), BlendFunc::additive()},
    {"erase", Affine::translation(330, 120), {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}},
    {"alpha only", Affine::translation(60, 10), BlendFunc::normal(), 255, {255, 255, 255}, false,
     ColorMask::alphaOnly()},
    {"scissored", Affine::translation(0, 0), BlendFunc::normal(), 255, {255, 255, 255}, false, ColorMask::all(), true},
    {"solid", Affine::translation(500, 210), BlendFunc::normal(), 255, {10, 200, 40}, true},
    {"solid translucent", Affine::translation(90, 250), BlendFunc::normal(), 90, {0, 0, 0}, true},
};

// Texels all alike on the left, mixed on the right.
Image halfAlike(int w, int h) {
    Image img = picture(w, h, 4);
    for (int y = 0; y < h; ++y) std::fill(img.row(y), img.row(y) + w / 2, packRGBA(90, 20, 40, 200));
    return img;
}

struct Scene {
    // Two pictures of mixed rows, one whose texels are all alike (drawn as a solid quad), one of
    // long runs of equal texels (filled without sampling where it is scaled) and one alike only
    // on its left half.
    static constexpr int kPictures = 5;
    Image pictures[kPictures] = {picture(620, 180, 1), picture(90, 300, 2), Image(70, 50, packRGBA(60, 30, 100, 160)),
                                 runsPicture(330, 140, 3), halfAlike(200, 90)};
    TexelRows rows[kPictures] = {TexelRows::scan(pictures[0]), TexelRows::scan(pictures[1]),
                                 TexelRows::scan(pictures[2]), TexelRows::scan(pictures[3]),
                                 TexelRows::scan(pictures[4])};
    // Parts of pictures drawn with the rows of just that part, as atlas regions are: one of
    // mixed texels, one of runs, one all alike; the rows of a part given to a quad that reads
    // more than it (they must go unused); and a part drawn with the rows of the whole picture.
    struct Part {
        int picture;
        PixelRect area;
        Rect source;
    };
    static constexpr int kParts = 5;
    const Part parts[kParts] = {{0, {130, 20, 300, 120}, Rect(130, 20, 300, 120)},
                                {3, {40, 10, 250, 100}, Rect(40, 10, 250, 100)},
                                {4, {0, 0, 100, 90}, Rect(0, 0, 100, 90)},
                                {0, {130, 20, 300, 120}, Rect(100, 20, 330, 130)},
                                {0, {0, 0, 620, 180}, Rect(130, 20, 300, 120)}};
    TexelRows partRows[kParts] = {TexelRows::scan(pictures[0], parts[0].area),
                                  TexelRows::scan(pictures[3], parts[1].area),
                                  TexelRows::scan(pictures[4], parts[2].area),
                                  TexelRows::scan(pictures[0], parts[3].area),
                                  TexelRows::scan(pictures[0], parts[4].area)};

    // Every case over each picture and each part, then every case again in the reverse order.
    std::vector<DrawQuad> quads(bool withRows) const {
        std::vector<DrawQuad> out;
        auto add = [&](const QuadCase& c, int picture, int part = -1) {
            const Image& img = pictures[part < 0 ? picture : parts[part].picture];
            DrawQuad q;
            q.image = c.solid ? nullptr : &img;
            q.source = c.solid ? Rect(0, 0, 120, 70)
                       : part < 0 ? Rect(0, 0, float(img.width), float(img.height))
                                  : parts[part].source;
            q.toTarget = c.toTarget;
            q.blend = c.blend;
            q.opacity = c.opacity;
            q.r = c.tint.r, q.g = c.tint.g, q.b = c.tint.b;
            q.mask = c.mask;
            if (c.scissor) q.scissorOn = true, q.scissor = {70, 20, 400, 150};
            if (withRows && !c.solid) q.rows = part < 0 ? &rows[picture] : &partRows[part];
            out.push_back(q);
        };
        for (int picture = 0; picture < kPictures; ++picture)
            for (const QuadCase& c : kCases) add(c, picture);
        for (int part = 0; part < kParts; ++part)
            for (const QuadCase& c : kCases) add(c, 0, part);
        for (size_t i = std::size(kCases); i-- > 0;) add(kCases[i], int(i % kPictures));
        return out;
    }
};

void expectSameAsOneByOne(const std::vector<DrawQuad>& plain, const std::vector<DrawQuad>& withRows,
                          const uint32_t* clearColour, const char* what) {
    static const Image base = test::randomImage(700, 420, 5);
    for (SimdLevel level : availableSimdLevels()) {
        test::SimdLevelGuard guard;
        setSimdLevel(level);
        Image expected = base, batched = base;
        if (clearColour) Rasterizer::clear(expected, *clearColour);
        for (const DrawQuad& q : plain) Rasterizer::drawQuad(expected, q);
        Rasterizer::drawQuads(batched, withRows, clearColour);
        EXPECT_EQ(batched.pixels, expected.pixels) << what << " at SIMD level " << int(level);
    }
}

TEST(BatchSkip, RowsChangeNoPixelOfAnyQuad) {
    const Scene scene;
    const std::vector<DrawQuad> plain = scene.quads(false), withRows = scene.quads(true);
    // Each case alone, then over an opaque picture drawn first (its pixels hidden in part).
    for (size_t i = 0; i < plain.size(); ++i) {
        expectSameAsOneByOne({plain[i]}, {withRows[i]}, nullptr, kCases[i % std::size(kCases)].name);
        std::vector<DrawQuad> under{plain[0], plain[i]}, underRows{withRows[0], withRows[i]};
        expectSameAsOneByOne(under, underRows, nullptr, kCases[i % std::size(kCases)].name);
    }
    // All of them piled up, with and without a clear of the target.
    const uint32_t clearColour = packRGBA(20, 40, 60, 255);
    expectSameAsOneByOne(plain, withRows, nullptr, "the pile");
    expectSameAsOneByOne(plain, withRows, &clearColour, "the pile after a clear");
}

// Narrowed to the pixels whose texels are not all clear, a row never reaches past the pixels
// the quad covers: beyond them a sample reads other texels, or the pixel lies outside the
// target. Quads upright and nearly so, scaled, anywhere over the target's edges.
TEST(BatchSkip, VisiblePixelsLieWithinTheCoveredOnes) {
    const Image img = picture(120, 40, 7);
    const TexelRows rows = TexelRows::scan(img);
    const Image target(100, 60);
    const SpanKernels& kernels = spanKernels(activeSimdLevel());
    std::mt19937 rng(11);
    int rowsNarrowed = 0;
    for (int k = 0; k < 400; ++k) {
        DrawQuad q;
        q.image = &img;
        q.source = Rect(0, 0, 120, 40);
        const float scale = 0.5f + float(rng() % 1000) / 500.0f;
        const float turn = k % 2 ? 0.0f : (float(rng() % 200) - 100) / 10000.0f;
        q.toTarget = nearlyUpright(turn, scale, float(rng() % 12000) / 100.0f - 60, float(rng() % 4000) / 100.0f);
        DrawQuad withRows = q;
        withRows.rows = &rows;
        PreparedQuad plain, narrowed;
        ASSERT_EQ(plain.prepare(target, q, kernels), narrowed.prepare(target, withRows, kernels));
        for (int y = plain.rowBegin(); y < plain.rowEnd(); ++y) {
            int cover0, a, b, x0, x1;
            plain.span(y, cover0, a, b);
            narrowed.span(y, cover0, x0, x1);
            if (x0 >= x1) continue;
            rowsNarrowed += x0 > a || x1 < b;
            ASSERT_GE(x0, a) << "quad " << k << " row " << y;
            ASSERT_LE(x1, b) << "quad " << k << " row " << y;
        }
    }
    EXPECT_GT(rowsNarrowed, 0);
}

// Texels in a run are opaque only at alpha 255; clear ones are 0 in every channel.
TEST(BatchSkip, RowScanFindsVisibleAndOpaqueRuns) {
    Image img(12, 3);
    const uint32_t opaque = packRGBA(9, 8, 7, 255), half = packRGBA(4, 4, 4, 128);
    for (int x : {2, 3, 4, 6, 7, 8, 9}) img.row(0)[x] = opaque;  // runs of 3 and 4
    img.row(0)[10] = half;
    img.row(1)[5] = packRGBA(1, 0, 0, 0);  // no alpha, but not clear
    TexelRows rows = TexelRows::scan(img);
    ASSERT_EQ(rows.rows.size(), 3u);
    const TexelRow& r0 = rows.rows[0];
    EXPECT_EQ(r0.visibleBegin, 2);
    EXPECT_EQ(r0.visibleEnd, 11);
    EXPECT_EQ(r0.opaqueBegin, 6);
    EXPECT_EQ(r0.opaqueEnd, 10);
    EXPECT_EQ(rows.rows[1].visibleBegin, 5);
    EXPECT_EQ(rows.rows[1].visibleEnd, 6);
    EXPECT_EQ(rows.rows[1].opaqueEnd - rows.rows[1].opaqueBegin, 0);
    EXPECT_EQ(rows.rows[2].visibleEnd - rows.rows[2].visibleBegin, 0);
    EXPECT_FALSE(rows.uniform);
    EXPECT_EQ(r0.uniformEnd - r0.uniformBegin, 0);  // four alike: too short to count
    Image runs(40, 1, half);
    for (int x : {0, 1, 2, 30}) runs.row(0)[x] = opaque;
    const TexelRow run = TexelRows::scan(runs).rows[0];
    EXPECT_EQ(run.uniformBegin, 3);
    EXPECT_EQ(run.uniformEnd, 30);
    EXPECT_EQ(run.uniformTexel, half);
    const TexelRows flat = TexelRows::scan(Image(9, 4, half));
    EXPECT_TRUE(flat.uniform);
    EXPECT_EQ(flat.uniformTexel, half);
    Image almost(9, 4, half);
    almost.row(3)[8] = opaque;  // only the last texel differs
    EXPECT_FALSE(TexelRows::scan(almost).uniform);
}

}  // namespace
}  // namespace eng
