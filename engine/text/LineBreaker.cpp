#include "engine/text/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/text/ShapedParagraph.h"

namespace eng {
namespace {

// Rounding in the advances must not push a text that exactly fits onto two lines.
constexpr float kTolerance = 0.01f;

bool isBreakingSpace(char32_t c) {
    return c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200B) || c == 0x205F || c == 0x3000;
}

// Thai and Lao vowels written after their consonant, and the marks above and below it: a
// syllable never starts with one. ICU's dictionaries know most words; for a word they do not
// (a loanword such as a name) their guess may put a break just before one of these.
bool neverStartsSyllable(char32_t c) {
    return (c >= 0x0E30 && c <= 0x0E3A) || (c >= 0x0E45 && c <= 0x0E4E) ||
           (c >= 0x0EB0 && c <= 0x0EBC) || (c >= 0x0EC6 && c <= 0x0ECD);
}

// One line break iterator for the whole run: building it loads ICU's rules and dictionaries.
icu::BreakIterator* lineIterator() {
    static std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            log("ICU line breaking is unavailable (%s); lines break at spaces only", u_errorName(status));
            it.reset();
        }
        return it;
    }();
    return iterator.get();
}

}  // namespace

std::vector<bool> LineBreaker::breakOpportunities(const std::u32string& text) {
    std::vector<bool> allowed(text.size() + 1, false);
    icu::BreakIterator* it = lineIterator();
    if (!it) {
        for (size_t i = 1; i < text.size(); ++i)
            allowed[i] = isBreakingSpace(text[i - 1]) && !isBreakingSpace(text[i]);
        return allowed;
    }
    // ICU counts in UTF-16 units; codePointAt maps them back to code points.
    icu::UnicodeString utf16;
    std::vector<size_t> codePointAt;
    for (size_t i = 0; i < text.size(); ++i) {
        utf16.append(static_cast<UChar32>(text[i]));
        codePointAt.resize(static_cast<size_t>(utf16.length()), i);
    }
    codePointAt.push_back(text.size());
    it->setText(utf16);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        allowed[codePointAt[static_cast<size_t>(b)]] = true;
    allowed[0] = allowed[text.size()] = false;
    for (size_t i = 1; i < text.size(); ++i)
        if (neverStartsSyllable(text[i])) allowed[i] = false;
    return allowed;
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
    std::vector<bool> allowed = breakOpportunities(text);
    size_t lineStart = 0, wordStart = 0;
    for (size_t i = 1; i <= n; ++i) {
        // A ligature or syllable HarfBuzz made one cluster is never split.
        if (i < n && !(allowed[i] && paragraph.clusterStart(i))) continue;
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
