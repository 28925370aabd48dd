// Labels in the scripts of the game's languages: every glyph found, ink drawn, and a PNG of
// each sample written to the build tree to be looked at.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

#include "SamplePng.h"
#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace {

// Renders a phrase per language in two fonts and checks that the glyphs exist, that ink appears
// and that the script's own font family was used. The table feeds the parameterised tests at the
// bottom, which hand a row to checkSample with the font, size and expected family. checkSample
// renders the label, lays the text out again to learn its families and saves a picture. The font
// names resolve through the substitutes that the test program registers before any test runs.
struct Sample {
    const char* name;
    const char* text;
    // Where the script's glyphs come from in "Aparajita" (a serif) and in "Arial".
    const char* serifFamily;
    const char* sansFamily;
};

// "Search the room to find the first clue!" and short phrases, in the game's scripts.
const Sample kSamples[] = {
    {"english", "Search the Room to find the First Clue !", "Liberation Serif", "Liberation Sans"},
    {"russian", "Обыщи комнату и найди первую подсказку!", "Liberation Serif", "Liberation Sans"},
    {"greek", "Ψάξε το δωμάτιο για το πρώτο στοιχείο!", "Liberation Serif", "Liberation Sans"},
    {"vietnamese", "Hãy tìm manh mối đầu tiên trong phòng!", "Liberation Serif", "Liberation Sans"},
    {"arabic", "ابحث في الغرفة عن الدليل الأول!", "Noto Naskh Arabic", "Noto Sans Arabic"},
    {"persian", "اتاق را بگرد تا اولین سرنخ را پیدا کنی!", "Noto Naskh Arabic", "Noto Sans Arabic"},
    {"urdu", "پہلا سراغ ڈھونڈنے کے لیے کمرے کی تلاشی لیں!",
     "Noto Naskh Arabic", "Noto Sans Arabic"},
    {"hebrew", "חפשי בחדר כדי למצוא את הרמז הראשון!", "Noto Serif Hebrew", "Noto Sans Hebrew"},
    {"hindi", "पहला सुराग खोजने के लिए कमरे की तलाशी लें!",
     "Noto Serif Devanagari", "Noto Sans Devanagari"},
    {"marathi", "पहिला सुगावा शोधण्यासाठी खोली शोधा!",
     "Noto Serif Devanagari", "Noto Sans Devanagari"},
    {"bengali", "প্রথম সূত্র খুঁজতে ঘরটি তল্লাশি করো!", "Noto Serif Bengali", "Noto Sans Bengali"},
    {"punjabi", "ਪਹਿਲਾ ਸੁਰਾਗ ਲੱਭਣ ਲਈ ਕਮਰੇ ਦੀ ਤਲਾਸ਼ੀ ਲਓ!",
     "Noto Serif Gurmukhi", "Noto Sans Gurmukhi"},
    {"kannada", "ಮೊದಲ ಸುಳಿವನ್ನು ಹುಡುಕಲು ಕೋಣೆಯನ್ನು ಹುಡುಕಿ!",
     "Noto Serif Kannada", "Noto Sans Kannada"},
    {"tamil", "முதல் துப்பைக் கண்டுபிடிக்க அறையைத் தேடுங்கள்!",
     "Noto Serif Tamil", "Noto Sans Tamil"},
    {"telugu", "మొదటి ఆధారాన్ని కనుగొనడానికి గదిని వెతకండి!",
     "Noto Serif Telugu", "Noto Sans Telugu"},
    {"thai", "ค้นหาห้องเพื่อหาเบาะแสแรก!", "Noto Serif Thai", "Noto Sans Thai"},
    {"georgian", "მოძებნე ოთახი პირველი მინიშნების საპოვნელად!",
     "Noto Serif Georgian", "Noto Sans Georgian"},
    {"japanese", "部屋を探して最初の手がかりを見つけよう！", "Noto Serif CJK JP", "Noto Sans CJK JP"},
    {"korean", "방을 뒤져 첫 번째 단서를 찾으세요!", "Noto Serif CJK KR", "Noto Sans CJK KR"},
    {"chinese", "搜索房间，找到第一条线索！", "Noto Serif CJK SC", "Noto Sans CJK SC"},
};

std::string sampleDir() {
    std::string dir = std::string(TD_BINARY_DIR) + "/text-samples";
    // The result is ignored because the directory exists already after the first sample. If it
    // can't be made, writing the PNG fails and the test reports that.
    mkdir(dir.c_str(), 0755);
    return dir;
}

int inkPixels(const eng::Image& image) {
    int n = 0;
    for (uint32_t p : image.pixels) n += eng::pixelA(p) > 0;
    return n;
}

std::set<std::string> familiesUsed(const std::string& text, const eng::TextStyle& style) {
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    // The layout is built with the same style as the render, because its placed glyphs tell which
    // face they came from. The set folds repeats into one entry per family.
    eng::TextLayout layout(eng::decodeUtf8(text), style, *fonts.face(style.fontName), fonts);
    std::set<std::string> families;
    for (const eng::PlacedGlyph& g : layout.glyphs()) families.insert(g.face->family());
    return families;
}

void checkSample(const Sample& s, const char* font, float size, const char* family,
                 const std::string& file) {
    eng::TextStyle style;
    style.fontName = font;
    style.fontSize = size;
    // The width is fixed at 700 and the zero height leaves the label as tall as its text needs,
    // which the size checks below rely on.
    style.dimensions = eng::Size(700, 0);
    style.shadow = true;
    style.shadowOffset = eng::Vec2(2, -2);
    style.shadowOpacity = 0.5f;
    eng::RenderedText r = eng::renderText(s.text, style);
    // These are EXPECTs, so a sample that fails still gets its PNG, which is when a look at it
    // helps most.
    EXPECT_EQ(r.missingGlyphs, 0);
    EXPECT_GT(inkPixels(r.image), 200);
    EXPECT_EQ(r.image.width, 700);
    EXPECT_EQ(r.contentSize.height, float(r.image.height));
    // A zero missing count can't show that the right font was picked, since another one may hold
    // the glyphs too. Only membership is tested, so spaces or punctuation may come from a
    // different family.
    EXPECT_EQ(familiesUsed(s.text, style).count(family), 1u)
        << "in " << font << " the script's glyphs should come from " << family;
    std::string path = sampleDir() + "/" + file + ".png";
    EXPECT_TRUE(sample::writeOnBackground(r.image, {161, 0, 114}, {250, 240, 220}, path));
}

class ScriptSamples : public ::testing::TestWithParam<Sample> {};

TEST_P(ScriptSamples, EveryGlyphFoundAndDrawnInAparajita) {
    checkSample(GetParam(), "Aparajita", 40, GetParam().serifFamily, GetParam().name);
}

TEST_P(ScriptSamples, EveryGlyphFoundAndDrawnInArial) {
    // The suffix keeps this picture from overwriting the one made by the Aparajita test, so hindi
    // gives hindi.png and hindi-arial.png.
    checkSample(GetParam(), "Arial", 30, GetParam().sansFamily,
                std::string(GetParam().name) + "-arial");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. It also names the PNG.
INSTANTIATE_TEST_SUITE_P(Languages, ScriptSamples, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
