#include "engine/text/LineBreaker.h"

#include "engine/text/ShapedParagraph.h"

namespace eng {
namespace {

// Rounding in the advances must not push a text that exactly fits onto two lines.
constexpr float kTolerance = 0.01f;

bool isBreakingSpace(char32_t c) {
    return c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200B) || c == 0x205F || c == 0x3000;
}

// Scripts written without spaces between words: a line may break between any two clusters.
bool breaksBetweenClusters(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0EFF) ||  // Thai, Lao
           (c >= 0x1000 && c <= 0x109F) ||  // Myanmar
           (c >= 0x1780 && c <= 0x17FF) ||  // Khmer
           (c >= 0x2E80 && c <= 0x2FFF) ||  // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, kana
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool isClosing(char32_t c) {
    static const std::u32string kClosing =
        U")]},.!?:;%\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017"
        U"\u30FC\u3005\u309D\u309E\u30FD\u30FE\u30FB\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
        U"\uFF1F\uFF5D\u0E46\u0E2F"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kClosing.find(c) != std::u32string::npos;
}

bool isOpening(char32_t c) {
    static const std::u32string kOpening =
        U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B";
    return kOpening.find(c) != std::u32string::npos;
}

}  // namespace

bool LineBreaker::canBreakBefore(const ShapedParagraph& paragraph, size_t i) {
    const std::u32string& t = paragraph.text();
    if (i == 0 || i >= t.size()) return false;
    char32_t before = t[i - 1], after = t[i];
    if (isBreakingSpace(after)) return false;  // spaces stay with the line they end
    if (isBreakingSpace(before)) return true;
    if (!paragraph.clusterStart(i)) return false;
    if ((before == U'-' || before == 0x2010) && i >= 2 && !isBreakingSpace(t[i - 2]))
        return true;
    if (!breaksBetweenClusters(before) && !breaksBetweenClusters(after)) return false;
    return !isClosing(after) && !isOpening(before);
}

size_t LineBreaker::trimSpaces(const std::u32string& text, size_t start, size_t end) {
    while (end > start && isBreakingSpace(text[end - 1])) --end;
    return end;
}

// Emits full lines of the word [start, end) cluster by cluster; returns where the rest starts.
size_t LineBreaker::splitLongWord(const ShapedParagraph& paragraph, size_t start, size_t end,
                                  float maxWidth, std::vector<LineRange>& lines) {
    size_t lineStart = start;
    size_t c = start;
    while (c < end) {
        size_t next = c + 1;
        while (next < end && !paragraph.clusterStart(next)) ++next;
        if (c > lineStart && paragraph.width(lineStart, next) > maxWidth + kTolerance) {
            lines.push_back({lineStart, c, paragraph.width(lineStart, c)});
            lineStart = c;
        }
        c = next;
    }
    return lineStart;
}

std::vector<LineRange> LineBreaker::breakLines(const ShapedParagraph& paragraph, float maxWidth) {
    const std::u32string& text = paragraph.text();
    size_t n = text.size();
    std::vector<LineRange> lines;
    if (maxWidth <= 0) {
        lines.push_back({0, n, paragraph.width(0, n)});
        return lines;
    }
    size_t lineStart = 0, wordStart = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && !canBreakBefore(paragraph, i)) continue;
        // The word [wordStart, i) with the spaces after it.
        size_t inkEnd = trimSpaces(text, wordStart, i);
        if (wordStart > lineStart &&
            paragraph.width(lineStart, inkEnd) > maxWidth + kTolerance) {
            size_t end = trimSpaces(text, lineStart, wordStart);
            lines.push_back({lineStart, end, paragraph.width(lineStart, end)});
            lineStart = wordStart;
        }
        if (wordStart == lineStart && paragraph.width(wordStart, inkEnd) > maxWidth + kTolerance)
            lineStart = splitLongWord(paragraph, wordStart, inkEnd, maxWidth, lines);
        wordStart = i;
    }
    size_t end = trimSpaces(text, lineStart, n);
    lines.push_back({lineStart, end, paragraph.width(lineStart, end)});
    return lines;
}

}  // namespace eng
