// The dress-up: the figure built from the look, the panel's entrance, the layouts of the
// category panel and the item column on fixture configurations, items flying onto the
// princess and being taken off, completion, done, the saved picture and the way to room three;
// and configurations the screen must survive (empty columns, a category with no figure layer).
#include <fstream>

#include "DressUpView.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/scene/Renderer.h"
#include "Phase6_Makeup.h"
#include "SalonTest.h"
#include "SceneOverlays.h"
#include "ParticleSetup.h"
#include "SavedPicture.h"
#include "SettingPanel.h"

namespace salon {
namespace {

using D = DressUpView;
const char* const kReady = "HEY I AM TOTALY READY NOW .mp3";

// One category entry of a fixture configuration.
struct Label {
    int total;
    int perPage;
    const char* thumb;
    const char* big;
};

std::string configWith(int categories, int perPage, const std::vector<Label>& labels) {
    std::string s = R"(<plist version="1.0"><dict><key>MainLabel</key><dict><key>TotalObject</key><integer>)" +
                    std::to_string(categories) + "</integer><key>AtATimeVisible</key><integer>" +
                    std::to_string(perPage) +
                    "</integer><key>MainLabelPosition</key><dict><key>PositionX</key><integer>-100</integer>"
                    "<key>PositionY</key><integer>384</integer></dict></dict><key>SubLabel</key><dict><key>Labels</key><dict>";
    for (size_t i = 0; i < labels.size(); ++i)
        s += "<key>Label" + std::to_string(i) + "</key><dict><key>TotalObject</key><integer>" +
             std::to_string(labels[i].total) + "</integer><key>AtATimeVisible</key><integer>" +
             std::to_string(labels[i].perPage) + "</integer><key>ThumbImageName</key><string>" + labels[i].thumb +
             "</string><key>BigImageName</key><string>" + labels[i].big + "</string></dict>";
    return s + "</dict></dict></dict></plist>";
}

class DressUp : public SalonTest {
protected:
    D* openDressUp(float settle = 1.5f) {
        d = open<D>();
        wait(settle);  // the panel and its buttons are in
        return d;
    }
    void openCategory(int c) {
        tapNode(d->getCategoryButton(c));
        wait(0.5f);
    }
    // Taps item n (1-based) of the open column and lets it land.
    void wear(int n, float land = 0.6f) {
        tapNode(d->getSubItem(n - 1));
        wait(land);
    }
    eng::Vec2 menuAt(const eng::Node* item) const { return item->getParent()->getPosition(); }

    D* d = nullptr;
};

TEST_F(DressUp, BuildsTheFigureFromTheLook) {
    dress_var = 3;
    hair_var = 0;
    EyeBall_var = 0;
    LipStick_var = 0;
    blush_var = 2;
    handPursce_var = 5;
    openDressUp(0.1f);
    EXPECT_EQ(whichLevel, 9);
    EXPECT_EQ(static_cast<eng::Node*>(Settingdress), named(d, "settingPanel"));
    EXPECT_EQ(static_cast<eng::Node*>(pradress), named(d, "particles"));
    EXPECT_EQ(hostCalls("hideMore").size(), 1u);

    EXPECT_EQ(image(d->getFigureLayer(D::kDress)), "DV_Dress3.png");
    EXPECT_EQ(image(d->getFigureLayer(D::kHair)), "MakupView_Hair_Use_9.png");
    EXPECT_EQ(d->getFigureLayer(D::kHair)->getParent(), d->getFaceLayer());
    EXPECT_EQ(image(d->getFigureLayer(D::kPurse)), "DV_Purse5.png");
    EXPECT_EQ(image(named(d, "eyeBallFirst")), "Makup_eyeball_Right_Left_1.png");
    EXPECT_EQ(image(named(d, "eyeBallSecond")), "Makup_eyeball_Right_1.png");
    // A part whose value is 0 keeps its creation picture and stays shown.
    EXPECT_EQ(image(named(d, "lips")), "MakupView_Lips_Use_1.png");
    EXPECT_TRUE(named(d, "lips")->isVisible());
    EXPECT_EQ(image(named(d, "blush")), "MakupView_Blush_use_2.png");
    // The arm over the dress, the purse over the arm.
    EXPECT_EQ(named(d, "hand")->getLocalZOrder(), 14);
    EXPECT_EQ(d->getChosenItem(D::kDress), 3);
    EXPECT_EQ(d->getChosenItem(D::kHair), 0);

    // The head: the face layer's middle shows at (639, 656), turned 20 degrees counter-clockwise.
    eng::Layer* face = d->getFaceLayer();
    const eng::Vec2 mid = face->convertToWorldSpace({512, 384});
    EXPECT_NEAR(mid.x, 639, 0.01);
    EXPECT_NEAR(mid.y, 656, 0.01);
    const eng::Vec2 right = face->convertToWorldSpace({612, 384}) - mid;
    EXPECT_NEAR(right.x, 35 * std::cos(20 * M_PI / 180), 0.01);
    EXPECT_NEAR(right.y, 35 * std::sin(20 * M_PI / 180), 0.01);
}

TEST_F(DressUp, ThePanelSlidesInWithItsFiveButtonsOnOnePage) {
    openDressUp(0.1f);
    EXPECT_EQ(d->getMainPanel()->getPosition(), eng::Vec2(-100, 384));
    wait(2.1f);  // the last button settles at 0.5 + 0.2 x 4 + 0.8 s
    EXPECT_EQ(d->getMainPanel()->getPosition(), eng::Vec2(80, 384));
    // "MainPanel.png" is 650 high and each button 110: five fit, at gaps of 650 / 6 from the top.
    const PanelColumn& col = d->getCategoryColumn();
    EXPECT_EQ(col.perPage(), 5);
    EXPECT_EQ(col.pages(), 1);
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(menuAt(d->getCategoryButton(c)).x, 80, 1e-3);
        EXPECT_NEAR(menuAt(d->getCategoryButton(c)).y, 384 + 325 - (c + 1) * 650.0f / 6, 1e-3);
        EXPECT_FLOAT_EQ(d->getCategoryButton(c)->getScale(), 1.0f);
    }
    // One page: both arrows are parked.
    EXPECT_EQ(named(d, "panelUpArrow")->getPosition(), eng::Vec2(10000, 10000));
    EXPECT_EQ(named(d, "panelDownArrow")->getPosition(), eng::Vec2(10000, 10000));
}

// The two layouts of a 700-high panel of 120-high buttons, 4 a page, and a 600-high column of
// 130-high thumbnails, 4 a page.
class DressUpLayout : public DressUp {
protected:
    void SetUp() override {
        DressUp::SetUp();
        useFixture();
        fixtureFile("Config.plist", configWith(6, 4, {{10, 4, "FX_Thumb%d.png", "DV_Dress%d.png"},
                                                       {10, 4, "DV_Hair_Thumb%d.png", "MakupView_Hair_Use_%d.png"}}));
        fixturePicture("MainPanel.png", 140, 700);
        fixturePicture("Subpanel.png", 150, 600);
        for (int c = 0; c < 6; ++c)
            for (int s = 0; s < 2; ++s)
                fixturePicture("Dressup_MainButotn_" + std::to_string(c) + "_" + std::to_string(s) + ".png", 120, 120);
        for (int n = 1; n <= 10; ++n) fixturePicture("FX_Thumb" + std::to_string(n) + ".png", 110, 130);
        openDressUp(2.0f);
    }
};

TEST_F(DressUpLayout, CategoryPanelOfFourSlotsAtGapsOf140) {
    const PanelColumn& col = d->getCategoryColumn();
    EXPECT_EQ(col.fitting(), 5);
    EXPECT_EQ(col.perPage(), 4);
    EXPECT_FLOAT_EQ(col.gap(), 140);
    const float offsets[] = {210, 70, -70, -210, 210, 70};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(menuAt(d->getCategoryButton(c)).y, 384 + offsets[c], 1e-3);
        EXPECT_NEAR(menuAt(d->getCategoryButton(c)).x, 80, 1e-3);  // later pages wait in the same column
    }
    // Two pages: the arrows are at the panel, the down arrow pages on and dims on the last.
    eng::Node* up = named(d, "panelUpArrow");
    eng::Node* down = named(d, "panelDownArrow");
    EXPECT_EQ(up->getOpacity(), 100);
    tapNode(down);
    EXPECT_EQ(d->getCategoryPage(), 1);
    EXPECT_EQ(down->getOpacity(), 100);
    wait(0.6f);
    EXPECT_FLOAT_EQ(d->getCategoryButton(4)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(d->getCategoryButton(0)->getScale(), 0.0f);
    tapNode(down);  // dimmed
    EXPECT_EQ(d->getCategoryPage(), 1);
    tapNode(up);
    EXPECT_EQ(d->getCategoryPage(), 0);
    EXPECT_EQ(up->getOpacity(), 100);
}

TEST_F(DressUpLayout, ColumnOfThreeAPageOverFourPages) {
    openCategory(0);
    ASSERT_NE(d->getSubPanel(), nullptr);
    EXPECT_EQ(d->getSubPanel()->getPosition(), eng::Vec2(80 + 150, 384));
    const PanelColumn& col = d->getItemColumn();
    EXPECT_EQ(col.fitting(), 3);  // rows of 130 + 25 = 155
    EXPECT_EQ(col.perPage(), 3);
    EXPECT_EQ(col.pages(), 4);
    const float slots[] = {450, 300, 150, 450, 300, 150, 450, 300, 150, 450};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(menuAt(d->getSubItem(i)).y, slots[i]) << i;

    eng::Node* down = named(d, "subDownButton");
    eng::Node* up = named(d, "subUpButton");
    EXPECT_EQ(up->getOpacity(), 100);
    for (int page = 1; page <= 3; ++page) {
        tapNode(down);
        EXPECT_EQ(d->getItemPage(), page);
        EXPECT_EQ(down->getOpacity(), page == 3 ? 100 : 255) << page;
        wait(0.6f);
    }
    EXPECT_FLOAT_EQ(d->getSubItem(9)->getScale(), 1.0f);
    tapNode(down);  // dimmed on the fourth page
    EXPECT_EQ(d->getItemPage(), 3);
    // Taps within 0.5 s of a page change are not taken.
    tapNode(up);
    tapNode(up);
    EXPECT_EQ(d->getItemPage(), 2);
}

// A configuration can put the category buttons where no finger reaches: that is logged with
// the file and the position; the configured place of the game's own file is not.
TEST_F(DressUp, ACategoryPanelConfiguredOffTheScreenIsLogged) {
    struct Case {
        const char* x;
        const char* y;
        bool off;
    };
    const Case cases[] = {{"<integer>-100</integer>", "<integer>384</integer>", false},
                          {"<integer>2147483648</integer>", "<integer>384</integer>", true},
                          {"<integer>-100</integer>", "<real>1e30</real>", true},
                          {"<real>inf</real>", "<integer>384</integer>", true},
                          {"<integer>-100</integer>", "<integer>-2000</integer>", true}};
    useFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        std::string config = configWith(5, 5, {{10, 4, "DV_Dress_Thumb%d.png", "DV_Dress%d.png"}});
        config.replace(config.find("<integer>-100</integer>"), 23, c.x);
        config.replace(config.find("<integer>384</integer>"), 22, c.y);
        fixtureFile("Config.plist", config);
        eng::clearLogLines();
        openDressUp(0.1f);
        EXPECT_EQ(logged("DressUpView: \"Config.plist\" places the category panel at"), c.off);
        if (c.off) EXPECT_TRUE(logged("off the 1024x768 screen where no touch reaches them"));
    }
}

// Columns whose last page is exactly full: the down button pages to the last page, dims there
// and takes no further tap, for the item column and the category panel alike.
TEST_F(DressUp, AnExactlyFullLastPageIsTheLastOne) {
    useFixture();
    fixtureFile("Config.plist", configWith(8, 4, {{9, 3, "FX_Thumb%d.png", "DV_Dress%d.png"}}));
    fixturePicture("MainPanel.png", 140, 700);  // 5 buttons of 120 fit, 4 a page: pages of 4, 4
    fixturePicture("Subpanel.png", 150, 600);   // 3 thumbnails of 130 fit: pages of 3, 3, 3
    for (int c = 0; c < 8; ++c)
        for (int s = 0; s < 2; ++s)
            fixturePicture("Dressup_MainButotn_" + std::to_string(c) + "_" + std::to_string(s) + ".png", 120, 120);
    for (int n = 1; n <= 9; ++n) fixturePicture("FX_Thumb" + std::to_string(n) + ".png", 110, 130);
    openDressUp(2.0f);

    eng::Node* panelDown = named(d, "panelDownArrow");
    ASSERT_EQ(d->getCategoryColumn().pages(), 2);
    tapNode(panelDown);
    EXPECT_EQ(d->getCategoryPage(), 1);
    EXPECT_EQ(panelDown->getOpacity(), 100) << "the second page of four is the last";
    wait(0.6f);
    EXPECT_FLOAT_EQ(d->getCategoryButton(7)->getScale(), 1.0f);
    tapNode(panelDown);
    EXPECT_EQ(d->getCategoryPage(), 1);
    tapNode(named(d, "panelUpArrow"));
    wait(0.6f);

    openCategory(0);
    eng::Node* down = named(d, "subDownButton");
    ASSERT_EQ(d->getItemColumn().pages(), 3);
    for (int page = 1; page <= 2; ++page) {
        tapNode(down);
        EXPECT_EQ(d->getItemPage(), page);
        EXPECT_EQ(down->getOpacity(), page == 2 ? 100 : 255) << page;
        wait(0.6f);
    }
    EXPECT_FLOAT_EQ(d->getSubItem(8)->getScale(), 1.0f) << "the ninth item shows on the last page";
    tapNode(down);
    EXPECT_EQ(d->getItemPage(), 2);
}

TEST_F(DressUp, TakingOffShowsTheDefaultAndTheNextLandingWritesIt) {
    openDressUp();
    openCategory(D::kDress);
    wear(2);
    EXPECT_EQ(dress_var, 2);
    EXPECT_EQ(image(d->getFigureLayer(D::kDress)), "DV_Dress2.png");
    tapNode(d->getSubItem(1));  // worn: taken off
    EXPECT_EQ(image(d->getFigureLayer(D::kDress)), "DV_Dress10.png");
    EXPECT_EQ(d->getChosenItem(D::kDress), 0);
    EXPECT_EQ(dress_var, 2);  // written only when an item lands
    openCategory(D::kHair);
    wear(3);
    EXPECT_EQ(hair_var, 3);
    EXPECT_EQ(dress_var, 0);
    EXPECT_EQ(image(d->getFigureLayer(D::kHair)), "MakupView_Hair_Use_3.png");
    // Hair taken off shows hair 9.
    tapNode(d->getSubItem(2));
    EXPECT_EQ(image(d->getFigureLayer(D::kHair)), "MakupView_Hair_Use_9.png");
}

TEST_F(DressUp, AnItemFliesOntoThePrincessWithASparkle) {
    openDressUp();
    openCategory(D::kPurse);
    const eng::Vec2 from = centre(d->getSubItem(3));
    tapNode(d->getSubItem(3));
    eng::Node* flying = named(d, "flyingItem");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(image(flying), "DV_Purse4.png");
    EXPECT_NEAR(flying->getScale(), 0.2f, 0.05f);
    EXPECT_NEAR(flying->getPositionX(), from.x, 20);
    EXPECT_EQ(handPursce_var, 10);
    wait(0.6f);
    EXPECT_EQ(named(d, "flyingItem"), nullptr);
    EXPECT_EQ(handPursce_var, 4);
    EXPECT_EQ(image(d->getFigureLayer(D::kPurse)), "DV_Purse4.png");
    eng::Node* sparkle = named(d, "sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), d->getFigureLayer(D::kPurse)->getPosition());
    EXPECT_EQ(played("sparkleshort.mp3"), 1);
    EXPECT_EQ(played("particleSound.mp3"), 1);

    // The hair flies to the head at a third of the size.
    openCategory(D::kHair);
    tapNode(d->getSubItem(0));
    flying = named(d, "flyingItem");
    ASSERT_NE(flying, nullptr);
    EXPECT_NEAR(flying->getScale(), 0.1f, 0.02f);
    const eng::Vec2 start = flying->getPosition();
    wait(0.45f);
    // Nine tenths of a straight flight to the hair's place on screen, at nearly 0.3.
    const eng::Vec2 head = d->getFaceLayer()->convertToWorldSpace(d->getFigureLayer(D::kHair)->getPosition());
    EXPECT_NEAR(flying->getPositionX(), start.x + 0.9f * (head.x - start.x), 12);
    EXPECT_NEAR(flying->getPositionY(), start.y + 0.9f * (head.y - start.y), 12);
    EXPECT_NEAR(flying->getScale(), 0.28f, 0.02f);
}

TEST_F(DressUp, AnItemStillInTheAirLandsInItsOwnCategory) {
    openDressUp();
    openCategory(D::kDress);
    tapNode(d->getSubItem(2));
    openCategory(D::kSandals);  // before the dress has landed
    wait(0.3f);
    EXPECT_EQ(dress_var, 3);
    EXPECT_EQ(sandle_var, 10);
    EXPECT_EQ(image(d->getFigureLayer(D::kDress)), "DV_Dress3.png");
    EXPECT_EQ(image(d->getFigureLayer(D::kSandals)), "DV_Sandle10.png");
}

TEST_F(DressUp, TheFifthFirstUsePulsesTheDoneButtonASecondLater) {
    openDressUp();
    eng::Node* done = named(d, "doneButton");
    for (int c = 0; c < 4; ++c) {
        openCategory(c);
        wear(1, 1.2f);
    }
    openCategory(D::kDress);  // a category used again counts nothing
    wear(2, 1.2f);
    EXPECT_EQ(d->getCategoriesUsed(), 4);
    EXPECT_EQ(done->getNumberOfRunningActions(), 0);
    openCategory(D::kSandals);
    tapNode(d->getSubItem(0));
    wait(0.9f);
    EXPECT_EQ(done->getNumberOfRunningActions(), 0);
    EXPECT_EQ(played(kReady), 0);
    wait(0.2f);
    EXPECT_EQ(d->getCategoriesUsed(), 5);
    EXPECT_GT(done->getNumberOfRunningActions(), 0);
    EXPECT_EQ(played(kReady), 1);
    EXPECT_EQ(played("particle.mp3"), 1);
    wear(2, 1.5f);
    EXPECT_EQ(played(kReady), 1);
}

TEST_F(DressUp, DoneClearsThePanelsAndOffersThePictureAndTheWayOn) {
    openDressUp();
    openCategory(D::kDress);
    tapNode(named(d, "doneButton"));
    EXPECT_TRUE(d->getIsDone());
    EXPECT_EQ(d->getSubPanel(), nullptr);
    EXPECT_TRUE(named(d, "saveIcon")->isVisible());
    EXPECT_TRUE(named(d, "nextIcon")->isVisible());
    EXPECT_FALSE(named(d, "doneMenu")->isVisible());
    EXPECT_FALSE(Settingdress->itemMenu->isVisible());
    EXPECT_EQ(played(kReady), 1);
    wait(2.5f);
    EXPECT_EQ(d->getMainPanel()->getPosition(), eng::Vec2(-100, 384));
    EXPECT_NEAR(menuAt(d->getCategoryButton(2)).x, -100, 1e-3);
    // The buttons are gone for good.
    tap({-100 + 60, 384});
    tapNode(d->getCategoryButton(0));
    EXPECT_EQ(d->getSubPanel(), nullptr);
}

TEST_F(DressUp, TwoSavesWithinTwoAndAHalfSecondsWriteOnePicture) {
    openDressUp();
    tapNode(named(d, "doneButton"));
    wait(0.5f);
    tapNode(named(d, "saveIcon"));
    wait(1.0f);
    tapNode(named(d, "saveIcon"));
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI").size(), 1u);
    const std::string file = dir.file("Image_Save.png");
    const std::string bytes = td::test::readFile(file);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_TRUE(named(d, "saveIcon")->isVisible());
    // The icons are left out of the picture: where the green next icon stands, the picture
    // shows the pink background.
    eng::Image img;
    ASSERT_TRUE(eng::loadImageFile(file, img));
    const uint32_t p = img.at(845, 768 - 700);
    EXPECT_GT(eng::pixelR(p), eng::pixelG(p));
    wait(1.6f);
    tapNode(named(d, "saveIcon"));
    wait(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI").size(), 2u);
}

// The saved file holds the scene as it shows without the two icons, pixel for pixel, when the
// picture is made from the frame on screen as when it is drawn whole.
TEST_F(DressUp, TheSavedPictureIsTheSceneWithoutItsIcons) {
    openDressUp();
    tapNode(named(d, "doneButton"));
    wait(2.5f);
    eng::Node* scene = eng::Director::instance().getRunningScene();
    eng::Node* icons[] = {named(d, "saveIcon"), named(d, "nextIcon")};
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "saved as the frame shows" : "saved with no frame drawn");
        if (drawn) eng::Director::instance().drawScene();
        else eng::Director::instance().setRenderScale(1.5f);  // the frame then is not the picture's size
        for (eng::Node* n : icons) n->setVisible(false);
        eng::Renderer whole;
        eng::Image expected(1024, 768);
        whole.pushTarget(&expected);
        scene->visitStandalone(whole);
        whole.popTarget();
        for (eng::Node* n : icons) n->setVisible(true);
        SavedPicture::saveAndShare(scene, {icons[0], icons[1]}, "test");
        eng::ImageSaveQueue::instance().waitAll();
        eng::Image saved;
        ASSERT_TRUE(eng::loadImageFile(dir.file("Image_Save.png"), saved));
        EXPECT_TRUE(saved.pixels == expected.pixels);
        wait(SavedPicture::kShareDelay);
    }
    eng::Director::instance().setRenderScale(1.0f);
}

// Saving flashes the scene white for a moment, after the picture was drawn (so not in it).
TEST_F(DressUp, SavingFlashesLikeACamera) {
    openDressUp();
    tapNode(named(d, "doneButton"));
    wait(0.5f);
    EXPECT_EQ(d->getChildByName("saveFlash"), nullptr);
    tapNode(named(d, "saveIcon"));
    eng::Node* flash = d->getChildByName("saveFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->getOpacity(), 200);
    wait(DressUpView::kFlashSeconds / 2);
    EXPECT_LT(flash->getOpacity(), 200);
    wait(DressUpView::kFlashSeconds);
    EXPECT_EQ(d->getChildByName("saveFlash"), nullptr);
    eng::Image img;
    ASSERT_TRUE(eng::loadImageFile(dir.file("Image_Save.png"), img));
    const uint32_t p = img.at(512, 384);
    EXPECT_FALSE(eng::pixelR(p) > 240 && eng::pixelG(p) > 240 && eng::pixelB(p) > 240);
}

TEST_F(DressUp, APictureThatCannotBeWrittenIsLoggedAndNotShared) {
    openDressUp();
    tapNode(named(d, "doneButton"));
    std::ofstream(dir.file("blocker")) << "x";
    eng::FileUtils::instance().setWritablePath(dir.file("blocker/data"));
    tapNode(named(d, "saveIcon"));
    wait(SavedPicture::kShareDelay);
    EXPECT_TRUE(logged("\"Image_Save.png\" was not saved"));
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI").size(), 0u);
    EXPECT_TRUE(named(d, "saveIcon")->isVisible());
}

TEST_F(DressUp, NextStoresRoomThreeAndFadesToIt) {
    openDressUp();
    tapNode(named(d, "doneButton"));
    wait(0.5f);
    tapNode(named(d, "nextIcon"));
    tapNode(named(d, "nextIcon"));
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("MobileLevelNo"), 3);
    eng::Director& director = eng::Director::instance();
    ASSERT_TRUE(director.isInTransition());
    EXPECT_STREQ(director.getRunningScene()->className(), "TransitionFade");
    wait(1.45f);
    EXPECT_TRUE(director.isInTransition());
    wait(0.2f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_STREQ(director.getRunningScene()->screenLayer()->className(), "HiddenView2");
    const auto screens = hostCalls("sendScreen");
    EXPECT_EQ(std::count_if(screens.begin(), screens.end(),
                            [](const Host::Call& c) { return c.args[0] == "tiaradash_HiddenView2"; }),
              1);
}

// Configurations the screens must survive: an empty column is shown without arrows.
TEST_F(DressUp, ColumnsWithNothingToShowStayEmpty) {
    useFixture();
    fixtureFile("Config.plist", configWith(5, 5, {{0, 4, "DV_Dress_Thumb%d.png", "DV_Dress%d.png"},
                                                   {10, 0, "DV_Hair_Thumb%d.png", "MakupView_Hair_Use_%d.png"},
                                                   {10, 4, "Missing%d.png", "DV_HairBand%d.png"}}));
    openDressUp();
    for (int c = 0; c < 4; ++c) {  // category 3 has no entry at all
        SCOPED_TRACE(c);
        eng::clearLogLines();
        openCategory(c);
        ASSERT_NE(d->getSubPanel(), nullptr);
        EXPECT_EQ(d->getSubItem(0), nullptr);
        EXPECT_TRUE(d->getItemColumn().isEmpty());
        EXPECT_EQ(named(d, "subDownButton")->getPosition(), eng::Vec2(10000, 10000));
        EXPECT_TRUE(logged("its column stays empty"));
        tapNode(named(d, "subCloseButton"));
    }

    // The same in the makeup.
    fixtureFile("ConfigMakeUp.plist", configWith(0, 0, {{0, 4, "MakupView_Hair_Thumb_%d.png", "MakupView_Hair_Use_%d.png"}}));
    eng::clearLogLines();
    eng::Director::instance().replaceScene(Phase6_Makeup::scene());
    frames(2);
    auto* m = static_cast<Phase6_Makeup*>(eng::Director::instance().getRunningScene()->screenLayer());
    ASSERT_NE(m->getSubPanel(), nullptr);
    EXPECT_EQ(m->getSubItem(0), nullptr);
    EXPECT_TRUE(logged("its column stays empty"));
}

TEST_F(DressUp, ACategoryWithoutAFigureLayerIsSkipped) {
    useFixture();
    std::vector<Label> labels(6, Label{10, 4, "DV_Dress_Thumb%d.png", "DV_Dress%d.png"});
    fixtureFile("Config.plist", configWith(6, 6, labels));
    fixturePicture("MainPanel.png", 140, 780);
    fixturePicture("Dressup_MainButotn_5_0.png", 120, 110);
    fixturePicture("Dressup_MainButotn_5_1.png", 120, 110);
    openDressUp(2.0f);
    ASSERT_NE(d->getCategoryButton(5), nullptr);
    openCategory(5);
    ASSERT_NE(d->getSubItem(1), nullptr);
    wear(2);
    EXPECT_TRUE(logged("category 5 has no figure layer"));
    EXPECT_EQ(dress_var, 10);
    EXPECT_EQ(image(d->getFigureLayer(D::kDress)), "DV_Dress10.png");
}

}  // namespace
}  // namespace salon
