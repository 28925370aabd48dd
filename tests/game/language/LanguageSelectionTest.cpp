// The language chooser in process, over a running title: the rebuilt title restarts the story,
// and a broken "LanguageName.plist" still gives a chooser that works.
#include <fstream>

#include "ChooserResources.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "VEScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Input.h"
#include "tests/game/GameTestSupport.h"

namespace {
using namespace language_test;
using namespace mainscreen_test;

// Runs title and chooser inside the test process, so the two chooser globals outlive a single test
// and are reset on both sides of it. Each test gets its own fixture object and with it a fresh
// resource folder, which it may damage freely as long as it does so before openChooser() loads the
// screens.
class ChooserInProcess : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must come before a title is created, since the title and chooser look up their pictures
        // and plists through these paths.
        eng::FileUtils::instance().setSearchPaths({resources.path()});
        isMultiLanguagePopupOpen = false;
        MultiLangObj1 = nullptr;
    }
    void TearDown() override {
        isMultiLanguagePopupOpen = false;
        MultiLangObj1 = nullptr;
        GameTest::TearDown();
    }
    // A title that takes touches, with the chooser opened from its button.
    LanguageSelection* openChooser() {
        eng::Director::instance().runWithScene(MainScreen::scene());
        wait(2.5f);
        tap(kLanguageX, kLanguageY);
        frames(1);
        return dynamic_cast<LanguageSelection*>(MultiLangObj1);
    }
    static void tap(float x, float y) {
        eng::Input::down({x, y});
        eng::Input::up({x, y});
    }
    // Null when no scene runs or when the running scene's layer is another screen.
    static MainScreen* runningTitle() {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        return s ? dynamic_cast<MainScreen*>(s->screenLayer()) : nullptr;
    }

    ChooserResources resources;
};

TEST_F(ChooserInProcess, ChoosingRebuildsTheTitleWhichRestartsTheStory) {
    LanguageSelection* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    MainScreen* before = runningTitle();
    eng::UserDefaults& store = eng::UserDefaults::instance();
    // Stored once the first title is up and set to values other than 1, so the 1s read further
    // down must come from what the tap set off.
    store.setIntegerForKey("LevelNo", 3);
    store.setIntegerForKey("CarLevelNo", 2);
    store.setIntegerForKey("MobileLevelNo", 4);

    // The centre of row 1: 668 - 45 is 623, the middle of row 0, and one row height of 90 lower
    // gives y 533.
    tap(512, kWindowTop - 45 - kRowHeight);  // row 1, Afrikaans
    frames(2);
    EXPECT_EQ(MultiLangObj1, nullptr);
    MainScreen* after = runningTitle();
    ASSERT_NE(after, nullptr);
    // Only the addresses are compared; the old title has been replaced, so `before` must not be
    // dereferenced here.
    EXPECT_NE(after, before);
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID"), 1);
    EXPECT_EQ(store.getIntegerForKey("LevelNo"), 1);
    EXPECT_EQ(store.getIntegerForKey("CarLevelNo"), 1);
    EXPECT_EQ(store.getIntegerForKey("MobileLevelNo"), 1);
    auto* label = dynamic_cast<eng::Label*>(after->getChildByName("titleLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "tiara dash [af]");
    EXPECT_EQ(label->getFontSize(), 70);
}

// The next launch reads the file: memory is dropped without a write, as when the system ends
// the game right after the choice.
TEST_F(ChooserInProcess, TheChoiceIsInTheFileTheNextLaunchReads) {
    ASSERT_NE(openChooser(), nullptr);
    tap(512, kWindowTop - 45 - kRowHeight);  // row 1, Afrikaans
    eng::UserDefaults& store = eng::UserDefaults::instance();
    // No frame runs between the tap and this reset, so the choice has to reach the file while the
    // touch itself is being handled.
    store.reset();
    store.open(dir.file("UserDefault.plist"));
    EXPECT_TRUE(store.getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID"), 1);
}

TEST_F(ChooserInProcess, ABrokenNameListIsLoggedAndTheRowsStillChoose) {
    // Two faults at once: one name where 55 are expected, and a string where the codes should be
    // an array. The temporary stream closes at the end of the statement, so the whole file is on
    // disk before the chooser reads it.
    std::ofstream(resources.path() + "/LanguageName.plist", std::ios::trunc)
        << "<?xml version=\"1.0\"?><plist><dict><key>Name</key><array><string>Only one</string></array>"
           "<key>LanguageCode</key><string>not a list</string></dict></plist>";
    LanguageSelection* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(logged("LanguageName.plist"));
    const auto& rows = chooser->getScrollView()->getAllCells();
    ASSERT_EQ(rows.size(), 55u);
    auto text = [](eng::Node* row, const char* name) {
        return static_cast<eng::Label*>(row->getChildByName(name))->getString();
    };
    EXPECT_EQ(text(rows[0], "name"), "Only one");
    // Rows past the end of the name list get an empty name instead of being dropped.
    EXPECT_EQ(text(rows[1], "name"), "");
    EXPECT_EQ(text(rows[0], "code"), "ad");  // from the language table
    EXPECT_EQ(text(rows[54], "code"), "zh");

    tap(512, kWindowTop - 45);
    frames(2);
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("MyMultiLanguageID"), 0);
    // An index of 0 says little by itself if an unset key reads the same; the flag shows that a
    // choice was really stored.
    EXPECT_TRUE(eng::UserDefaults::instance().getBoolForKey("IsLocalAppLanguage"));
}

// One over-long text in a data file costs a cut label, not the title: a 1 MB title text and
// three 1 MB language names give labels of bounded pictures, and the chooser still chooses.
TEST_F(ChooserInProcess, MegabyteTextsGiveCutLabelsAndAWorkingTitleAndChooser) {
    const std::string megabyte(1 << 20, 'M');
    {
        const std::string file = resources.path() + "/LanguageName.plist";
        eng::Value names = eng::loadPlistFile(file);
        eng::ValueVector& list = names.mutableMap()["Name"].mutableArray();
        // The names differ only in their last character, after 1,048,576 equal ones.
        for (int i = 0; i < 3; ++i) list[size_t(i)] = eng::Value(megabyte + char('a' + i));
        std::ofstream(file, std::ios::trunc) << eng::writePlist(names);
        const std::string texts = resources.path() + "/MultiLanguage.plist";
        eng::Value all = eng::loadPlistFile(texts);
        // Only column 13 gets the huge title; the title rebuilt after row 1 is chosen reads column
        // 1, whose text is still short.
        all.mutableMap()["tiara dash"].mutableArray()[13] = eng::Value(megabyte);
        std::ofstream(texts, std::ios::trunc) << eng::writePlist(all);
    }
    // Both sides and the area are limited: 8192 x 1024 is exactly 8,388,608 pixels and passes,
    // while 8192 x 8192 passes the side checks but fails on area.
    auto bounded = [](const eng::Label* label) {
        const eng::Image& picture = label->rendered().image;
        return picture.width <= 8192 && picture.height <= 8192 && double(picture.width) * picture.height <= 8.0 * (1 << 20);
    };
    LanguageSelection* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(logged("characters cut to"));
    const auto& rows = chooser->getScrollView()->getAllCells();
    ASSERT_EQ(rows.size(), 55u);
    for (int i = 0; i < 3; ++i) {
        auto* name = static_cast<eng::Label*>(rows[size_t(i)]->getChildByName("name"));
        EXPECT_TRUE(bounded(name)) << i;
        EXPECT_GT(name->getFontSize(), 0) << i;
    }
    tap(512, kWindowTop - 45 - kRowHeight);  // row 1, its name a megabyte long
    frames(2);
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("MyMultiLanguageID"), 1);
    ASSERT_NE(runningTitle(), nullptr);
}

}  // namespace
