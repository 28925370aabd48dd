// Line wrapping, explicit breaks, box sizes and alignment of rendered labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include <map>
#include <string>

#include "InkBounds.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace {

using HAlign = eng::TextStyle::HAlign;
using VAlign = eng::TextStyle::VAlign;

eng::TextStyle style(float size, eng::Size box = {}, const char* font = "Aparajita") {
    eng::TextStyle s;
    s.fontName = font;
    s.fontSize = size;
    s.dimensions = box;
    return s;
}

eng::TextLayout layoutOf(const std::string& utf8, const eng::TextStyle& s) {
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    return eng::TextLayout(eng::decodeUtf8(utf8), s, *fonts.face(s.fontName), fonts);
}

// Baseline of each cluster's first glyph, to tell which line a character landed on.
std::map<size_t, float> baselines(const std::string& utf8, const eng::TextStyle& s) {
    eng::TextLayout layout = layoutOf(utf8, s);
    std::map<size_t, float> out;
    for (const auto& g : layout.glyphs()) out.emplace(g.cluster, g.y);
    return out;
}

TEST(Layout, UnboxedTextFitsItsBoundsAndScalesWithTheFontSize) {
    eng::RenderedText big = eng::renderText("tiara dash", style(95));
    eng::RenderedText small = eng::renderText("tiara dash", style(47.5f));
    EXPECT_EQ(big.lineCount, 1);
    EXPECT_EQ(big.contentSize.width, std::ceil(big.textWidth));
    EXPECT_EQ(big.contentSize.height, std::ceil(big.textHeight));
    EXPECT_EQ(big.image.width, int(big.contentSize.width));
    EXPECT_EQ(big.image.height, int(big.contentSize.height));
    EXPECT_NEAR(small.textWidth / big.textWidth, 0.5f, 0.01f);
    EXPECT_NEAR(small.textHeight / big.textHeight, 0.5f, 0.01f);
    EXPECT_LT(small.contentSize.width, big.contentSize.width);
}

TEST(Layout, ShrinkingByTheWidthRatioMakesTextFit) {
    // A label fitted to a width takes size floor(s * width / textWidth); the text must then fit.
    struct Case {
        const char* text;
        float size, width;
    };
    const Case cases[] = {{"pinkCrownSalon", 50, 170},
                          {"Once Upon a Fashion", 45, 210},
                          {"Search the Room to find the First Clue !", 80, 600},
                          {"ابحث في الغرفة عن الدليل الأول!", 70, 300},
                          {"部屋を探して最初の手がかりを見つけよう！", 70, 400}};
    for (const Case& c : cases) {
        float w = eng::renderText(c.text, style(c.size)).textWidth;
        ASSERT_GT(w, c.width) << c.text;
        float fitted = std::floor(c.size * c.width / w);
        EXPECT_LE(eng::renderText(c.text, style(fitted)).textWidth, c.width) << c.text;
    }
}

TEST(Layout, WrapsAtSpacesToTheBoxWidthAndFitsTheHeight) {
    const char* text = "Search the Room to find the First Clue !";
    eng::RenderedText one = eng::renderText(text, style(40));
    eng::RenderedText wrapped = eng::renderText(text, style(40, {300, 0}));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.textWidth, 300);
    EXPECT_EQ(wrapped.contentSize.width, 300);
    EXPECT_EQ(wrapped.contentSize.height, std::ceil(wrapped.textHeight));
    EXPECT_NEAR(wrapped.textHeight, one.textHeight * wrapped.lineCount, 1.0f);
    // Breaks fall between words: no word is split over two lines.
    std::map<size_t, float> y = baselines(text, style(40, {300, 0}));
    std::u32string t = eng::decodeUtf8(text);
    float wordBaseline = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U' ' || !y.count(i)) continue;  // ligatures ("fi") leave clusters out
        if (i == 0 || t[i - 1] == U' ') wordBaseline = y[i];
        EXPECT_EQ(y[i], wordBaseline) << "inside a word at " << i;
    }
}

TEST(Layout, ExplicitLineBreaksAndSpaces) {
    struct Case {
        const char* text;
        eng::Size box;
        int lines;
    };
    const Case cases[] = {
        {"one\ntwo", {}, 2}, {"one\n\nthree", {}, 3}, {"trailing\n", {}, 2},
        {"one\r\ntwo", {}, 2}, {"one\ntwo words here", {150, 0}, 3}, {"", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::renderText(c.text, style(30, c.box)).lineCount, c.lines) << c.text;
    // An unwrapped label keeps its trailing blank ("click on "); a wrapped line drops it.
    EXPECT_GT(eng::renderText("click on ", style(80)).textWidth,
              eng::renderText("click on", style(80)).textWidth + 10);
    EXPECT_FLOAT_EQ(eng::renderText("click on ", style(80, {600, 0})).textWidth,
                    eng::renderText("click on", style(80)).textWidth);
}

TEST(Layout, WordLongerThanTheBoxIsSplitBetweenClusters) {
    eng::RenderedText r = eng::renderText("Supercalifragilistic", style(40, {120, 0}));
    EXPECT_GE(r.lineCount, 3);
    EXPECT_LE(r.textWidth, 120);
}

TEST(Layout, CjkAndThaiBreakBetweenClustersButKeepPunctuationAttached) {
    // Japanese: a closing mark never starts a line.
    const char* ja = "あいう！";
    float oneChar = eng::renderText("あ", style(40)).textWidth;
    std::map<size_t, float> y = baselines(ja, style(40, {oneChar * 3 + 1, 0}));
    EXPECT_NE(y[1], y[2]);
    EXPECT_EQ(y[2], y[3]) << "！ moves with the character before it";
    // Thai: lines break between clusters (consonant, vowel sign, tone mark), losing no glyph.
    const char* th = "กิ้ขิ้คิ้งิ้จิ้ฉิ้";
    eng::TextLayout thai = layoutOf(th, style(40, {60, 0}));
    EXPECT_GE(thai.lineCount(), 3);
    EXPECT_LE(thai.textWidth(), 60);
    EXPECT_EQ(thai.glyphs().size(), layoutOf(th, style(40)).glyphs().size());
    for (const auto& g : thai.glyphs()) EXPECT_EQ(g.cluster % 3, 0u);
    // Chinese without spaces wraps too.
    EXPECT_GE(eng::renderText("搜索房间找到第一条线索", style(40, {200, 0})).lineCount, 2);
}

// Where a line may start in a text, as UTF-8 pieces between the break opportunities.
std::vector<std::string> breakPieces(const std::string& utf8) {
    std::u32string text = eng::decodeUtf8(utf8);
    std::vector<bool> allowed = eng::LineBreaker::breakOpportunities(text);
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && allowed[i]) pieces.emplace_back();
        pieces.back() += eng::encodeUtf8(text.substr(i, 1));
    }
    return pieces;
}

// The game's own Thai sentences break between words, never inside one, and never before a
// vowel or mark that follows its consonant (the old breaks "เบาะแ|สแรก" and "ซ|าลอน").
TEST(Layout, ThaiBreaksBetweenTheWordsOfTheGamesSentences) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;  // empty: only the syllable rule is checked
    };
    const Case cases[] = {
        {"ค้นห้องเพื่อหาเบาะแสแรก!", {"ค้น", "ห้อง", "เพื่อ", "หา", "เบาะแส", "แรก!"}},
        {"สุขสันต์วันเกิดนะสาวน้อย!", {"สุขสันต์", "วัน", "เกิด", "นะ", "สาว", "น้อย!"}},
        {"นี่คือเบาะแสสุดท้าย!", {"นี่", "คือ", "เบาะแส", "สุดท้าย!"}},
        {"ใช้ลูกศรเพื่อขับรถ!", {"ใช้", "ลูก", "ศร", "เพื่อ", "ขับ", "รถ!"}},
        // Names the dictionary does not know.
        {"ร้านพิงก์คราวน์ซาลอน", {}},
        {"เทียร่าแดช", {}},
    };
    const std::u32string following = U"\u0E30\u0E31\u0E32\u0E33\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E3A"
                                     U"\u0E45\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C\u0E4D\u0E4E";
    for (const Case& c : cases) {
        std::vector<std::string> pieces = breakPieces(c.text);
        std::string joined;
        for (const std::string& p : pieces) joined += "|" + p;
        if (!c.pieces.empty()) EXPECT_EQ(pieces, c.pieces) << joined;
        for (const std::string& p : pieces)
            EXPECT_EQ(following.find(eng::decodeUtf8(p)[0]), std::u32string::npos) << "a line may start with a mark: " << joined;
    }
    // Wrapped to a narrow box, the title's lines start only at its words.
    const char* title = "ค้นห้องเพื่อหาเบาะแสแรก!";
    std::map<size_t, float> y = baselines(title, style(40, {160, 0}));
    const size_t wordStarts[] = {0, 3, 7, 12, 14, 20};  // code points of ค้น ห้อง เพื่อ หา เบาะแส แรก
    int lines = 1;
    for (auto it = std::next(y.begin()); it != y.end(); ++it) {
        if (it->second == std::prev(it)->second) continue;
        ++lines;
        EXPECT_NE(std::find(std::begin(wordStarts), std::end(wordStarts), it->first), std::end(wordStarts))
            << "a line starts at code point " << it->first;
    }
    EXPECT_GE(lines, 2);
}

TEST(Layout, AlignsLinesAndBlockInTheBox) {
    // Ink bounds for every pair of alignments in a 400 x 240 box.
    const HAlign hs[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    const VAlign vs[] = {VAlign::Top, VAlign::Center, VAlign::Bottom};
    sample::InkBounds ink[3][3];
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            eng::TextStyle s = style(40, {400, 240});
            s.hAlign = hs[h];
            s.vAlign = vs[v];
            eng::RenderedText r = eng::renderText("Hooray", s);
            ASSERT_EQ(r.contentSize, eng::Size(400, 240));
            ink[h][v] = sample::inkBounds(r.image);
            ASSERT_FALSE(ink[h][v].empty());
        }
    for (int v = 0; v < 3; ++v) {
        EXPECT_LE(ink[0][v].minX, 4);
        EXPECT_GE(ink[2][v].maxX, 400 - 1 - 4);
        EXPECT_NEAR(ink[1][v].minX, (ink[0][v].minX + ink[2][v].minX) / 2.0, 1.0);
    }
    for (int h = 0; h < 3; ++h) {
        EXPECT_LT(ink[h][0].minY, 20);
        EXPECT_GT(ink[h][2].maxY, 240 - 1 - 20);
        EXPECT_NEAR(ink[h][1].minY, (ink[h][0].minY + ink[h][2].minY) / 2.0, 1.0);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(ink[h][v].minY, ink[0][v].minY);
    }
}

TEST(Layout, EachLineIsAlignedOnItsOwn) {
    eng::TextStyle s = style(40, {400, 0});
    s.hAlign = HAlign::Right;
    eng::TextLayout layout = layoutOf("a\nmuch longer line", s);
    std::map<size_t, float> x;
    for (const auto& g : layout.glyphs()) x.emplace(g.cluster, g.x);
    EXPECT_GT(x[0], 350);  // the short line's one letter sits at the right edge
    EXPECT_LT(x[2], 200);  // the long line starts further left
    EXPECT_NEAR(layout.textWidth(), 400 - x[2], 1.0f);
}

TEST(Layout, TextTallerThanTheBoxIsClippedToIt) {
    eng::RenderedText r = eng::renderText("one two three four five six seven eight",
                                          style(40, {150, 60}));
    EXPECT_GE(r.lineCount, 4);
    EXPECT_EQ(r.image.width, 150);
    EXPECT_EQ(r.image.height, 60);
    EXPECT_EQ(r.contentSize, eng::Size(150, 60));
    EXPECT_GT(r.textHeight, 60);
}

}  // namespace
