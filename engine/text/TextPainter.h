#pragma once
// Draws a laid-out text into an image: anti-aliased white glyphs over an optional black
// drop shadow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace eng {

struct GlyphBitmap;

class TextPainter {
public:
    // An image of the layout's box size times `scale` (rounded up). Colour channels are
    // premultiplied: white text over a shadow of opacity `shadowOpacity`, so a tint of the image
    // colours the text only. At a scale the glyphs are rasterised at that multiple of the font
    // size, where the layout put them times the scale (the lines stay the layout's).
    static Image paint(const TextLayout& layout, const TextStyle& style, float scale = 1);

    // Coverage (0-255) of the glyphs in a width x height mask, overlapping glyphs united.
    static std::vector<uint8_t> coverage(const TextLayout& layout, int width, int height, float scale = 1);
    // The picture's side for a box side of `points` at `scale`.
    static int pictureSide(int points, float scale);

    // The shadow's coverage: `mask` moved by `offset` (x right, y up) and softened with a
    // Gaussian of the given radius.
    static std::vector<uint8_t> shadow(const std::vector<uint8_t>& mask, int width, int height,
                                       Vec2 offset, float blur);

private:
    static void blit(const GlyphBitmap& bitmap, int x, int y, std::vector<uint8_t>& mask,
                     int width, int height);
    static void blur(std::vector<float>& mask, int width, int height, float radius);
};

}  // namespace eng
