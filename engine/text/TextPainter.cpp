/*
 * Turns a finished TextLayout into premultiplied RGBA pixels. Glyph bitmaps are first united into
 * one 8-bit coverage mask, the shadow is derived from that mask by shifting and blurring it, and
 * the two are composited per pixel at the end. Masks are row-major with no padding, width times
 * height entries, so each step must be given the same width and height. Layout positions stay in
 * points and are scaled only here.
 */
#include "engine/text/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontFace.h"

namespace eng {
namespace {

// Screen blend, a + (255 - a) * b / 255 rounded, so overlaps never exceed 255: 128 with 128 gives
// 128 + 64 = 192.
uint8_t unite(uint8_t a, uint8_t b) { return uint8_t(a + ((255 - a) * b + 127) / 255); }

std::vector<float> gaussianKernel(float radius) {
    int half = int(std::ceil(radius));
    float sigma = std::max(radius / 2, 0.5f);
    std::vector<float> k(2 * half + 1);
    float sum = 0;
    for (int i = -half; i <= half; ++i) sum += k[i + half] = std::exp(-i * i / (2 * sigma * sigma));
    for (float& v : k) v /= sum;
    return k;
}

// One pass of a separable convolution along rows (step 1) or columns (step width).
void convolve(const std::vector<float>& in, std::vector<float>& out, int length, int lines,
              int step, int lineStep, const std::vector<float>& kernel) {
    int half = int(kernel.size() / 2);
    for (int l = 0; l < lines; ++l)
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -half; k <= half; ++k) {
                int j = i + k;
                // Samples beyond the edge count as zero, so a shadow touching the border fades
                // there.
                if (j >= 0 && j < length) sum += kernel[k + half] * in[l * lineStep + j * step];
            }
            out[l * lineStep + i * step] = sum;
        }
}

}  // namespace

void TextPainter::blit(const GlyphBitmap& bitmap, int x, int y, std::vector<uint8_t>& mask,
                       int width, int height) {
    // Clips the bitmap to the mask: at x = -3 the first three columns are skipped.
    int x0 = std::max(0, -x), y0 = std::max(0, -y);
    int x1 = std::min(bitmap.width, width - x), y1 = std::min(bitmap.height, height - y);
    for (int row = y0; row < y1; ++row) {
        const uint8_t* src = bitmap.coverage.data() + size_t(row) * bitmap.width;
        uint8_t* dst = mask.data() + size_t(y + row) * width + x;
        for (int col = x0; col < x1; ++col)
            if (src[col]) dst[col] = unite(dst[col], src[col]);
    }
}

int TextPainter::pictureSide(int points, float scale) {
    if (scale == 1) return points;
    // The 0.001 absorbs float noise: 100 points at 1.1f is 110.000002, which must give 110, not
    // 111.
    return std::max(0, int(std::ceil(double(points) * scale - 0.001)));
}

std::vector<uint8_t> TextPainter::coverage(const TextLayout& layout, int width, int height, float scale) {
    std::vector<uint8_t> mask(size_t(width) * height, 0);
    const int steps = FontFace::kSubpixelSteps;
    const float size = layout.fontSize() * scale;
    for (const PlacedGlyph& g : layout.glyphs()) {
        const float gx = g.x * scale, gy = g.y * scale;
        float px = std::floor(gx);
        int subpixel = int(std::lround((gx - px) * steps));
        // A fraction that rounds up to a full step belongs to the next pixel: with 4 steps, 0.9
        // rounds to 4, hence subpixel 0 one pixel right.
        if (subpixel == steps) { px += 1; subpixel = 0; }
        const GlyphBitmap& bitmap = g.face->glyph(g.id, size, subpixel);
        int y = int(std::lround(gy)) - bitmap.top;
        blit(bitmap, int(px) + bitmap.left, y, mask, width, height);
    }
    return mask;
}

void TextPainter::blur(std::vector<float>& mask, int width, int height, float radius) {
    std::vector<float> kernel = gaussianKernel(radius);
    std::vector<float> tmp(mask.size());
    // Rows go into tmp and columns come back, since convolve reads neighbours that writing in
    // place would have overwritten.
    convolve(mask, tmp, width, height, 1, width, kernel);
    convolve(tmp, mask, height, width, width, 1, kernel);
}

std::vector<uint8_t> TextPainter::shadow(const std::vector<uint8_t>& mask, int width, int height,
                                         Vec2 offset, float blurRadius) {
    int dx = int(std::lround(offset.x)), dy = -int(std::lround(offset.y));  // image y is down
    std::vector<float> moved(mask.size(), 0);
    for (int y = 0; y < height; ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= height) continue;
        for (int x = 0; x < width; ++x) {
            int sx = x - dx;
            if (sx >= 0 && sx < width) moved[size_t(y) * width + x] = mask[size_t(sy) * width + sx];
        }
    }
    if (blurRadius > 0) blur(moved, width, height, blurRadius);
    std::vector<uint8_t> out(mask.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint8_t(std::clamp(std::lround(moved[i]), 0L, 255L));
    return out;
}

Image TextPainter::paint(const TextLayout& layout, const TextStyle& style, float scale) {
    int width = pictureSide(layout.boxWidth(), scale), height = pictureSide(layout.boxHeight(), scale);
    Image image(width, height);
    if (image.empty()) return image;
    std::vector<uint8_t> text = coverage(layout, width, height, scale);
    std::vector<uint8_t> under;
    float opacity = std::clamp(style.shadowOpacity, 0.0f, 1.0f);
    // Offset and blur are in points, so they scale with the picture. An empty `under` means no
    // shadow below.
    if (style.shadow && opacity > 0)
        under = shadow(text, width, height, style.shadowOffset * scale, style.shadowBlur * scale);
    for (size_t i = 0; i < text.size(); ++i) {
        int t = text[i];
        int s = under.empty() ? 0 : int(std::lround(under[i] * opacity));
        // Black adds nothing to the colour channels, only to alpha: t = 100 over s = 128 gives
        // colour 100, alpha 178. Alpha is never below t, as premultiplied colour requires.
        int a = t + ((255 - t) * s + 127) / 255;  // white text over black shadow
        image.pixels[i] = packRGBA(uint8_t(t), uint8_t(t), uint8_t(t), uint8_t(a));
    }
    return image;
}

}  // namespace eng
