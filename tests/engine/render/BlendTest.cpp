// Blend functions, colour masks and modulation, checked against GL's formula on premultiplied
// colours and across every SIMD level.
#include <gtest/gtest.h>

#include <cmath>

#include "RasterTestUtil.h"
#include "engine/render/Rasterizer.h"

namespace eng {
namespace {

using F = BlendFactor;
using test::availableSimdLevels;
using test::blitQuad;
using test::randomImage;

// GL's blend on normalised channels: clamp(s * fs + d * fd), stored rounded to nearest.
double factor(F f, uint32_t s, uint32_t d, int c) {
    // Alpha sits in byte 3 of a packed pixel, so n(p, 3) reads it whatever channel c is being
    // worked out.
    auto n = [](uint32_t p, int i) { return ((p >> (8 * i)) & 0xFF) / 255.0; };
    switch (f) {
        case F::Zero: return 0;
        case F::One: return 1;
        case F::SrcColor: return n(s, c);
        case F::OneMinusSrcColor: return 1 - n(s, c);
        case F::SrcAlpha: return n(s, 3);
        case F::OneMinusSrcAlpha: return 1 - n(s, 3);
        case F::DstAlpha: return n(d, 3);
        case F::OneMinusDstAlpha: return 1 - n(d, 3);
        case F::DstColor: return n(d, c);
        case F::OneMinusDstColor: return 1 - n(d, c);
        // Alpha's own factor is 1, while a colour channel gets the smaller of the source alpha and
        // the room left in the target's alpha. With source alpha 200 and target alpha 100 that is
        // min(200, 155) / 255, so 155 / 255.
        case F::SrcAlphaSaturate: return c == 3 ? 1 : std::min(n(s, 3), 1 - n(d, 3));
    }
    // The cases above return by themselves, so control comes here only for a value none of them
    // names.
    return 0;
}

// Works the expected pixel out in floating point, one channel at a time, independently of the
// rasterizer's integer code. For SrcAlpha, OneMinusSrcAlpha with (128, 0, 0, 128) over (0, 0, 255,
// 255), red is 128 * 128 / 255 = 64.25, stored as 64, and alpha is 64.25 + 127 = 191.25, stored as
// 191.
uint32_t glBlend(BlendFunc f, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int c = 0; c < 4; ++c) {
        double sv = ((s >> (8 * c)) & 0xFF) / 255.0, dv = ((d >> (8 * c)) & 0xFF) / 255.0;
        // The clamp has to come before packing: One, One on 200 and 100 gives 300, which would
        // carry into the next channel's byte if it were not cut to 255.
        double v = std::clamp(sv * factor(f.src, s, d, c) + dv * factor(f.dst, s, d, c), 0.0, 1.0);
        r |= uint32_t(std::lround(v * 255)) << (8 * c);
    }
    return r;
}

// Failure messages compare pixels as eight hex digits, alpha first, so a wrong channel can be read
// off directly. The buffer has room for the digits and the terminator.
std::string hex(uint32_t p) {
    char b[16];
    snprintf(b, sizeof b, "%08X", p);
    return b;
}

// Source and target pixels as RGBA bytes; expected values worked out by hand.
struct BlendCase {
    const char* name;
    BlendFunc func;
    ColorMask mask;
    // The expected value is the whole target pixel after the draw, so channels the mask shuts out
    // must hold dst's bytes.
    uint32_t src, dst, expected;
};

TEST(Blend, GameBlendFunctionsOnKnownPixels) {
    const ColorMask all = ColorMask::all(), alpha = ColorMask::alphaOnly();
    // The halves are chosen so that rounding shows. "Erase half" keeps 127 / 255 of the target, so
    // 200 becomes 99.6, stored as 100, and 50 becomes 24.9, stored as 25. "Additive src-alpha"
    // adds 64.25 to a red of 100, giving 164, while its alpha of 255 + 64.25 clamps to 255.
    const BlendCase cases[] = {
        {"default half red over blue", BlendFunc::normal(), all, packRGBA(128, 0, 0, 128),
         packRGBA(0, 0, 255, 255), packRGBA(128, 0, 127, 255)},
        {"src-alpha half red over blue", {F::SrcAlpha, F::OneMinusSrcAlpha}, all,
         packRGBA(128, 0, 0, 128), packRGBA(0, 0, 255, 255), packRGBA(64, 0, 127, 191)},
        {"additive src-alpha clamps", BlendFunc::additive(), all, packRGBA(128, 0, 0, 128),
         packRGBA(100, 100, 100, 255), packRGBA(164, 100, 100, 255)},
        {"one-one saturates", {F::One, F::One}, all, packRGBA(200, 10, 0, 200),
         packRGBA(100, 10, 0, 100), packRGBA(255, 20, 0, 255)},
        {"erase opaque", {F::Zero, F::OneMinusSrcAlpha}, all, packRGBA(9, 9, 9, 255),
         packRGBA(200, 100, 50, 200), 0},
        {"erase half", {F::Zero, F::OneMinusSrcAlpha}, all, packRGBA(0, 0, 0, 128),
         packRGBA(200, 100, 50, 200), packRGBA(100, 50, 25, 100)},
        {"mask hole opaque", {F::Zero, F::OneMinusSrcAlpha}, alpha, packRGBA(255, 255, 255, 255),
         packRGBA(200, 100, 50, 200), packRGBA(200, 100, 50, 0)},
        {"mask hole half", {F::Zero, F::OneMinusSrcAlpha}, alpha, packRGBA(128, 128, 128, 128),
         packRGBA(200, 100, 50, 200), packRGBA(200, 100, 50, 100)},
        {"mask transparent", {F::Zero, F::OneMinusSrcAlpha}, alpha, 0,
         packRGBA(200, 100, 50, 200), packRGBA(200, 100, 50, 200)},
        {"default colour-only mask keeps alpha", BlendFunc::normal(), {true, true, true, false},
         packRGBA(0, 255, 0, 255), packRGBA(10, 20, 30, 40), packRGBA(0, 255, 0, 40)},
    };
    test::SimdLevelGuard guard;
    for (SimdLevel level : availableSimdLevels()) {
        // The level is not an argument of drawQuad, so it must be selected before the draw it is
        // meant for.
        setSimdLevel(level);
        for (const BlendCase& c : cases) {
            // 19 pixels: a full vector step of each width plus a scalar tail.
            Image src(19, 1, c.src), dst(19, 1, c.dst);
            // Blending reads the target, so each case draws once into images made anew.
            DrawQuad q = blitQuad(src, 0, 0);
            q.blend = c.func;
            q.mask = c.mask;
            Rasterizer::drawQuad(dst, q);
            for (int x = 0; x < 19; ++x)
                ASSERT_EQ(hex(dst.at(x, 0)), hex(c.expected))
                    << c.name << " at x=" << x << " (" << simdLevelName(level) << ")";
        }
    }
}

TEST(Blend, EveryFactorPairMatchesGlOnRandomPixels) {
    // Eleven factors on either side give 121 pairs, each drawn at each available level.
    const F factors[] = {F::Zero, F::One, F::SrcColor, F::OneMinusSrcColor, F::SrcAlpha,
                         F::OneMinusSrcAlpha, F::DstAlpha, F::OneMinusDstAlpha, F::DstColor,
                         F::OneMinusDstColor, F::SrcAlphaSaturate};
    Image src = randomImage(37, 5, 1), base = randomImage(37, 5, 2);
    test::SimdLevelGuard guard;
    for (SimdLevel level : availableSimdLevels()) {
        setSimdLevel(level);
        for (F sf : factors) {
            for (F df : factors) {
                // Each pair starts from an untouched copy, because glBlend is given base's pixels
                // as the target values from before the draw.
                Image dst = base;
                DrawQuad q = blitQuad(src, 0, 0);
                q.blend = {sf, df};
                Rasterizer::drawQuad(dst, q);
                // Source and target are both 37 by 5 and the quad lies unscaled at the origin, so
                // pixel i of one falls on pixel i of the other.
                for (size_t i = 0; i < dst.pixels.size(); ++i)
                    ASSERT_EQ(hex(dst.pixels[i]), hex(glBlend(q.blend, src.pixels[i], base.pixels[i])))
                        << "factors " << int(sf) << "," << int(df) << " pixel " << i << " ("
                        << simdLevelName(level) << ")";
            }
        }
    }
}

TEST(Blend, OpacityAndTintModulateTexelsAndSolidQuads) {
    Image texel(9, 1, packRGBA(200, 100, 50, 255));
    // Row 0 takes the textured quad and row 1 the solid one, so neither result can disturb the
    // other.
    Image dst(9, 2);
    DrawQuad q = blitQuad(texel, 0, 0);
    q.r = 255;
    q.g = 128;
    q.b = 0;
    q.opacity = 128;
    Rasterizer::drawQuad(dst, q);
    // Factors (r, g, b) * opacity = (128, 64, 0) and alpha 128, each rounded.
    EXPECT_EQ(hex(dst.at(8, 0)), hex(packRGBA(100, 25, 0, 128)));

    // A quad without an image is filled with its colour: source gives only its size, and toTarget
    // moves it down to row 1.
    DrawQuad solid;
    solid.source = Rect(0, 0, 9, 1);
    solid.toTarget = Affine::translation(0, 1);
    solid.r = 255;
    solid.g = 0;
    solid.b = 0;
    solid.opacity = 128;
    Rasterizer::drawQuad(dst, solid);
    EXPECT_EQ(hex(dst.at(0, 1)), hex(packRGBA(128, 0, 0, 128)));

    // Opacity 0 leaves the target alone under source-over, but (One, Zero) still writes zero.
    Image keep(4, 1, packRGBA(1, 2, 3, 4));
    // The target is now a single row, so the earlier shift by one would put the quad below it. The
    // quad is still 9 wide on a target of 4, so it is clipped as well.
    solid.toTarget = Affine::identity();
    solid.opacity = 0;
    Rasterizer::drawQuad(keep, solid);
    EXPECT_EQ(hex(keep.at(0, 0)), hex(packRGBA(1, 2, 3, 4)));
    // Skipping a quad because its opacity is 0 is right only when the blend function then keeps
    // the target; with blending disabled the zero source replaces it.
    solid.blend = BlendFunc::disabled();
    Rasterizer::drawQuad(keep, solid);
    EXPECT_EQ(hex(keep.at(0, 0)), "00000000");
}

// Every path (exact, flipped, modulated, bilinear, solid, masked, generic) gives the same
// pixels at every SIMD level.
TEST(Blend, SimdLevelsAgreeBitForBit) {
    Image src = randomImage(70, 33, 7), base = randomImage(96, 80, 8);
    // The list is built once and replayed in the same order for each level, as later quads blend
    // over what earlier ones left.
    std::vector<DrawQuad> quads;
    const BlendFunc funcs[] = {BlendFunc::normal(), {F::SrcAlpha, F::OneMinusSrcAlpha},
                               BlendFunc::additive(), {F::One, F::One},
                               {F::Zero, F::OneMinusSrcAlpha}, BlendFunc::disabled(),
                               {F::DstColor, F::OneMinusSrcAlpha}};
    const Affine transforms[] = {
        Affine::translation(3, 4),
        Affine{-1, 0, 0, 1, 80, 10},
        Affine{1, 0, 0, -1, 5, 60},
        Affine{1.7f, 0.4f, -0.5f, 1.3f, 20.3f, 2.6f},
        Affine::scaling(0.61f, 1.9f) * Affine::translation(7.25f, 1.5f),
        // Unscaled and unturned at fractional positions: one texel per pixel, fixed weights.
        Affine::translation(10.37f, 6.5f),
        Affine::translation(-3.71f, 40.02f),
        // Turned a little, at scales of 1 and more: neighbouring pixels read neighbouring texels.
        Affine{0.9999f, 0.0151f, -0.0151f, 0.9999f, 6.74f, 3.68f},
        Affine{1.2f, -0.0284f, 0.0284f, 1.2f, 2.2f, 12.9f},
        Affine{2.6f, 0.09f, -0.09f, 2.6f, -30.4f, -7.1f},
    };
    for (const Affine& t : transforms) {
        for (BlendFunc f : funcs) {
            // Variant 0 is the plain image, 1 the image with tint and opacity, and 2 a solid quad
            // with the same tint and opacity. Ten transforms, seven functions and three variants
            // make 210 quads.
            for (int variant = 0; variant < 3; ++variant) {
                DrawQuad q;
                q.image = variant == 2 ? nullptr : &src;
                q.source = Rect(2, 1, 61, 30);
                q.toTarget = t;
                q.blend = f;
                if (variant >= 1) { q.r = 90; q.g = 200; q.b = 255; q.opacity = 170; }
                // Of the functions listed only the erasing one has a zero source factor, so it
                // alone takes the masked path.
                if (f.src == F::Zero) q.mask = ColorMask::alphaOnly();
                quads.push_back(q);
            }
        }
    }
    // Sources one texel wide or high, and sources against the image's right and bottom edges.
    const Rect narrow[] = {Rect(5, 3, 1, 20), Rect(4, 9, 30, 1), Rect(40, 20, 30, 13)};
    for (const Rect& r : narrow) {
        // These indices pick the scaled, turned and fractionally placed entries, so reordering the
        // transforms list changes what is tested here.
        for (const Affine& t : {transforms[3], transforms[4], transforms[5], transforms[6], transforms[7], transforms[8]}) {
            DrawQuad q;
            q.image = &src;
            q.source = r;
            q.toTarget = t;
            quads.push_back(q);
        }
    }
#if defined(__x86_64__) || defined(__aarch64__)
    // These processors always run the SSE2 kernels (ARM's as NEON): the test compares them.
    ASSERT_GE(int(detectedSimdLevel()), int(SimdLevel::Sse2));
#endif
    test::SimdLevelGuard guard;
    // The scalar kernels give the reference picture. This shows only that the levels agree;
    // whether the colours are right is for the tests above.
    setSimdLevel(SimdLevel::Scalar);
    Image expected = base;
    for (const DrawQuad& q : quads) Rasterizer::drawQuad(expected, q);
    for (SimdLevel level : availableSimdLevels()) {
        setSimdLevel(level);
        Image got = base;
        for (const DrawQuad& q : quads) Rasterizer::drawQuad(got, q);
        // Differences are counted rather than asserted one by one, so a failure gives its extent
        // and the remaining levels still run.
        size_t diff = 0;
        for (size_t i = 0; i < got.pixels.size(); ++i) diff += got.pixels[i] != expected.pixels[i];
        EXPECT_EQ(diff, 0u) << simdLevelName(level);
    }
}

}  // namespace
}  // namespace eng
