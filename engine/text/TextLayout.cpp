#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontFace.h"
#include "engine/text/LineBreaker.h"

namespace eng {
namespace {

// Kana decide Japanese, Hangul Korean; Han characters alone are taken as Chinese.
CjkLocale cjkLocaleOf(const std::u32string& text) {
    bool hangul = false;
    for (char32_t c : text) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
            (c >= 0xFF66 && c <= 0xFF9F))
            return CjkLocale::Japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F))
            hangul = true;
    }
    return hangul ? CjkLocale::Korean : CjkLocale::Chinese;
}

// Pixels covered by a length, ignoring float noise just above a whole number.
int wholePixels(float length) { return std::max(0, int(std::ceil(length - 0.001f))); }

}  // namespace

TextLayout::TextLayout(const std::u32string& text, const TextStyle& style, FontFace& base,
                       FontLibrary& fonts)
    : size_(style.fontSize), base_(base) {
    CjkLocale cjk = cjkLocaleOf(text);
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        size_t end = std::min(text.find(U'\n', start), text.size());
        paragraphs_.emplace_back(text.substr(start, end - start), base, size_, fonts, cjk);
        paragraphStart_.push_back(start);
        missing_ += paragraphs_.back().missingGlyphs();
        start = end + 1;
    }
    breakParagraphs(style.dimensions.width);
    place(style);
}

void TextLayout::breakParagraphs(float wrapWidth) {
    for (size_t p = 0; p < paragraphs_.size(); ++p)
        for (const LineRange& range : LineBreaker::breakLines(paragraphs_[p], wrapWidth)) {
            Line line;
            line.paragraph = p;
            line.range = range;
            measureLine(line);
            lines_.push_back(line);
            textWidth_ = std::max(textWidth_, range.width);
            textHeight_ += line.height();
        }
}

// A line is as tall as the tallest face on it, and never less than the label's own font.
void TextLayout::measureLine(Line& line) const {
    FaceMetrics m = base_.metrics(size_);
    line.ascent = m.ascent;
    line.descent = m.descent;
    line.gap = m.lineGap;
    for (const ShapedRun& run : paragraphs_[line.paragraph].runs()) {
        if (run.end <= line.range.start || run.start >= line.range.end) continue;
        FaceMetrics r = run.face->metrics(size_);
        line.ascent = std::max(line.ascent, r.ascent);
        line.descent = std::max(line.descent, r.descent);
    }
}

void TextLayout::place(const TextStyle& style) {
    const Size& box = style.dimensions;
    boxWidth_ = box.width > 0 ? wholePixels(box.width) : wholePixels(textWidth_);
    boxHeight_ = box.height > 0 ? wholePixels(box.height) : wholePixels(textHeight_);
    float top = 0;
    if (style.vAlign == TextStyle::VAlign::Center) top = (boxHeight_ - textHeight_) / 2;
    if (style.vAlign == TextStyle::VAlign::Bottom) top = boxHeight_ - textHeight_;
    for (const Line& line : lines_) {
        float x = 0;
        if (style.hAlign == TextStyle::HAlign::Center) x = (boxWidth_ - line.range.width) / 2;
        if (style.hAlign == TextStyle::HAlign::Right) x = boxWidth_ - line.range.width;
        // Whole-pixel baselines and line starts keep stems sharp and output reproducible.
        placeLine(line, std::round(x), std::round(top + line.gap / 2 + line.ascent));
        top += line.height();
    }
}

// Runs go in visual order (bidi rule L2: reverse every stretch at or above each odd level,
// highest level first); within a run HarfBuzz already gives glyphs left to right.
void TextLayout::placeLine(const Line& line, float x, float baseline) {
    const ShapedParagraph& paragraph = paragraphs_[line.paragraph];
    std::vector<const ShapedRun*> runs;
    int maxLevel = 0, minOddLevel = 1000;
    for (const ShapedRun& run : paragraph.runs()) {
        if (run.end <= line.range.start || run.start >= line.range.end) continue;
        runs.push_back(&run);
        maxLevel = std::max(maxLevel, run.level);
        if (run.level % 2) minOddLevel = std::min(minOddLevel, run.level);
    }
    for (int level = maxLevel; level >= minOddLevel; --level)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i]->level < level) { ++i; continue; }
            size_t j = i;
            while (j < runs.size() && runs[j]->level >= level) ++j;
            std::reverse(runs.begin() + i, runs.begin() + j);
            i = j;
        }
    size_t offset = paragraphStart_[line.paragraph];
    for (const ShapedRun* run : runs)
        for (const ShapedGlyph& g : run->glyphs) {
            if (g.cluster < line.range.start || g.cluster >= line.range.end) continue;
            glyphs_.push_back({g.face, g.id, offset + g.cluster, x + g.offsetX, baseline - g.offsetY});
            x += g.advance;
        }
}

}  // namespace eng
