// System font names resolve to installed faces; unknown names fall back with a log line;
// scripts the base font lacks get their fallback family in the base's style.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace {

// Matches a fragment anywhere in a line, so a test need not spell out the whole message.
bool logged(const std::string& part) {
    for (const std::string& line : eng::logLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Log lines are checked, not printed.
class FontLibraryLog : public ::testing::Test {
protected:
    // The log is shared by the whole process, so lines from earlier tests must go before a test
    // can count its own.
    void SetUp() override {
        eng::clearLogLines();
        eng::setLogToStderr(false);
    }
    void TearDown() override { eng::setLogToStderr(true); }
};

TEST_F(FontLibraryLog, GameFontNamesResolveToInstalledFaces) {
    struct Case {
        const char* name;
        const char* family;
        bool bold;
    };
    // The requested name and the family of the face found may differ: "Arial" is served by
    // Liberation Sans, and a trailing "Bold" selects the weight instead of being part of the
    // family.
    const Case cases[] = {
        {"Arial", "Liberation Sans", false},
        {"Arial Bold", "Liberation Sans", true},
        {"Aparajita", "Liberation Serif", false},
        {"Liberation Serif", "Liberation Serif", false},  // an installed family as it is
        {"DejaVu Sans Bold", "DejaVu Sans", true},
    };
    for (const Case& c : cases) {
        eng::FontFace* face = eng::FontLibrary::shared().face(c.name);
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->family(), c.family) << c.name;
        // Compared with >=, so a face heavier than bold also counts as bold.
        EXPECT_EQ(face->weight() >= FC_WEIGHT_BOLD, c.bold) << c.name;
        EXPECT_TRUE(face->hasChar(U'A')) << c.name;
    }
    EXPECT_TRUE(eng::logLines().empty()) << "set substitutes are not reported as missing";
}

TEST_F(FontLibraryLog, MissingFontNameFallsBackToDefaultWithOneLogLine) {
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    eng::FontFace* face = fonts.face("No Such Font Family");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->hasChar(U'a'));
    // Asking again must return the same face, and the count of one line below shows that the
    // repeat is not logged a second time.
    EXPECT_EQ(fonts.face("No Such Font Family"), face);
    // The expected text stops right after the family name, since which default face is installed
    // is left open.
    EXPECT_TRUE(logged("Font 'No Such Font Family' is not installed; using '" + face->family()));
    EXPECT_EQ(eng::logLines().size(), 1u);
    EXPECT_NE(fonts.face(""), nullptr);  // no name: the default, without a complaint
    EXPECT_EQ(eng::logLines().size(), 1u);
}

// Each lookup passes a script, a CJK locale, the base face and a character of that script. The
// result depends on the base's style as well as the script: Arabic becomes Naskh beside a serif
// base and Sans beside a sans one, and a bold base gets a bold fallback.
TEST(FontLibrary, ScriptFallbackFollowsTheBaseStyle) {
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    eng::FontFace& serif = *fonts.face("Aparajita");
    eng::FontFace& sans = *fonts.face("Arial");
    eng::FontFace& sansBold = *fonts.face("Arial Bold");
    using eng::CjkLocale;
    EXPECT_EQ(fonts.faceForScript(HB_SCRIPT_ARABIC, CjkLocale::Chinese, serif, 0x0628)->family(),
              "Noto Naskh Arabic");
    EXPECT_EQ(fonts.faceForScript(HB_SCRIPT_ARABIC, CjkLocale::Chinese, sans, 0x0628)->family(),
              "Noto Sans Arabic");
    eng::FontFace* boldDevanagari =
        fonts.faceForScript(HB_SCRIPT_DEVANAGARI, CjkLocale::Chinese, sansBold, 0x0915);
    EXPECT_EQ(boldDevanagari->family(), "Noto Sans Devanagari");
    EXPECT_GE(boldDevanagari->weight(), FC_WEIGHT_BOLD);
    // U+90E8 is one code point shared by Chinese and Japanese, so only the locale can choose
    // between the JP and SC families.
    EXPECT_EQ(fonts.faceForScript(HB_SCRIPT_HAN, CjkLocale::Japanese, sans, 0x90E8)->family(),
              "Noto Sans CJK JP");
    EXPECT_EQ(fonts.faceForScript(HB_SCRIPT_HAN, CjkLocale::Chinese, sans, 0x90E8)->family(),
              "Noto Sans CJK SC");
    // Compares pointers: for Cyrillic the base face itself comes back, not another face of the
    // same family.
    EXPECT_EQ(fonts.faceForScript(HB_SCRIPT_CYRILLIC, CjkLocale::Chinese, sans, 0x0416), &sans);
}

TEST(FontLibrary, AnyCharacterCanBeLookedUpByCoverage) {
    eng::FontLibrary& fonts = eng::FontLibrary::shared();
    eng::FontFace& sans = *fonts.face("Arial");
    // Precondition of the test: if the base had the character, the lookup below would not show
    // that other fonts are searched.
    ASSERT_FALSE(sans.hasChar(0x2654));  // WHITE CHESS KING
    eng::FontFace* symbols = fonts.faceForChar(0x2654, sans);
    ASSERT_NE(symbols, nullptr);
    EXPECT_TRUE(symbols->hasChar(0x2654));
    // A character without coverage gives null and not the default face, so callers have to check
    // the result.
    EXPECT_EQ(fonts.faceForChar(0x10FFFD, sans), nullptr);  // private use: nobody has it
}

}  // namespace

namespace {

// Fonts that arrive while the program runs (the browser fetches a language's when the game
// switches to it): what waits for them runs once they are in, and a file written anew is opened
// anew while the face of its old bytes stays usable for whoever holds it.
TEST(FontLibrary, FontsThatArriveLaterAreWaitedForAndAFileWrittenAnewIsOpenedAnew) {
    eng::FontLibrary fonts;
    int ran = 0;
    fonts.whenFontsArrive([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "nothing expected: at once";

    fonts.expectFonts();
    fonts.whenFontsArrive([&] { ++ran; });
    fonts.whenFontsArrive([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "fonts expected: it waits";
    EXPECT_TRUE(fonts.expectingFonts());

    eng::FontFace* before = fonts.face("Arial");
    ASSERT_NE(before, nullptr);
    const std::string path = before->path();
    fonts.addFontFiles({path});
    EXPECT_EQ(ran, 3) << "both ran once the fonts were in";
    EXPECT_FALSE(fonts.expectingFonts());

    eng::FontFace* after = fonts.face("Arial");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->path(), path);
    EXPECT_NE(after, before) << "the rewritten file is opened again";
    EXPECT_TRUE(before->hasChar(U'A')) << "the old face is still there for its holders";
    fonts.addFontFiles({});
    EXPECT_EQ(ran, 3) << "what ran does not run again";
}

}  // namespace
