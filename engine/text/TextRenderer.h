#pragma once
// Renders label text: system fonts with per-script fallback, bidi, HarfBuzz shaping, line
// wrapping, alignment and a drop shadow, into a white premultiplied image (the label's
// colour tints it). One point is one pixel, or `scale` pixels. Labels are rendered while screens are built,
// not per frame; faces and glyph bitmaps are cached between calls.
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/RenderedText.h"
#include "engine/text/TextStyle.h"

namespace eng {

class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts = FontLibrary::shared());

    // Invalid UTF-8 is shown as U+FFFD and logged once; "\r\n", "\r" and "\n" break lines,
    // tabs count as spaces and other control characters are dropped. A font size of 0 or
    // less, or no installed font, gives an empty (transparent) box and a log line.
    RenderedText render(const std::string& utf8, const TextStyle& style);
    // The same box, lines and sizes in points, with the picture painted at `scale` pixels a
    // point (for a frame drawn larger than the design).
    RenderedText render(const std::string& utf8, const TextStyle& style, float scale);
    // The same layout without painting: sizes and line count only (the image stays empty).
    RenderedText measure(const std::string& utf8, const TextStyle& style);

private:
    // `scale` 0: sizes only, no picture.
    RenderedText layOut(const std::string& utf8, const TextStyle& style, float scale);

    FontLibrary& fonts_;
};

// Renders with the shared font library.
RenderedText renderText(const std::string& utf8, const TextStyle& style, float scale = 1);
RenderedText measureText(const std::string& utf8, const TextStyle& style);

}  // namespace eng
