#pragma once
// Small helpers shared by the rasteriser tests.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/DrawQuad.h"
#include "engine/render/Image.h"
#include "engine/render/SimdLevel.h"

namespace eng::test {

// Every SIMD level this CPU can run, scalar first.
inline std::vector<SimdLevel> availableSimdLevels() {
    std::vector<SimdLevel> levels;
    for (int l = 0; l <= int(detectedSimdLevel()); ++l) levels.push_back(SimdLevel(l));
    return levels;
}

// Restores the detected level when a test ends.
struct SimdLevelGuard {
    ~SimdLevelGuard() { setSimdLevel(detectedSimdLevel()); }
};

// A random valid premultiplied pixel; a quarter of them fully transparent, a quarter opaque.
inline uint32_t randomPremultiplied(std::mt19937& rng) {
    uint32_t kind = rng() % 4;
    uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
    auto c = [&] { return a == 0 ? 0u : uint32_t(rng() % (a + 1)); };
    uint32_t r = c(), g = c(), b = c();
    return packRGBA(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}

inline Image randomImage(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h);
    for (auto& p : img.pixels) p = randomPremultiplied(rng);
    return img;
}

// A quad showing the whole image at an integer offset.
inline DrawQuad blitQuad(const Image& img, float x, float y) {
    DrawQuad q;
    q.image = &img;
    q.source = Rect(0, 0, float(img.width), float(img.height));
    q.toTarget = Affine::translation(x, y);
    return q;
}

}  // namespace eng::test
