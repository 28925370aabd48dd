// Text lookup in "MultiLanguage.plist" (the fixture tags each element with its language code)
// and label fitting.
#include "GameTestSupport.h"
#include "OrbMultiLanguageString.h"
#include "TextGroup.h"
#include "VoiceLanguage.h"
#include "WrapText.h"
#include "engine/scene/Label.h"

namespace {
using td::test::GameTest;
using td::test::TempDir;

class LocalisedText : public GameTest {
protected:
    void device(const char* lang) { eng::LaunchOptions::current().lang = lang; }
    static void choose(int index) {
        eng::UserDefaults::instance().setBoolForKey("IsLocalAppLanguage", true);
        eng::UserDefaults::instance().setIntegerForKey("MyMultiLanguageID", index);
    }
};

TEST_F(LocalisedText, LookupReadsTheColumnOfTheCurrentLanguage) {
    struct Case {
        const char* what;
        const char* device;
        int chosen;  // -100: nothing chosen
        const char* key;
        const char* text;
        int languageId;
        const char* logged;  // a fragment of the log line, or "" for none
    };
    const Case cases[] = {
        {"Italian device", "it", -100, "tiara dash", "tiara dash [it]", 25, ""},
        {"Italian device, German chosen", "it", 10, "tiara dash", "tiara dash [de]", 10, ""},
        {"device language in no table entry", "ms", -100, "tiara dash", "tiara dash [en]", 13, "\"ms\" is not one of the game's"},
        {"a key with its trailing blank", "en", -100, "click on ", "click on [en] ", 13, ""},
        {"stored choice above 54", "it", 55, "tiara dash", "tiara dash [en]", 13, "MyMultiLanguageID 55"},
        {"stored choice below 0", "it", -1, "tiara dash", "tiara dash [en]", 13, "MyMultiLanguageID -1"},
        {"array too short for Italian", "it", -100, "twenty texts", "twenty [en]", 25, "no text for language 25"},
        {"array too short even for English", "it", -100, "three texts", "three texts", 25, "has only 3 texts"},
        {"missing key", "en", -100, "no such key", "no such key", 13, "no texts for \"no such key\""},
        {"keys compare byte for byte", "en", -100, "click on", "click on", 13, "no texts for \"click on\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::clearLogLines();
        eng::UserDefaults::instance().reset();
        device(c.device);
        if (c.chosen != -100) choose(c.chosen);
        LanguageID = 3;
        EXPECT_EQ(OrbMultiLanguageString(c.key), c.text);
        EXPECT_EQ(LanguageID, c.languageId);
        if (*c.logged) {
            EXPECT_TRUE(logged(c.logged)) << c.logged;
        } else {
            EXPECT_TRUE(eng::logLines().empty()) << eng::logLines().front();
        }
        // A stored choice, even a bad one, is left as it was.
        if (c.chosen != -100) {
            EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("MyMultiLanguageID"), c.chosen);
        }
    }
}

TEST_F(LocalisedText, EveryLookupResolvesTheLanguageAndSeesAChangedFile) {
    TempDir text;
    const std::string plist = text.file("MultiLanguage.plist");
    auto write = [&](const char* english) {
        std::string arr;
        for (int i = 0; i < 55; ++i) arr += "<string>" + std::string(i == 13 ? english : "other") + "</string>";
        std::ofstream(plist) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                "<key>Home</key><array>" << arr << "</array></dict></plist>";
    };
    eng::FileUtils::instance().setSearchPaths({text.path()});
    device("en");
    write("Home");
    EXPECT_EQ(OrbMultiLanguageString("Home"), "Home");
    EXPECT_EQ(OrbMultiLanguageString("Home"), "Home");
    EXPECT_EQ(LanguageID, 13);
    write("Home again");
    EXPECT_EQ(OrbMultiLanguageString("Home"), "Home again");
    // A choice made between two lookups is seen by the second.
    choose(25);
    OrbMultiLanguageString("Home");
    EXPECT_EQ(LanguageID, 25);
    // Without the file every key reads as itself, and the game goes on.
    std::filesystem::remove(plist);
    EXPECT_EQ(OrbMultiLanguageString("Home"), "Home");
}

TEST_F(LocalisedText, WrapTextShrinksToTheWidthAndNeverEnlarges) {
    eng::Label* label = eng::Label::create("We First Met at the river", "Arial", 50);
    float w = label->getTextWidth();
    ASSERT_GT(w, 0);
    // The label's text as if it rendered 300 wide: 50 * 170 / 300 = 28.3.
    wrapText(label, eng::Size(w * 400 / 300, 0));
    EXPECT_EQ(label->getFontSize(), 50);
    wrapText(label, eng::Size(w * 170 / 300, 999));
    EXPECT_EQ(label->getFontSize(), 28);
    EXPECT_LT(label->getTextWidth(), w * 170 / 300);  // rendered again at the smaller size
    EXPECT_LT(label->getContentSize().width, w);
    // Fitting it again to a wider box leaves it as it is.
    wrapText(label, eng::Size(w, 0));
    EXPECT_EQ(label->getFontSize(), 28);

    eng::Label* empty = eng::Label::create("", "Arial", 40);
    wrapText(empty, eng::Size(100, 0));
    EXPECT_EQ(empty->getFontSize(), 40);
}

// A label with a box: after the width rule its wrapped lines must also fit the box's height, the
// font shrinking further (and only shrinking) until none is clipped.
TEST_F(LocalisedText, WrapTextFitsABoxedLabelsLinesToTheBoxHeight) {
    const std::string text = "Search the room to find the first clue, then look again under the bed and the lamp";
    struct Case {
        float size;
        eng::Size box;
        float fitWidth;
    };
    const Case cases[] = {
        {80, {650, 250}, 600},  // the task popup's title: the width rule gives 73, still too tall
        {50, {250, 120}, 170},  // a map sign
        {80, {650, 900}, 600},  // room to spare: only the width rule acts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.height);
        eng::Label* label = eng::Label::create(text, "Arial", c.size, c.box);
        wrapText(label, eng::Size(c.fitWidth, 0));
        const int byWidth = static_cast<int>(c.size * c.fitWidth / c.box.width);
        const float n = label->getFontSize();
        EXPECT_LE(n, byWidth);
        if (c.box.height < 900) EXPECT_LT(n, byWidth) << "the box height decides";
        EXPECT_LE(label->rendered().textHeight, c.box.height) << "every line inside the box";
        eng::Label* larger = eng::Label::create(text, "Arial", n + 1, c.box);
        if (n < byWidth) EXPECT_GT(larger->rendered().textHeight, c.box.height) << "the largest size that fits";
        else EXPECT_EQ(n, byWidth);
        EXPECT_EQ(label->getDimensions().width, c.box.width) << "the box itself is kept";
    }
}

// Voice lines follow the language a text lookup would use (the choice, else the device), from the
// next line on, and fall back to the shared English file where a language has none of its own.
TEST_F(LocalisedText, VoiceLinesPlayTheCurrentLanguagesFileOrTheSharedOne) {
    TempDir res;
    std::filesystem::create_directories(res.file("voice/de"));
    std::filesystem::create_directories(res.file("voice/it"));
    for (const char* f : {"AMAZING .mp3", "voice/de/AMAZING .mp3", "voice/it/AMAZING .mp3", "Other button.mp3"})
        std::ofstream(res.file(f)) << "sound";
    eng::FileUtils::instance().setSearchPaths({res.path(), td::test::fixtureResources()});
    VoiceLanguage::install();
    struct Case {
        const char* what;
        const char* device;
        int chosen;  // -100: nothing chosen
        const char* file;
        const char* path;
    };
    const Case cases[] = {
        {"Italian device", "it", -100, "AMAZING .mp3", "voice/it/AMAZING .mp3"},
        {"Italian device, German chosen", "it", 10, "AMAZING .mp3", "voice/de/AMAZING .mp3"},
        {"English", "en", -100, "AMAZING .mp3", "AMAZING .mp3"},
        {"a language without its own line", "fr", -100, "AMAZING .mp3", "AMAZING .mp3"},
        {"placeholder column chosen", "it", 12, "AMAZING .mp3", "AMAZING .mp3"},
        {"a sound effect", "it", -100, "Other button.mp3", "Other button.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::UserDefaults::instance().reset();
        device(c.device);
        if (c.chosen != -100) choose(c.chosen);
        LanguageID = 3;
        eng::AudioEngine::instance().playEffect(c.file);
        const eng::AudioCall& call = eng::AudioEngine::instance().calls().back();
        EXPECT_EQ(call.file, c.file);
        EXPECT_EQ(call.path, c.path);
        EXPECT_EQ(LanguageID, 3) << "playing a line leaves the language index alone";
    }
    eng::AudioEngine::instance().setLocalisedFolder(nullptr);
}

}  // namespace

namespace {

eng::Label* groupLabel(const std::string& text, float size) {
    eng::Label* l = eng::Label::create(text, "Aparajita", size);
    l->retain();
    return l;
}

// Texts fitted together: the pieces of a sentence end at one size; a text too long for its width
// wraps into its room at the wished size rather than shrinking below 18; in a popup the largest
// stays within 1.5 of the smallest; a text fitted to nothing holds no other text down.
TEST_F(LocalisedText, TextsFittedTogether) {
    eng::Label* title = groupLabel("Search", 80);
    eng::Label* first = groupLabel("click on", 80);
    eng::Label* second = groupLabel("for a hint, if you please, and only then", 80);
    eng::Label* lost = groupLabel(std::string(4000, 'W'), 80);
    const eng::Rect room(0, 0, 300, 200);
    TextGroup group;
    group.add(title, 600);
    group.add(first, 300, 0);
    group.add(second, 150, 0, {room, eng::Label::HAlign::Left});
    group.add(lost, 1);
    group.fit();

    EXPECT_EQ(first->getFontSize(), second->getFontSize());
    EXPECT_GE(second->getFontSize(), TextGroup::kSmallest);
    EXPECT_GT(second->rendered().lineCount, 1);  // wrapped in its room
    EXPECT_EQ(second->getDimensions(), room.size);
    EXPECT_EQ(second->getPosition(), eng::Vec2(150, 100));
    EXPECT_LE(title->getFontSize(), std::floor(second->getFontSize() * TextGroup::kMostRatio));
    EXPECT_GE(title->getFontSize(), second->getFontSize());
    EXPECT_EQ(lost->getFontSize(), 0);
    for (eng::Label* l : {title, first, second, lost}) l->release();
}

}  // namespace
