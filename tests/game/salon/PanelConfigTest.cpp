// The panel configuration reader: its defaults, the file chosen by the stage, the ways a number
// or the flag may be written, names that survive the next load; and the game's own two files
// checked against the pictures and what the screens expect of them.
#include <cstring>

#include "PanelColumn.h"
#include "SalonTest.h"
#include "StoryProgress.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"

namespace salon {
namespace {

using G = gameConfigDressup;

// A configuration whose values say which file they came from (`tag` in the main panel's count).
std::string config(int tag, const std::string& extra = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>isVertical</key><true/>
<key>MainLabel</key><dict>
  <key>TotalObject</key><integer>)" + std::to_string(tag) + R"(</integer>
  <key>AtATimeVisible</key><integer>4</integer>
  <key>MainLabelPosition</key><dict><key>PositionX</key><integer>512</integer><key>PositionY</key><integer>100</integer></dict>
</dict>
<key>SubLabel</key><dict>
  <key>SubLabelPosition</key><dict><key>PositionX</key><integer>955</integer><key>PositionY</key><integer>485</integer></dict>
  <key>Labels</key><dict>
    <key>Label0</key><dict><key>TotalObject</key><integer>10</integer><key>AtATimeVisible</key><integer>4</integer>
      <key>ThumbImageName</key><string>T)" + std::to_string(tag) + R"(_%d.png</string>
      <key>BigImageName</key><string>B_%d.png</string></dict>
    <key>Label1</key><dict></dict>
    )" + extra + R"(
  </dict>
</dict>
</dict></plist>)";
}

class PanelConfig : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({fixtureDir()});
    }
    static void expectDefaults() {
        EXPECT_FALSE(G::isPanelVertical());
        EXPECT_EQ(G::getTotalObjectOfMainPanel(), 0);
        EXPECT_EQ(G::getAtATimeVisibleObjectOfMainPanel(), 0);
        EXPECT_EQ(G::getMainPanelPosition(), eng::Vec2(10000, 10000));
        EXPECT_EQ(G::getSubPanelPosition(), eng::Vec2(10000, 10000));
        for (int n : {0, 1, 7}) {
            EXPECT_EQ(G::getTotalObjectOfSubPanel(n), 0);
            EXPECT_EQ(G::getAtATimeVisibleObjectOfSubPanel(n), 0);
            EXPECT_EQ(G::getThumbImageNameOfSubPanel(n), nullptr);
            EXPECT_EQ(G::getBigImageNameOfSubPanel(n), nullptr);
        }
    }
};

TEST_F(PanelConfig, EveryGetterHasItsDefaultBeforeLoadingAndWithoutAFile) {
    expectDefaults();
    G::Initialize();  // no file at all
    EXPECT_TRUE(logged("dictionary must be not nill"));
    expectDefaults();
    // A file that is not a property list of a dictionary reads the same.
    fixtureFile("ConfigMakeUp.plist", "<plist><array/></plist>");
    G::Initialize();
    expectDefaults();
}

TEST_F(PanelConfig, TheStageChoosesTheFile) {
    fixtureFile("Config.plist", config(9));
    fixtureFile("ConfigMakeUp.plist", config(5));
    const struct {
        int stage;
        const char* file;
        int tag;
    } cases[] = {{9, "Config.plist", 9}, {0, "ConfigMakeUp.plist", 5}, {5, "ConfigMakeUp.plist", 5},
                 {8, "ConfigMakeUp.plist", 5}, {10, "ConfigMakeUp.plist", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        whichLevel = c.stage;
        G::Initialize();
        EXPECT_STREQ(G::loadedFileName(), c.file);
        EXPECT_EQ(G::getTotalObjectOfMainPanel(), c.tag);
    }
}

TEST_F(PanelConfig, ReadsEveryEntryAndDefaultsWhatIsMissing) {
    fixtureFile("ConfigMakeUp.plist", config(6));
    G::Initialize();
    EXPECT_TRUE(G::isPanelVertical());
    EXPECT_EQ(G::getAtATimeVisibleObjectOfMainPanel(), 4);
    EXPECT_EQ(G::getMainPanelPosition(), eng::Vec2(512, 100));
    EXPECT_EQ(G::getSubPanelPosition(), eng::Vec2(955, 485));
    EXPECT_EQ(G::getTotalObjectOfSubPanel(0), 10);
    EXPECT_EQ(G::getAtATimeVisibleObjectOfSubPanel(0), 4);
    EXPECT_STREQ(G::getThumbImageNameOfSubPanel(0), "T6_%d.png");
    EXPECT_STREQ(G::getBigImageNameOfSubPanel(0), "B_%d.png");
    // An entry without its keys: 0 and empty names; no entry at all: 0 and null.
    EXPECT_EQ(G::getTotalObjectOfSubPanel(1), 0);
    EXPECT_STREQ(G::getThumbImageNameOfSubPanel(1), "");
    EXPECT_EQ(G::getTotalObjectOfSubPanel(7), 0);
    EXPECT_EQ(G::getThumbImageNameOfSubPanel(7), nullptr);
    EXPECT_EQ(G::getBigImageNameOfSubPanel(-1), nullptr);

    // A file with no panel entries: the positions are off-screen, the counts 0.
    fixtureFile("ConfigMakeUp.plist", "<plist><dict><key>MainLabel</key><dict/></dict></plist>");
    G::Initialize();
    EXPECT_EQ(G::getMainPanelPosition(), eng::Vec2(10000, 10000));
    EXPECT_EQ(G::getTotalObjectOfMainPanel(), 0);
    EXPECT_EQ(G::getTotalObjectOfSubPanel(0), 0);
}

TEST_F(PanelConfig, NumbersAndTheFlagReadTheSameHoweverTheyAreWritten) {
    const struct {
        const char* count;  // the element holding "TotalObject"
        int expected;
        const char* flag;   // the element holding "isVertical"
        bool vertical;
    } cases[] = {
        {"<integer>7</integer>", 7, "<true/>", true},        {"<string>7</string>", 7, "<false/>", false},
        {"<string>12</string>", 12, "<string>0</string>", false}, {"<real>3</real>", 3, "<string>false</string>", false},
        {"<string></string>", 0, "<string></string>", false},  {"<integer>0</integer>", 0, "<string>1</string>", true},
        {"<integer>-2</integer>", -2, "<string>yes</string>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        fixtureFile("ConfigMakeUp.plist", std::string("<plist><dict><key>isVertical</key>") + c.flag +
                                              "<key>MainLabel</key><dict><key>TotalObject</key>" + c.count +
                                              "</dict><key>SubLabel</key><dict><key>Labels</key><dict>"
                                              "<key>Label3</key><dict><key>AtATimeVisible</key>" +
                                              c.count + "</dict></dict></dict></dict></plist>");
        G::Initialize();
        EXPECT_EQ(G::getTotalObjectOfMainPanel(), c.expected);
        EXPECT_EQ(G::getAtATimeVisibleObjectOfSubPanel(3), c.expected);
        EXPECT_EQ(G::isPanelVertical(), c.vertical);
    }
}

TEST_F(PanelConfig, NamesStayValidAfterTheNextLoad) {
    fixtureFile("ConfigMakeUp.plist", config(5));
    G::Initialize();
    const char* thumb = G::getThumbImageNameOfSubPanel(0);
    const char* big = G::getBigImageNameOfSubPanel(0);
    fixtureFile("ConfigMakeUp.plist", config(6));
    G::Initialize();
    G::Reset();
    // Under ASan a pointer into the freed dictionary would fail here.
    EXPECT_STREQ(thumb, "T5_%d.png");
    EXPECT_STREQ(big, "B_%d.png");
}

TEST_F(PanelConfig, ItemNamesReplaceOnlyTheNumber) {
    EXPECT_EQ(itemPicture("DV_Dress%d.png", 12), "DV_Dress12.png");
    EXPECT_EQ(itemPicture("no number.png", 3), "no number.png");
    // Other printf conversions in a configured name are plain text, never read as formats.
    EXPECT_EQ(itemPicture("%s%n_%d.png", 4), "%s%n_4.png");
    EXPECT_EQ(itemPicture(nullptr, 1), "");
}

// The game's two files, against the built pictures and the screens' expectations.
class GameConfig : public SalonTest {
protected:
    static eng::Size pictureSize(const std::string& name) {
        eng::Image img;
        const std::string path = eng::FileUtils::instance().fullPathFor(name);
        if (path.empty() || !eng::loadImageFile(path, img)) return eng::Size(-1, -1);
        return eng::Size(float(img.width), float(img.height));
    }
    // Every item of category c has both pictures, each big one the size of `model` (so it
    // lines up where the screen shows it), and the count reaches the category's default.
    static void expectCategory(int c, const std::string& model, int needed) {
        SCOPED_TRACE(c);
        const int count = G::getTotalObjectOfSubPanel(c);
        EXPECT_GE(count, needed);
        EXPECT_GT(G::getAtATimeVisibleObjectOfSubPanel(c), 0);
        const eng::Size modelSize = pictureSize(model);
        ASSERT_GT(modelSize.width, 0) << model;
        for (int n = 1; n <= count; ++n) {
            const std::string thumb = itemPicture(G::getThumbImageNameOfSubPanel(c), n);
            const std::string big = itemPicture(G::getBigImageNameOfSubPanel(c), n);
            EXPECT_GT(pictureSize(thumb).width, 0) << thumb;
            EXPECT_EQ(pictureSize(big), modelSize) << big;
        }
        // Nothing configured beyond the pictures that exist.
        EXPECT_LT(pictureSize(itemPicture(G::getThumbImageNameOfSubPanel(c), count + 1)).width, 0);
    }
};

TEST_F(GameConfig, DressUpFileAgreesWithThePicturesAndTheScreen) {
    whichLevel = 9;
    G::Initialize();
    ASSERT_STREQ(G::loadedFileName(), "Config.plist");
    // Five categories on one page; the panel 180 points left of the buttons' final x of 80.
    EXPECT_EQ(G::getTotalObjectOfMainPanel(), 5);
    EXPECT_GE(G::getAtATimeVisibleObjectOfMainPanel(), 5);
    EXPECT_EQ(G::getMainPanelPosition(), eng::Vec2(80 - 180, 384));
    EXPECT_EQ(G::getTotalObjectOfSubPanel(5), 0);
    // The defaults shown after a take-off: dress 10, hair 9, hair band, purse and sandals 10.
    expectCategory(0, "DV_Dress10.png", 10);
    expectCategory(1, "MakupView_Hair_Use_9.png", 9);
    expectCategory(2, "DV_HairBand10.png", 10);
    expectCategory(3, "DV_Purse10.png", 10);
    expectCategory(4, "DV_Sandle10.png", 10);
    // All five buttons fit the panel at once.
    EXPECT_GE(pictureSize("MainPanel.png").height / pictureSize("Dressup_MainButotn_0_0.png").height, 5);
}

TEST_F(GameConfig, MakeupFileAgreesWithThePicturesAndTheScreen) {
    whichLevel = 5;
    G::Initialize();
    ASSERT_STREQ(G::loadedFileName(), "ConfigMakeUp.plist");
    EXPECT_EQ(G::getTotalObjectOfSubPanel(6), 0);
    expectCategory(0, "MakupView_Hair_Use_9.png", 9);
    // The lenses' big pictures are the right eyeball's; the left one has its own set.
    EXPECT_STREQ(G::getBigImageNameOfSubPanel(1), "Makup_eyeball_Right_%d.png");
    expectCategory(1, "Makup_eyeball_Right_10.png", 10);
    for (int n = 1; n <= G::getTotalObjectOfSubPanel(1); ++n)
        EXPECT_EQ(pictureSize(itemPicture("Makup_eyeball_Right_Left_%d.png", n)), pictureSize("Makup_eyeball_Right_1.png"));
    expectCategory(2, "MakupView_Blush_use_1.png", 1);
    expectCategory(3, "MakupView_EyeLinerl_Use_1.png", 1);
    expectCategory(4, "MakupView_EyeShadow_Use_1.png", 1);
    expectCategory(5, "MakupView_Lips_Use_10.png", 10);
}

}  // namespace
}  // namespace salon
