/*
 * Fills images from sine and distance formulas, then places them as quads with a fixed-seed
 * generator, so each run draws the same frame. The pixel functions hand straight colours to one
 * helper that premultiplies and packs them. The frame builder makes the images first, then the
 * quads that point at them, and finally adds up the quads' areas for throughput figures. The quads
 * own no pixels, so the content must outlive them.
 */
#include "BenchContent.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng::bench {

namespace {
// Clamps first, so callers may pass colours outside 0-255. Adding 127 before the division rounds
// to nearest: c = 200 and a = 128 give 25727 / 255 = 100, and c = 255 gives exactly a.
uint32_t premul(int r, int g, int b, int a) {
    a = std::clamp(a, 0, 255);
    auto m = [a](int c) { return uint8_t((std::clamp(c, 0, 255) * a + 127) / 255); };
    return packRGBA(m(r), m(g), m(b), uint8_t(a));
}
}  // namespace

Image mixedAlphaImage(int w, int h, int variant) {
    Image img(w, h);
    float k = variant * 0.7f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = std::sin(x / 53.0f + k) * std::cos(y / 41.0f - k);
            // s = 0.5 gives 278, hence 255; s = -0.5 gives -22, hence 0. Translucent pixels lie in
            // the bands where s is roughly between -0.43 and 0.42.
            int a = int(128 + 300 * s);  // clamps to 0 or 255 over most of the picture
            img.pixels[size_t(y) * w + x] = premul(x / 4 + variant * 30, y / 3, 200 - variant * 20, a);
        }
    return img;
}

Image spriteImage(int size, int variant) {
    Image img(size, size);
    float c = size / 2.0f, r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // Alpha falls over the outer three pixels of the radius. At size 16, r is 7, so d = 4
            // is still opaque, 5.5 gives 127 and 7 gives 0.
            int a = int(std::clamp((r - d) / 3.0f, 0.0f, 1.0f) * 255);
            if (std::abs(y - size / 3) < size / 10) a = a * 3 / 5;
            img.pixels[size_t(y) * size + x] =
                premul(60 + variant * 40, 255 - x * 200 / size, y * 255 / size, a);
        }
    return img;
}

FrameContent makeFrameContent() {
    FrameContent fc;
    for (int i = 0; i < 6; ++i) fc.fullScreen.push_back(mixedAlphaImage(kFrameW, kFrameH, i));
    // Both image lists are complete before a quad takes an address from them; a later push_back
    // could move the images.
    const int sizes[] = {16, 24, 32, 48, 64, 96, 128, 160, 192, 224, 256};
    for (int i = 0; i < 11; ++i) fc.sprites.push_back(spriteImage(sizes[i], i % 5));
    auto area = [](const DrawQuad& q) {
        return (long long)std::llround(std::fabs(q.toTarget.determinant()) * q.source.size.width *
                                       q.source.size.height);
    };
    for (const Image& img : fc.fullScreen) {
        DrawQuad q;
        q.image = &img;
        q.source = Rect(0, 0, kFrameW, kFrameH);
        fc.before.push_back(q);
    }
    std::mt19937 rng(2024);
    auto sprite = [&](int i) {
        const Image& img = fc.sprites[rng() % fc.sprites.size()];
        DrawQuad q;
        q.image = &img;
        q.source = Rect(0, 0, float(img.width), float(img.height));
        float x = float(rng() % (kFrameW - 64)), y = float(rng() % (kFrameH - 64));
        float half = img.width / 2.0f;
        if (i % 5 == 4) {
            // One sprite in five turns and grows or shrinks (0.6-1.4) about its centre.
            float ang = float(rng() % 360) * 3.14159265f / 180, s = 0.6f + float(rng() % 81) / 100;
            float cs = std::cos(ang) * s, sn = std::sin(ang) * s;
            // The rightmost factor applies first: centre to the origin, turn and scale, then out
            // to the sprite's place. One half serves both axes because sprites are square.
            q.toTarget = Affine::translation(x + half, y + half) * Affine{cs, sn, -sn, cs, 0, 0} *
                         Affine::translation(-half, -half);
        } else {
            q.toTarget = Affine::translation(x, y);
        }
        return q;
    };
    for (int i = 0; i < 150; ++i) {
        DrawQuad q = sprite(i);
        (i < 100 ? fc.before : fc.after).push_back(q);
    }
    for (int i = 0; i < 20; ++i) fc.intoTexture.push_back(sprite(i));
    fc.textureQuad.image = &fc.texture;
    fc.textureQuad.source = Rect(0, 0, kFrameW, kFrameH);
    for (auto* list : {&fc.before, &fc.intoTexture, &fc.after})
        for (const DrawQuad& q : *list) fc.pixelsDrawn += area(q);
    fc.pixelsDrawn += area(fc.textureQuad);
    return fc;
}

}  // namespace eng::bench
