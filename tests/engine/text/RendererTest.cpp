// Bad input to the renderer gives a clear log line and a usable result, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InkBounds.h"
#include "engine/base/Log.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace {

// Feeds eng::renderText damaged UTF-8, an unknown font, empty or unusable sizes and control
// characters, then checks both the returned label and the engine's log. The log is one list shared
// by the whole program, so the Renderer fixture empties it before a test and logged() searches
// what has gathered since. The Utf8 test needs no fixture, as it calls the decoder and encoder
// directly.
bool logged(const std::string& part) {
    for (const std::string& line : eng::logLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clearLogLines();
        eng::setLogToStderr(false);
    }
    // Logging to stderr is a global switch, so it is turned back on for tests that run later.
    void TearDown() override { eng::setLogToStderr(true); }
};

eng::TextStyle arial(float size, eng::Size box = {}) {
    eng::TextStyle s;
    s.fontName = "Arial";
    s.fontSize = size;
    s.dimensions = box;
    return s;
}

TEST_F(Renderer, InvalidUtf8IsLoggedAndShownAsReplacementCharacters) {
    // FF can't start a sequence, and C3 needs a continuation byte but meets '('. That makes two
    // errors, and the '(' itself is kept.
    eng::RenderedText r = eng::renderText("ab\xFF\xC3(cd", arial(30));
    EXPECT_TRUE(logged("2 invalid UTF-8 sequence(s)"));
    for (const std::string& line : eng::logLines()) {
        // Starting at -1 makes the check fail if the decoder never writes the count.
        int invalid = -1;
        eng::decodeUtf8(line, &invalid);
        EXPECT_EQ(invalid, 0) << "log lines stay valid UTF-8";
    }
    EXPECT_EQ(r.missingGlyphs, 0);
    // The replacement characters must take up room; dropping the bad bytes would give equal
    // widths.
    EXPECT_GT(r.textWidth, eng::renderText("ab(cd", arial(30)).textWidth);
    EXPECT_FALSE(sample::inkBounds(r.image).empty());
}

TEST_F(Renderer, UnknownFontStillDrawsTheText) {
    eng::TextStyle s = arial(30);
    s.fontName = "Missing Font For Renderer";
    eng::RenderedText r = eng::renderText("Hello", s);
    EXPECT_TRUE(logged("Font 'Missing Font For Renderer' is not installed"));
    // No missing glyphs means a fallback face supplied the letters.
    EXPECT_EQ(r.missingGlyphs, 0);
    EXPECT_FALSE(sample::inkBounds(r.image).empty());
}

TEST_F(Renderer, NothingToDrawKeepsTheBox) {
    struct Case {
        const char* text;
        float size;
        eng::Size box;
        bool logs;
    };
    const Case cases[] = {{"", 30, {}, false},
                          {"", 30, {100, 50}, false},
                          {"zero", 0, {120, 40}, true},
                          {"negative", -5, {}, true}};
    for (const Case& c : cases) {
        // Cleared per case, or the line logged for "zero" would also satisfy the check for
        // "negative".
        eng::clearLogLines();
        eng::RenderedText r = eng::renderText(c.text, arial(c.size, c.box));
        EXPECT_EQ(r.contentSize, c.box) << c.text;
        EXPECT_EQ(r.image.width, int(c.box.width)) << c.text;
        EXPECT_EQ(r.image.height, int(c.box.height)) << c.text;
        EXPECT_TRUE(sample::inkBounds(r.image).empty()) << c.text;
        EXPECT_EQ(logged("nothing drawn"), c.logs) << c.text;
    }
}

// Text from a data file can be any length: the picture stays within 8192 a side and 8
// megapixels, the text is cut to what fits (logged once), and a short text is left whole.
TEST_F(Renderer, AnOverlongTextIsCutToAPictureOfBoundedSize) {
    struct Case {
        const char* what;
        std::string text;
        float size;
        eng::Size box;
        bool cut;
    };
    const std::string megabyte(1 << 20, 'W');
    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "line\n";
    const Case cases[] = {
        {"1 MB on one line", megabyte, 70, {}, true},
        {"1 MB wrapped in a box", std::string(1 << 20, 'x'), 30, {600, 0}, true},
        {"3000 short lines", lines, 40, {}, true},
        {"a box of 1e9 x 1e9", "short", 30, {1e9f, 1e9f}, false},
        {"a short title", "tiara dash", 70, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::clearLogLines();
        eng::RenderedText r = eng::renderText(c.text, arial(c.size, c.box));
        EXPECT_LE(r.image.width, 8192);
        EXPECT_LE(r.image.height, 8192);
        EXPECT_LE(double(r.image.width) * r.image.height, 8.0 * 1024 * 1024);
        EXPECT_EQ(r.contentSize, eng::Size(float(r.image.width), float(r.image.height)));
        EXPECT_GT(r.image.width, 0);
        EXPECT_EQ(logged("characters cut to"), c.cut);
        if (c.box.width > 8192) EXPECT_TRUE(logged("is larger than 8192 x 8192"));
    }
}

TEST_F(Renderer, ControlCharactersAreNotDrawnAsMissingGlyphs) {
    // The literal is split after \x01 because the compiler would otherwise read the following c as
    // another hex digit. The \r\n pair must count as one break, giving two lines and not three.
    eng::RenderedText r = eng::renderText("a\tb\x01" "c\r\nd", arial(30));
    EXPECT_EQ(r.missingGlyphs, 0);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_FLOAT_EQ(eng::renderText("a b", arial(30)).textWidth,
                    eng::renderText("a\tb", arial(30)).textWidth);
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
    struct Case {
        const char* bytes;
        std::u32string expected;
        int invalid;
    };
    // The counts also fix how many bytes one replacement covers: E0 80 AF shares a single one,
    // while C0 AF gets two.
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80", U"A\u00E9\u2026\U0001F600", 0},
        {"\xC0\xAF", U"\uFFFD\uFFFD", 2},           // overlong '/': C0 is never a lead byte
        {"\xE0\x80\xAF", U"\uFFFD", 1},             // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD", 1},             // UTF-16 surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD", 1},         // past U+10FFFF
        {"a\xE2\x82", U"a\uFFFD", 1},               // truncated at the end
        {"\xE2\x82" "b", U"\uFFFD" "b", 1},         // continuation missing mid-text
        {"\x80x", U"\uFFFDx", 1},                   // stray continuation byte
    };
    for (const Case& c : cases) {
        int invalid = -1;
        EXPECT_EQ(eng::decodeUtf8(c.bytes, &invalid), c.expected) << c.bytes;
        EXPECT_EQ(invalid, c.invalid) << c.bytes;
        // Encoding the expected text and decoding it again must change nothing, U+FFFD included.
        EXPECT_EQ(eng::decodeUtf8(eng::encodeUtf8(c.expected)), c.expected) << c.bytes;
    }
}

}  // namespace

// A label painted for a frame drawn larger: the same box, lines and widths in points, a picture
// `scale` times the box (rounded up) with the ink where the scale-1 picture has it, times the
// scale; a picture that would be too large is painted at a scale that fits.
TEST_F(Renderer, APicturePaintedAtAScaleKeepsTheLayoutInPoints) {
    struct Case {
        const char* what;
        std::string text;
        eng::TextStyle style;
        float scale;
    };
    eng::TextStyle shadowed = arial(36, {300, 0});
    shadowed.shadow = true;
    shadowed.shadowOffset = eng::Vec2(3, -3);
    shadowed.shadowBlur = 2;
    const Case cases[] = {
        {"a title at 2", "Tiara Dash", arial(48), 2},
        {"wrapped with a shadow at 2.47", "Dress the princess for the ball tonight", shadowed, 2.47f},
        {"right-to-left at 3", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", arial(40), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::RenderedText one = eng::renderText(c.text, c.style);
        const eng::RenderedText big = eng::renderText(c.text, c.style, c.scale);
        EXPECT_EQ(big.contentSize, one.contentSize);
        EXPECT_EQ(big.lineCount, one.lineCount);
        EXPECT_FLOAT_EQ(big.textWidth, one.textWidth);
        EXPECT_EQ(big.scale, c.scale);
        EXPECT_EQ(big.image.width, int(std::ceil(one.contentSize.width * c.scale - 0.001f)));
        EXPECT_EQ(big.image.height, int(std::ceil(one.contentSize.height * c.scale - 0.001f)));
        const sample::InkBounds a = sample::inkBounds(one.image, 64), b = sample::inkBounds(big.image, 64);
        ASSERT_FALSE(a.empty());
        EXPECT_NEAR(b.minX / c.scale, a.minX, 1.5);
        EXPECT_NEAR((b.maxX + 1) / c.scale, a.maxX + 1, 1.5);
        EXPECT_NEAR(b.minY / c.scale, a.minY, 1.5);
        EXPECT_NEAR((b.maxY + 1) / c.scale, a.maxY + 1, 1.5);
    }
    // 4000 x 1500 points fits at 1 (6 megapixels), not at 2: painted at the largest scale that does.
    const eng::RenderedText wide = eng::renderText("wide", arial(30, {4000, 1500}), 2);
    EXPECT_LE(double(wide.image.width) * wide.image.height, 8.0 * 1024 * 1024);
    EXPECT_GT(wide.scale, 1);
    EXPECT_LT(wide.scale, 2);
    EXPECT_EQ(wide.contentSize, eng::Size(4000, 1500));
}
