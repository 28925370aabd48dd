// Every language's own text shows real glyphs with the fonts the game installs: the chooser's 55
// names and codes, and the title's text in each of the 55 columns of the game's own
// "MultiLanguage.plist" at the title's font and size.
#include <string>

#include "GameApplication.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "VEScrollView.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Label.h"
#include "tests/game/GameTestSupport.h"

namespace {

class LanguageGlyphs : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({std::string(TD_SOURCE_DIR) + "/Resources/data"});
    }
    void TearDown() override {
        isMultiLanguagePopupOpen = false;
        GameTest::TearDown();
    }
    static std::string missingGlyphs() {
        std::string out;
        for (const std::string& l : eng::logLines())
            if (l.find("glyph") != std::string::npos) out += l + "\n";
        return out;
    }
};

TEST_F(LanguageGlyphs, EveryRowOfTheChooserHasItsGlyphs) {
    LanguageSelection* chooser = LanguageSelection::create();
    ASSERT_NE(chooser, nullptr);
    chooser->retain();
    int rows = 0;
    for (eng::Node* row : chooser->getScrollView()->getAllCells()) {
        auto* name = dynamic_cast<eng::Label*>(row->getChildByName("name"));
        ASSERT_NE(name, nullptr);
        EXPECT_GT(name->getContentSize().width, 0) << name->getString();
        ++rows;
    }
    EXPECT_EQ(rows, 55);
    EXPECT_EQ(missingGlyphs(), "");
    chooser->release();
}

TEST_F(LanguageGlyphs, TheTitleTextOfEveryColumnHasItsGlyphs) {
    eng::Value texts = eng::loadPlistFile("MultiLanguage.plist");
    const eng::Value& title = texts["tiara dash"];
    ASSERT_EQ(title.size(), 55u);
    for (size_t i = 0; i < title.size(); ++i) {
        eng::Label* l = eng::Label::create(title[i].asString(), "Aparajita", 95, eng::Size(800, 0));
        EXPECT_GT(l->getContentSize().width, 0) << GameApplication::languageCode(int(i));
    }
    EXPECT_EQ(missingGlyphs(), "");
}

}  // namespace
