#pragma once
// Lays a label's text out in its box: paragraphs shaped, lines broken and aligned, glyphs
// placed in image pixels (origin top-left, y downwards).
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/ShapedParagraph.h"
#include "engine/text/TextStyle.h"

namespace eng {

class FontFace;
class FontLibrary;

struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t id = 0;
    size_t cluster = 0;  // index in the laid-out text of the first code point of its cluster
    float x = 0;         // pen position plus offset, pixels from the box's left edge
    float y = 0;         // baseline minus offset, pixels from the box's top edge
};

class TextLayout {
public:
    // `text` holds no control characters but '\n', which starts a new paragraph.
    TextLayout(const std::u32string& text, const TextStyle& style, FontFace& base,
               FontLibrary& fonts);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Whole pixels: the style's dimensions, with 0 replaced by the text's extent.
    int boxWidth() const { return boxWidth_; }
    int boxHeight() const { return boxHeight_; }
    float textWidth() const { return textWidth_; }
    float textHeight() const { return textHeight_; }
    int lineCount() const { return int(lines_.size()); }
    int missingGlyphs() const { return missing_; }
    float fontSize() const { return size_; }

private:
    struct Line {
        size_t paragraph = 0;
        LineRange range;
        float ascent = 0, descent = 0, gap = 0;
        float height() const { return ascent + descent + gap; }
    };

    void breakParagraphs(float wrapWidth);
    void measureLine(Line& line) const;
    void place(const TextStyle& style);
    void placeLine(const Line& line, float x, float baseline);

    float size_;
    FontFace& base_;
    std::vector<ShapedParagraph> paragraphs_;
    std::vector<size_t> paragraphStart_;  // index in the text of each paragraph's start
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float textWidth_ = 0, textHeight_ = 0;
    int boxWidth_ = 0, boxHeight_ = 0;
    int missing_ = 0;
};

}  // namespace eng
