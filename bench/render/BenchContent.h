#pragma once
// Images and quads the render benchmarks draw: made from formulas, the same every run.
#include <cstdint>
#include <vector>

#include "engine/render/DrawQuad.h"
#include "engine/render/Image.h"

namespace eng::bench {

constexpr int kFrameW = 1024, kFrameH = 768;

// A full-screen picture whose alpha is a mix of opaque, clear and translucent regions.
Image mixedAlphaImage(int w, int h, int variant);
// A round sprite: opaque inside, a soft edge, clear corners, a translucent stripe.
Image spriteImage(int size, int variant);

// One frame: six full-screen images, 150 sprites of 16-256 px (one in five rotated and scaled,
// the rest at whole-pixel positions), and a render-texture pass (20 sprites into a second
// full-screen image, which is then drawn on the frame).
struct FrameContent {
    std::vector<Image> fullScreen;
    std::vector<Image> sprites;
    std::vector<DrawQuad> before;        // onto the frame, before the render texture
    std::vector<DrawQuad> intoTexture;   // into the render texture
    Image texture{kFrameW, kFrameH};     // the render texture's pixels
    DrawQuad textureQuad;                // the render texture onto the frame
    std::vector<DrawQuad> after;         // onto the frame, after the render texture
    long long pixelsDrawn = 0;           // area of all quads, for reporting
};
FrameContent makeFrameContent();

}  // namespace eng::bench
