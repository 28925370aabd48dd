#pragma once
// Greedy line breaking of a shaped paragraph to a width, at the break opportunities of the
// Unicode line-breaking rules (ICU's line break iterator, whose dictionaries find the word
// boundaries of Thai, Lao, Khmer and Burmese, written without spaces).
#include <string>
#include <vector>

namespace eng {

class ShapedParagraph;

struct LineRange {
    size_t start = 0, end = 0;  // code points [start, end) of the paragraph drawn on the line
    float width = 0;            // advance width of those code points, in pixels
};

class LineBreaker {
public:
    // Lines of `paragraph` no wider than `maxWidth` where the text allows. A word wider than the
    // line is split between clusters. Spaces at a line's end are dropped.
    // maxWidth <= 0: one line holding the whole paragraph, trailing spaces included.
    static std::vector<LineRange> breakLines(const ShapedParagraph& paragraph, float maxWidth);

    // allowed[i] is true when a line may start at code point i (0 < i < text size): a break
    // opportunity of the Unicode rules. Without ICU's data, lines break after spaces only.
    static std::vector<bool> breakOpportunities(const std::u32string& text);

private:
    static size_t trimSpaces(const std::u32string& text, size_t start, size_t end);
    static size_t splitLongWord(const ShapedParagraph& paragraph, size_t start, size_t end,
                                float maxWidth, std::vector<LineRange>& lines);
};

}  // namespace eng
