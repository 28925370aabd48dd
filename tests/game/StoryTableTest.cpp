// The story table walked stage by stage: each screen, created in the natural course, brings
// whichLevel to its own stage, and each completion opens the next stage's screen with the
// hand-over the story gives it.
#include "GameTestSupport.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"

namespace {
using td::test::GameTest;

class StoryWalk : public GameTest {};

// The natural course, from the first room to the riverside.
const char* const kCourse[StoryTable::kStages] = {
    "HiddenView1", "LevelScreen", "CarRideView", "Phase1_Spa",  "Phase6_Makeup", "HiddenView2",          "LevelScreen",
    "CarRideView", "DressUpView", "HiddenView2", "LevelScreen", "CarRideView",   "RiverSideHiddenObject",
};

// Each pass enters a stage, checks its number, stores its completion and asks the table for the
// next. Stages count from 1, so step equals the expected whichLevel, and after the last one the
// table leads back to the first room.
TEST_F(StoryWalk, EveryScreenOfTheCourseEntersItsOwnStage) {
    StoryProgress::seedKeys();
    whichLevel = 0;
    StoryStage stage = StoryStage::FirstRoom;
    for (int step = 1; step <= StoryTable::kStages; ++step) {
        const StoryRow& row = StoryTable::row(stage);
        EXPECT_STREQ(row.screen, kCourse[step - 1]) << "stage " << step;
        // A map stage begins when a destination is picked, not when the map screen is created; the
        // row's variant is the destination number, 1 for the salon.
        if (row.entry == StoryRow::Entry::MapChoice)
            StoryProgress::destinationOpened(row.variant);
        else
            StoryProgress::screenCreated(row.screen);
        EXPECT_EQ(whichLevel, step) << row.screen;
        // A ride and a later room find their stage again from the keys the course left.
        if (std::string(row.screen) == "CarRideView") {
            // Three stages share this screen, steps 3, 8 and 12, so its name alone cannot tell
            // which ride it is. The question comes before storeCompletion, which can change the
            // keys it is answered from.
            EXPECT_EQ(StoryProgress::carRideStage(), stage);
        }
        if (std::string(row.screen) == "HiddenView2") {
            EXPECT_EQ(StoryProgress::laterRoomStage(), stage);
        }
        StoryProgress::storeCompletion(stage);
        stage = StoryTable::following(stage);
    }
    EXPECT_EQ(stage, StoryStage::FirstRoom);  // the riverside's replay
    EXPECT_EQ(StoryProgress::mobileLevelNo(), 1);
}

// round asks for the round fade instead of the plain one. The three rooms use it for 1 second and
// the spa for 1.5; the other stages listed fade plainly in 1.5.
TEST_F(StoryWalk, EachCompletionOpensTheNextScreenAsTheStoryHandsOver) {
    struct Case {
        StoryStage stage;
        bool round;
        float seconds;
    };
    const Case cases[] = {
        {StoryStage::FirstRoom, true, 1.0f},        {StoryStage::SalonChosen, false, 1.5f},
        {StoryStage::SalonRide, false, 1.5f},       {StoryStage::Spa, true, 1.5f},
        {StoryStage::SecondRoom, true, 1.0f},       {StoryStage::BoutiqueRide, false, 1.5f},
        {StoryStage::DressUp, false, 1.5f},         {StoryStage::ThirdRoom, true, 1.0f},
        {StoryStage::RiversideChosen, false, 1.5f}, {StoryStage::RiversideRide, false, 1.5f},
        {StoryStage::Riverside, false, 1.5f},
    };
    for (const Case& c : cases) {
        // The fade of the previous case is still running after its single frame, so the engine is
        // reset before a new scene is started.
        resetEngine();
        const StoryRow& row = StoryTable::row(c.stage);
        eng::Director::instance().runWithScene(StoryTable::sceneFor(row.screen));
        frames(1);
        StoryProgress::completeStage(c.stage);
        // One frame lets the change of scene take effect. The running scene is then the transition
        // itself, and its screenLayer is already that of the incoming screen.
        frames(1);
        eng::Scene* running = eng::Director::instance().getRunningScene();
        auto* round = dynamic_cast<eng::TransitionRoundFade*>(running);
        auto* plain = dynamic_cast<eng::TransitionFade*>(running);
        ASSERT_TRUE(c.round ? round != nullptr : plain != nullptr) << row.screen << " at stage " << int(c.stage);
        // Also refuses a round fade where a plain one is due, which the check above would miss if
        // the round class derived from the plain one.
        EXPECT_EQ(round != nullptr, c.round) << row.screen;
        EXPECT_FLOAT_EQ(c.round ? round->getDuration() : plain->getDuration(), c.seconds);
        EXPECT_STREQ(running->screenLayer()->className(), StoryTable::followingScreen(c.stage));
    }
    EXPECT_EQ(StoryProgress::mobileLevelNo(), 1);  // left by the riverside's replay
}

TEST_F(StoryWalk, TheMakeupHasNoCompletionOfItsOwn) {
    eng::Director::instance().runWithScene(StoryTable::sceneFor("Phase6_Makeup"));
    frames(1);
    // Completing the makeup only leaves a log line; the screen must still be the same a frame
    // later.
    StoryProgress::completeStage(StoryStage::Makeup);
    frames(1);
    EXPECT_STREQ(eng::Director::instance().getRunningScene()->screenLayer()->className(), "Phase6_Makeup");
    EXPECT_TRUE(logged("stage 5 has no completion"));
    // A name without a story scene gives null, so a caller has to check before running the result.
    EXPECT_EQ(StoryTable::sceneFor("SettingPanel"), nullptr);
}

}  // namespace
