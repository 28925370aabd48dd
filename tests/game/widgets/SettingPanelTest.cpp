// The settings panel in a room of its own: folding, the delayed enabling of its buttons, the
// sound switches, home, the skip arrow through every stage that carries it, and picture saving
// (checked on the pixels of the saved file).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SavedPicture.h"
#include "SettingPanel.h"
#include "engine/actions/Actions.h"
#include "WidgetTest.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"

namespace widgets {
namespace {

constexpr eng::Color3B kBlue{0, 0, 255};
constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Color3B kGreen{0, 255, 0};
// The frames from a save to its share.
constexpr int kShareFrames = int(SavedPicture::kShareDelay * 60 + 0.5f);

class PanelTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Each button its own colour, none of them blue, red or green.
        writePicture("Setting_1_1.png", 90, 90, 250, 200, 0);
        writePicture("Setting_2_1.png", 90, 90, 200, 0, 200);
        writePicture("Setting_3_1.png", 90, 90, 0, 200, 200);
        writePicture("Setting_3_2.png", 90, 90, 100, 100, 100);
        writePicture("Setting_4_1.png", 90, 90, 255, 128, 64);
        writePicture("Setting_4_2.png", 90, 90, 60, 60, 60);
        writePicture("Setting_5_1.png", 90, 90, 128, 64, 0);
        writePicture("back.png", 90, 90, 255, 255, 255);
    }

    // A room as a story scene builds it: a blue background, a red box, a timer of its own and
    // the panel above them.
    SettingPanel* makeRoom(bool hasNext, int layout) {
        room = eng::Layer::create();
        room->setName("room");
        room->addChild(eng::LayerColor::create(kBlue, 255, 1024, 768));
        auto* box = eng::LayerColor::create(kRed, 255, 100, 100);
        box->setPosition(600, 300);
        room->addChild(box);
        room->scheduleOnce([](float) {}, 100.0f, "roomTimer");
        panel = SettingPanel::create();
        panel->setSettingPanel(false, hasNext, layout);
        room->addChild(panel, 100);
        run(room);
        return panel;
    }

    std::vector<eng::MenuItemImage*> buttons() const {
        return {panel->homeItem, panel->musicItem, panel->voiceItem, panel->saveItem};
    }
    bool anyEnabled() const {
        for (auto* b : buttons())
            if (b->isEnabled()) return true;
        return false;
    }
    bool allEnabled() const {
        for (auto* b : buttons())
            if (!b->isEnabled()) return false;
        return true;
    }
    static void expectAt(eng::Node* n, eng::Vec2 p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01) << n->getName();
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01) << n->getName();
    }
    static std::string screenName() {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        eng::Node* layer = s ? s->screenLayer() : nullptr;
        return layer ? layer->className() : "";
    }
    // Unfolds with the gear and waits until the buttons are on.
    void unfold() {
        tap(panel->gearItem->getPosition());
        seconds(2.1);
        ASSERT_TRUE(allEnabled());
    }
    // Queues a large picture of noise (slower to compress than a room) to "noise.png" in the data directory.
    void keepTheWriterBusy() const {
        eng::Image noise(1024, 768);
        uint32_t x = 12345;
        for (uint32_t& p : noise.pixels) p = (x = x * 1664525u + 1013904223u) | 0xff000000u;
        eng::ImageSaveQueue::instance().push(std::move(noise), data + "/noise.png", eng::ImageFileFormat::FastPng);
    }
    eng::Image savedPicture() const {
        eng::Image img;
        EXPECT_TRUE(eng::loadImageFile(data + "/Image_Save.png", img));
        return img;
    }

    eng::Layer* room = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(PanelTest, BuildsItsItemsFoldedAndDisabled) {
    makeRoom(true, 1);
    EXPECT_EQ(panel->gearItem->getTag(), 1000);
    EXPECT_EQ(panel->homeItem->getTag(), 1001);
    EXPECT_EQ(panel->musicItem->getTag(), 1002);
    EXPECT_EQ(panel->voiceItem->getTag(), 1003);
    EXPECT_EQ(panel->saveItem->getTag(), 1004);
    EXPECT_EQ(panel->nextStageItem->getTag(), 1006);
    EXPECT_EQ(panel->musicItem->inspectImage(), "Setting_3_1.png");
    EXPECT_FLOAT_EQ(panel->nextStageItem->getScaleX(), -1.0f);
    expectAt(panel->nextStageItem, {974, 713});
    for (auto* b : buttons()) expectAt(b, {50, 713});
    EXPECT_FALSE(anyEnabled());
    EXPECT_TRUE(panel->gearItem->isEnabled());
    EXPECT_FALSE(panel->getIsOpen());
    // Drawn above the four buttons it covers: the gear comes after them in the menu.
    const auto& kids = panel->itemMenu->getChildren();
    ASSERT_EQ(kids.size(), 6u);
    EXPECT_EQ(kids[4], panel->gearItem);
    EXPECT_EQ(kids[5], panel->nextStageItem);
}

TEST_F(PanelTest, ArrowOnlyWhenAsked) {
    makeRoom(false, 2);
    EXPECT_EQ(panel->nextStageItem, nullptr);
    EXPECT_EQ(panel->itemMenu->getChildrenCount(), 5u);
    expectAt(panel->gearItem, {974, 713});
}

TEST_F(PanelTest, HiddenPanelTakesNoTouches) {
    makeRoom(false, 1);
    panel->HideSettingPanel();
    tap({50, 713});
    EXPECT_FALSE(panel->getIsOpen());
    panel->ShowSettingPanel();
    tap({50, 713});
    EXPECT_TRUE(panel->getIsOpen());
}

struct FoldCase {
    int layout;
    double enableAfter;
    eng::Vec2 gear;
    eng::Vec2 step;  // 1.1 x the button's size, along the row or down the column
};

class PanelFoldTest : public PanelTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(PanelFoldTest, FoldsOutThenEnablesThenFoldsIn) {
    const FoldCase& c = GetParam();
    makeRoom(false, c.layout);
    tap(c.gear);
    EXPECT_TRUE(panel->getIsOpen());
    EXPECT_EQ(audioCount("playEffect", "Other button.mp3"), 1);

    seconds(c.enableAfter - 0.1);
    EXPECT_FALSE(anyEnabled());
    // A tap on a button that is still off does nothing.
    tap(panel->homeItem->getPosition());
    frames(1);
    EXPECT_FALSE(eng::Director::instance().isInTransition());

    seconds(0.15);
    EXPECT_TRUE(allEnabled());
    int j = 1;
    for (auto* b : buttons()) expectAt(b, c.gear + c.step * float(j++));

    tap(c.gear);
    EXPECT_FALSE(panel->getIsOpen());
    EXPECT_FALSE(anyEnabled());
    EXPECT_EQ(audioCount("playEffect", "Other button.mp3"), 2);
    seconds(1.05);
    for (auto* b : buttons()) expectAt(b, c.gear);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanelFoldTest,
                         ::testing::Values(FoldCase{1, 2.0, {50, 713}, {99, 0}},
                                           FoldCase{2, 1.0, {974, 713}, {0, -99}}));

struct PressCase {
    const char* item;
    float sx;  // the item's resting x scale (the arrow is mirrored)
};

class PanelPressTest : public PanelTest, public ::testing::WithParamInterface<PressCase> {};

// Each item dips to 0.9 of its resting scale in 0.1 s and is back in another 0.1 s.
TEST_P(PanelPressTest, PressDipsToNineTenthsAndBack) {
    const PressCase& c = GetParam();
    whichLevel = 1;
    makeRoom(true, 1);
    unfold();
    eng::Node* item = panel->itemMenu->getChildByName(c.item);
    ASSERT_NE(item, nullptr);
    tap(item->getPosition());
    seconds(0.1);
    EXPECT_NEAR(item->getScaleX(), 0.9f * c.sx, 1e-3);
    EXPECT_NEAR(item->getScaleY(), 0.9f, 1e-3);
    seconds(0.1);
    EXPECT_NEAR(item->getScaleX(), c.sx, 1e-3);
    EXPECT_NEAR(item->getScaleY(), 1.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Items, PanelPressTest,
                         ::testing::Values(PressCase{"gearItem", 1}, PressCase{"musicItem", 1},
                                           PressCase{"voiceItem", 1}, PressCase{"saveItem", 1},
                                           PressCase{"nextStageItem", -1}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.item); });

TEST_F(PanelTest, GearStopsWhatTheArrowRunsAndRestoresItsMirror) {
    makeRoom(true, 1);
    // A scene pulsing the arrow to draw attention to it.
    panel->nextStageItem->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, -1.3f, 1.3f), eng::ScaleTo::create(0.3f, -1.0f, 1.0f))));
    seconds(0.2);
    tap(panel->gearItem->getPosition());
    EXPECT_EQ(panel->nextStageItem->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(panel->nextStageItem->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(panel->nextStageItem->getScaleY(), 1.0f);
}

TEST_F(PanelTest, FoldingInWhileFlyingOutCancelsTheEnabling) {
    makeRoom(false, 1);
    tap({50, 713});
    seconds(0.5);
    tap({50, 713});
    seconds(3.0);
    EXPECT_FALSE(anyEnabled());
    EXPECT_FALSE(panel->isScheduled("EnabledPanel"));
    for (auto* b : buttons()) expectAt(b, {50, 713});
}

TEST_F(PanelTest, OpenSettingPanelSpacesByButtonSizeWithoutAClick) {
    makeRoom(false, 1);
    panel->homeItem->setScale(1.3f);
    panel->OpenSettingPanel();
    EXPECT_FLOAT_EQ(panel->homeItem->getScale(), 1.0f);
    EXPECT_EQ(audioCount("playEffect"), 0);
    seconds(1.9);
    EXPECT_FALSE(anyEnabled());
    seconds(0.15);
    EXPECT_TRUE(allEnabled());
    int j = 1;
    for (auto* b : buttons()) expectAt(b, {50.0f + 90.0f * float(j++), 713});
}

TEST_F(PanelTest, MusicAndVoiceFlipTheSwitches) {
    makeRoom(false, 1);
    unfold();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    const eng::Vec2 music = panel->musicItem->getPosition(), voice = panel->voiceItem->getPosition();

    tap(music);
    EXPECT_EQ(musicBG, 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(panel->musicItem->inspectImage(), "Setting_3_2.png");
    tap(music);
    EXPECT_EQ(musicBG, 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(panel->musicItem->inspectImage(), "Setting_3_1.png");
    EXPECT_EQ(audioCount("playEffect", "Other button.mp3"), 3);  // gear and both music taps

    tap(voice);
    EXPECT_EQ(musicVocal, 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(panel->voiceItem->inspectImage(), "Setting_4_2.png");
    EXPECT_EQ(audioCount("playEffect", "Other button.mp3"), 3);  // switching off makes no click
    tap(voice);
    EXPECT_EQ(musicVocal, 1);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(panel->voiceItem->inspectImage(), "Setting_4_1.png");
    // The click comes after the volume is back, so it is heard.
    ASSERT_GE(audio.calls().size(), 2u);
    EXPECT_EQ(audio.calls().back().call, "playEffect");
    EXPECT_EQ(audio.calls()[audio.calls().size() - 2].call, "setEffectsVolume");
}

TEST_F(PanelTest, NewPanelShowsSwitchesThatAreOff) {
    musicBG = 0;
    musicVocal = 0;
    makeRoom(false, 1);
    EXPECT_EQ(panel->musicItem->inspectImage(), "Setting_3_2.png");
    EXPECT_EQ(panel->voiceItem->inspectImage(), "Setting_4_2.png");
}

TEST_F(PanelTest, HomeStopsTheRoomAndFadesToTheMainScreen) {
    makeRoom(false, 1);
    unfold();
    tap(panel->homeItem->getPosition());
    EXPECT_FALSE(room->isScheduled("roomTimer"));
    EXPECT_FALSE(anyEnabled());
    // The effects stop first, then the click sounds.
    const auto& calls = eng::AudioEngine::instance().calls();
    auto stop = std::find_if(calls.begin(), calls.end(), [](const eng::AudioCall& a) { return a.call == "stopAllEffects"; });
    ASSERT_NE(stop, calls.end());
    EXPECT_TRUE(std::any_of(stop, calls.end(), [](const eng::AudioCall& a) { return a.file == "Other button.mp3"; }));
    frames(1);
    auto* fade = dynamic_cast<eng::TransitionRoundFade*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    seconds(1.6);
    EXPECT_EQ(screenName(), "MainScreen");
}

struct SkipCase {
    int stage;
    const char* next;  // "" when the stage carries no arrow
};

class PanelSkipTest : public PanelTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PanelSkipTest, ArrowAdvancesTheStageOnce) {
    const SkipCase& c = GetParam();
    whichLevel = c.stage;
    makeRoom(true, 1);
    // Two taps before the change is under way: the arrow works once.
    tap({974, 713});
    tap({974, 713});
    EXPECT_TRUE(panel->getNextStageUsed());
    EXPECT_FALSE(room->isScheduled("roomTimer"));
    if (*c.next == '\0') {
        EXPECT_EQ(whichLevel, c.stage);
        EXPECT_TRUE(logged("no stage follows whichLevel"));
        seconds(2.0);
        EXPECT_EQ(eng::Director::instance().getRunningScene()->screenLayer(), room);
        return;
    }
    EXPECT_EQ(whichLevel, c.stage + 1);
    EXPECT_EQ(hostCount("sendScreen", std::string("tiaradash_") + c.next), 1);
    frames(1);
    auto* fade = dynamic_cast<eng::TransitionRoundFade*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    seconds(1.6);
    EXPECT_EQ(screenName(), c.next);
}

INSTANTIATE_TEST_SUITE_P(Stages, PanelSkipTest,
                         ::testing::Values(SkipCase{1, "LevelScreen"}, SkipCase{3, "Phase1_Spa"},
                                           SkipCase{4, "Phase6_Makeup"}, SkipCase{5, "HiddenView2"},
                                           SkipCase{6, "LevelScreen"}, SkipCase{8, "DressUpView"},
                                           SkipCase{10, "LevelScreen"}, SkipCase{12, "RiverSideHiddenObject"},
                                           SkipCase{2, ""}));

TEST_F(PanelTest, SaveIsLockedForTwoAndAHalfSeconds) {
    makeRoom(false, 1);
    unfold();
    const eng::Vec2 save = panel->saveItem->getPosition();
    tap(save);
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI", "Image_Save.png"), 1);
    EXPECT_TRUE(eng::FileUtils::fileExists(data + "/Image_Save.png"));
    seconds(0.75);
    tap(save);
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 1);
    seconds(1.35);
    tap(save);
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 2);
}

TEST_F(PanelTest, SavedPictureIsAPngWithoutThePanelOrTheStagesExclusions) {
    whichLevel = 3;  // a car ride: its steering arrows stay out of pictures
    makeRoom(true, 1);
    auto* arrows = eng::LayerColor::create(kGreen, 255, 80, 80);
    arrows->setPosition(300, 100);
    room->addChild(arrows);
    auto* offAlready = eng::LayerColor::create(kGreen, 255, 80, 80);
    offAlready->setPosition(800, 100);
    offAlready->setVisible(false);
    room->addChild(offAlready);
    panel->setPictureExclusions({3, 8, 12}, [=]() { return std::vector<eng::Node*>{arrows, offAlready}; });
    unfold();
    room->setScale(0.5f);  // drawn at scale 1 all the same

    tap(panel->itemMenu->convertToWorldSpace(panel->saveItem->getPosition()));
    seconds(SavedPicture::kShareDelay);
    ASSERT_EQ(hostCount("SaveImageAndroidJNI"), 1);

    std::ifstream in(data + "/Image_Save.png", std::ios::binary);
    std::string head(8, '\0');
    in.read(&head[0], 8);
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));

    eng::Image img = savedPicture();
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 768);
    const Rgba blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    // Where the gear, the four buttons and the arrow stand, only the room shows.
    for (eng::Vec2 p : {eng::Vec2(50, 713), eng::Vec2(149, 713), eng::Vec2(248, 713), eng::Vec2(347, 713),
                        eng::Vec2(446, 713), eng::Vec2(974, 713), eng::Vec2(340, 140)})
        EXPECT_TRUE(Rgba::of(pixelAt(img, int(p.x), int(p.y))).near(blue)) << p.x << ", " << p.y;
    EXPECT_TRUE(Rgba::of(pixelAt(img, 650, 350)).near(red));
    EXPECT_TRUE(Rgba::of(pixelAt(img, 1020, 4)).near(blue));  // the whole frame, at scale 1

    // Everything is back as it was.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(arrows->isVisible());
    EXPECT_FALSE(offAlready->isVisible());
    EXPECT_FLOAT_EQ(room->getScaleX(), 0.5f);

    // Another stage keeps nothing out: the green box is in the next picture.
    room->setScale(1.0f);
    whichLevel = 4;
    seconds(2.6);
    tap(panel->saveItem->getPosition());
    seconds(SavedPicture::kShareDelay);
    ASSERT_EQ(hostCount("SaveImageAndroidJNI"), 2);
    img = savedPicture();
    EXPECT_TRUE(Rgba::of(pixelAt(img, 340, 140)).near({0, 255, 0, 255}));
    EXPECT_TRUE(Rgba::of(pixelAt(img, 50, 713)).near(blue));
}

TEST_F(PanelTest, UnwritablePictureIsLoggedAndNotShared) {
    makeRoom(false, 1);
    unfold();
    // A plain file where the data directory should be: nothing can be written below it.
    std::ofstream(root + "/blocker") << "x";
    eng::FileUtils::instance().setWritablePath(root + "/blocker/data");
    tap(panel->saveItem->getPosition());
    frames(kShareFrames - 1);
    eng::ImageSaveQueue::instance().waitAll();
    EXPECT_FALSE(logged("could not write image")) << "the writer's lines come at the share point";
    frames(1);
    EXPECT_TRUE(logged("could not write image"));
    EXPECT_TRUE(logged("\"Image_Save.png\" was not saved"));
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->getIsSaving());
}

// The picture is the frame a player sees, less the panel.
TEST_F(PanelTest, TheSavedPictureIsTheFrameWithoutThePanel) {
    makeRoom(true, 1);
    unfold();
    panel->setVisible(false);
    eng::Director::instance().drawScene();
    const eng::Image frame = eng::Director::instance().frame();
    panel->setVisible(true);
    tap(panel->saveItem->getPosition());
    seconds(SavedPicture::kShareDelay);
    eng::Image saved = savedPicture();
    ASSERT_EQ(saved.width, frame.width);
    ASSERT_EQ(saved.height, frame.height);
    EXPECT_EQ(saved.pixels, frame.pixels);
}

// The share comes the same number of frames after the tap whether the writer is idle or still
// busy with a large picture then (the frame waits for it), and the file is complete by then.
TEST_F(PanelTest, TheShareComesAtAFixedFrameOnceTheFileIsComplete) {
    makeRoom(false, 1);
    unfold();
    const std::string file = data + "/Image_Save.png";
    std::vector<int> shareFrames;
    for (bool busyWriter : {false, true}) {
        std::filesystem::remove(file);
        if (busyWriter) keepTheWriterBusy();
        const int before = hostCount("SaveImageAndroidJNI");
        tap(panel->saveItem->getPosition());
        int n = 0;
        while (hostCount("SaveImageAndroidJNI") == before && n < 120) {
            frames(1);
            ++n;
        }
        shareFrames.push_back(n);
        eng::Image img;
        ASSERT_TRUE(eng::loadImageFile(file, img)) << "complete when shared";
        EXPECT_EQ(img.width, 1024);
        seconds(2.6);  // the button's lock
    }
    EXPECT_EQ(shareFrames, (std::vector<int>{kShareFrames, kShareFrames}));
}

TEST_F(PanelTest, ASaveOutlivesItsSceneAndWaitsThroughTheBackground) {
    makeRoom(false, 1);
    unfold();
    const std::string file = data + "/Image_Save.png";
    auto dataFiles = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data)) names.push_back(e.path().filename().string());
        return names;
    };
    eng::Director& d = eng::Director::instance();

    // Left at once: the panel and its room go, the share still comes.
    tap(panel->saveItem->getPosition());
    frames(1);
    d.replaceScene(eng::Scene::create());
    frames(1);
    eng::AutoreleasePool::instance().drain();
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 1);
    EXPECT_TRUE(eng::FileUtils::fileExists(file));

    // Two saves a frame apart: both are shared and the file keeps the second picture.
    auto* first = eng::LayerColor::create(kRed, 255, 1024, 768);
    auto* second = eng::LayerColor::create(kGreen, 255, 1024, 768);
    first->retain();  // both drawn after frames, which empty the autorelease pool
    second->retain();
    SavedPicture::saveAndShare(first, {}, "first");
    frames(1);
    SavedPicture::saveAndShare(second, {}, "second");
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 3);
    EXPECT_TRUE(Rgba::of(pixelAt(savedPicture(), 500, 400)).near({0, 255, 0, 255}));

    // In the background game time stands still: the file is written, the share waits for the
    // game to come back.
    SavedPicture::saveAndShare(first, {}, "first");
    d.stopAnimation();
    frames(60);
    eng::ImageSaveQueue::instance().waitAll();
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 3);
    EXPECT_TRUE(Rgba::of(pixelAt(savedPicture(), 500, 400)).near({255, 0, 0, 255}));
    d.startAnimation();
    seconds(SavedPicture::kShareDelay);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 4);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"Image_Save.png"}) << "no temporary file is left";
    first->release();
    second->release();
}

// Leaving the program straight after a tap: the picture is written in full before it ends.
TEST_F(PanelTest, AnExitDuringTheWritingWaitsForTheFile) {
    makeRoom(false, 1);
    unfold();
    keepTheWriterBusy();
    tap(panel->saveItem->getPosition());
    eng::GameLauncher::shutdown();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Image_Save.png", "noise.png"}));
    EXPECT_EQ(savedPicture().width, 1024);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 0);
}

}  // namespace
}  // namespace widgets
