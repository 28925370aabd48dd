// Shaping and direction: Arabic joined and right to left, Devanagari reordered and
// conjoined, mixed-direction lines in bidi order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

eng::TextLayout layoutOf(const std::string& utf8, const char* font = "Aparajita") {
    eng::TextStyle style;
    style.fontName = font;
    style.fontSize = 40;
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    return eng::TextLayout(eng::decodeUtf8(utf8), style, *fonts.face(font), fonts);
}

// Glyphs from left to right as drawn.
std::vector<eng::PlacedGlyph> leftToRight(const eng::TextLayout& layout) {
    std::vector<eng::PlacedGlyph> g = layout.glyphs();
    std::stable_sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return g;
}

std::vector<uint32_t> ids(const eng::TextLayout& layout) {
    std::vector<uint32_t> out;
    for (const auto& g : leftToRight(layout)) out.push_back(g.id);
    return out;
}

float xOfCluster(const eng::TextLayout& layout, size_t cluster) {
    for (const auto& g : layout.glyphs())
        if (g.cluster == cluster) return g.x;
    ADD_FAILURE() << "no glyph for cluster " << cluster;
    return -1;
}

TEST(Shaping, ArabicRunsRightToLeftWithJoinedForms) {
    // "بيت" (house): beh, yeh, teh, all joining.
    eng::TextLayout word = layoutOf("بيت");
    ASSERT_EQ(word.glyphs().size(), 3u);
    EXPECT_EQ(word.missingGlyphs(), 0);
    EXPECT_GT(xOfCluster(word, 0), xOfCluster(word, 1));  // first letter at the right
    EXPECT_GT(xOfCluster(word, 1), xOfCluster(word, 2));
    // Each letter on its own takes its isolated form; in the word, initial/medial/final.
    for (size_t i = 0; i < 3; ++i) {
        eng::TextLayout alone = layoutOf(std::string("بيت").substr(i * 2, 2));
        ASSERT_EQ(alone.glyphs().size(), 1u);
        uint32_t joined = 0;
        for (const auto& g : word.glyphs())
            if (g.cluster == i) joined = g.id;
        EXPECT_NE(joined, alone.glyphs()[0].id) << "letter " << i << " should be joined";
    }
}

TEST(Shaping, NumbersAndLatinInsideArabicKeepTheirOwnOrder) {
    // "في 2024 مع ABC": paragraph right to left; digits and Latin read left to right inside it.
    std::u32string text = eng::decodeUtf8("في 2024 مع ABC");
    eng::TextLayout layout = layoutOf("في 2024 مع ABC");
    size_t two = text.find(U'2'), four = text.find(U'4'), a = text.find(U'A'), c = text.find(U'C');
    EXPECT_LT(xOfCluster(layout, two), xOfCluster(layout, four));
    EXPECT_LT(xOfCluster(layout, a), xOfCluster(layout, c));
    EXPECT_GT(xOfCluster(layout, 0), xOfCluster(layout, two));  // "في" right of the number
    EXPECT_GT(xOfCluster(layout, two), xOfCluster(layout, a));   // the number right of "ABC"
}

TEST(Shaping, HebrewInsideEnglishIsReversedOnlyWithinItsRun) {
    // "go שלום now": paragraph left to right; the Hebrew word reads right to left.
    std::u32string text = eng::decodeUtf8("go שלום now");
    eng::TextLayout layout = layoutOf("go שלום now");
    size_t shin = text.find(U'\u05E9'), mem = text.find(U'\u05DD'), n = text.find(U'n');
    EXPECT_LT(xOfCluster(layout, 0), xOfCluster(layout, mem));
    EXPECT_GT(xOfCluster(layout, shin), xOfCluster(layout, mem));
    EXPECT_LT(xOfCluster(layout, shin), xOfCluster(layout, n));
}

TEST(Shaping, DevanagariVowelSignIsDrawnBeforeItsConsonant) {
    // "कि": KA + VOWEL SIGN I; the sign is stored after the consonant but drawn to its left.
    uint32_t ka = layoutOf("क").glyphs()[0].id;
    std::vector<uint32_t> ki = ids(layoutOf("कि"));
    ASSERT_EQ(ki.size(), 2u);
    EXPECT_NE(ki[0], ka);
    EXPECT_EQ(ki[1], ka);
}

TEST(Shaping, DevanagariConjunctsFormFromViramaSequences) {
    // "क्ष" (KA VIRAMA SSA) becomes one conjunct; "स्त" a half SA before TA; no visible virama.
    uint32_t sa = layoutOf("स").glyphs()[0].id;
    uint32_t virama = ids(layoutOf("क्"))[1];
    std::vector<uint32_t> kssa = ids(layoutOf("क्ष"));
    std::vector<uint32_t> sta = ids(layoutOf("स्त"));
    EXPECT_EQ(kssa.size(), 1u);
    ASSERT_EQ(sta.size(), 2u);
    EXPECT_NE(sta[0], sa);
    EXPECT_EQ(std::count(sta.begin(), sta.end(), virama), 0);
}

TEST(Shaping, MarksStayWithTheirBaseFaceAndCluster) {
    // A Latin letter with a combining acute, and Thai consonant + vowel + tone mark.
    for (const char* text : {"e\u0301", "\u0E01\u0E34\u0E49"}) {
        eng::TextLayout layout = layoutOf(text);
        EXPECT_EQ(layout.missingGlyphs(), 0) << text;
        for (const auto& g : layout.glyphs()) {
            EXPECT_EQ(g.cluster, 0u) << text;
            EXPECT_EQ(g.face, layout.glyphs()[0].face) << text;
        }
    }
}

TEST(Shaping, ZeroWidthNonJoinerStopsJoiningInsideTheRun) {
    // Persian "می‌خ": the joiner-breaking U+200C gives yeh its final form instead of medial.
    eng::TextLayout joined = layoutOf("میخ");
    eng::TextLayout broken = layoutOf("می\u200Cخ");
    EXPECT_EQ(broken.missingGlyphs(), 0);
    auto yeh = [](const eng::TextLayout& l) {
        for (const auto& g : l.glyphs())
            if (g.cluster == 1) return g.id;
        return 0u;
    };
    EXPECT_NE(yeh(joined), yeh(broken));
    for (const auto& g : broken.glyphs()) EXPECT_EQ(g.face, broken.glyphs()[0].face);
}

TEST(Shaping, UncoveredCharactersAreCountedAsMissing) {
    eng::TextLayout layout = layoutOf("a\U0010FFFDb");  // private use, in no font
    EXPECT_EQ(layout.missingGlyphs(), 1);
    EXPECT_EQ(layout.glyphs().size(), 3u);
}

}  // namespace
