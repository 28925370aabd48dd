// The story's progress keys and stage numbers.
#include "GameTestSupport.h"
#include "StoryProgress.h"

namespace {
using td::test::GameTest;

class Story : public GameTest {
protected:
    // Reads all three keys in the order level, car, mobile, so one comparison also shows which
    // keys a step left alone.
    static std::vector<int> keys() {
        return {StoryProgress::levelNo(), StoryProgress::carLevelNo(), StoryProgress::mobileLevelNo()};
    }
};

// The order of calls matters, since each step builds on the keys and globals the earlier ones
// left. Finishing a room sets WhichMap, but LevelNo moves only when the map is created, from 1 to
// 2 the first time.
TEST_F(Story, KeysAlongTheNaturalCourse) {
    StoryProgress::seedKeys();  // fresh install
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1}));
    StoryProgress::firstRoomCompleted();
    EXPECT_EQ(WhichMap, 1);
    StoryProgress::mapCreated();
    EXPECT_EQ(keys(), (std::vector<int>{2, 1, 1}));
    StoryProgress::destinationOpened(1);
    EXPECT_EQ(keys(), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(StoryProgress::carRideStage(), StoryStage::SalonRide);
    EXPECT_TRUE(StoryProgress::laterRoomCompleted());  // room two
    EXPECT_EQ(WhichMap, 2);
    StoryProgress::mapCreated();
    EXPECT_EQ(keys(), (std::vector<int>{3, 1, 2}));
    StoryProgress::destinationOpened(2);
    EXPECT_EQ(StoryProgress::carRideStage(), StoryStage::BoutiqueRide);
    // This has to be stored before the later-room stage is asked for, because that stage is worked
    // out from the stored progress.
    StoryProgress::storeCompletion(StoryStage::DressUp);
    EXPECT_EQ(StoryProgress::laterRoomStage(), StoryStage::ThirdRoom);
    EXPECT_TRUE(StoryProgress::laterRoomCompleted());  // room three
    StoryProgress::mapCreated();
    StoryProgress::destinationOpened(3);
    EXPECT_EQ(keys(), (std::vector<int>{4, 3, 4}));
    EXPECT_EQ(whichLevel, 11);
    EXPECT_EQ(StoryProgress::carRideStage(), StoryStage::RiversideRide);
    StoryProgress::storeCompletion(StoryStage::RiversideRide);
    StoryProgress::mapCreated();  // the map stops at 4
    EXPECT_EQ(StoryProgress::levelNo(), 4);
    // At the riverside MobileLevelNo is 4: completing a "later room" then changes nothing.
    EXPECT_FALSE(StoryProgress::laterRoomCompleted());
    EXPECT_EQ(keys(), (std::vector<int>{4, 3, 4}));
    StoryProgress::storeCompletion(StoryStage::Riverside);
    EXPECT_EQ(StoryProgress::mobileLevelNo(), 1);
    StoryProgress::restartStory();
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1}));
}

// LevelNo 3 survives. MobileLevelNo, stored as 0, and CarLevelNo, not written here, both become 1.
TEST_F(Story, SeedingFillsOnlyTheKeysThatAreZero) {
    eng::UserDefaults::instance().setIntegerForKey("LevelNo", 3);
    eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 0);
    StoryProgress::seedKeys();
    EXPECT_EQ(keys(), (std::vector<int>{3, 1, 1}));
}

// CarRideView moves on only from 2, 7 or 11 and HiddenView2 only from 5 or 9; from the other
// values tried they change nothing. HiddenView1, Phase1_Spa and Phase6_Makeup set 1, 4 and 5 even
// from an unrelated number, and the last two screens leave the stage alone.
TEST_F(Story, ScreensAdvanceTheStageOnlyFromTheValueTheyExpect) {
    struct Case {
        const char* screen;
        int found, result;
    };
    const Case cases[] = {
        {"CarRideView", 2, 3},    {"CarRideView", 7, 8},    {"CarRideView", 11, 12}, {"CarRideView", 3, 3},
        {"CarRideView", 0, 0},    {"HiddenView2", 5, 6},    {"HiddenView2", 9, 10},  {"HiddenView2", 6, 6},
        {"HiddenView2", 1, 1},    {"HiddenView1", 9, 1},    {"Phase1_Spa", 0, 4},    {"Phase6_Makeup", 12, 5},
        {"LevelScreen", 1, 1},    {"MainScreen", 3, 3},
    };
    for (const Case& c : cases) {
        whichLevel = c.found;
        StoryProgress::screenCreated(c.screen);
        EXPECT_EQ(whichLevel, c.result) << c.screen << " found " << c.found;
    }
}

// 4 and 0 lie just outside the destinations 1 to 3. whichLevel starts at 6 so that a wrongly
// opened destination 1 or 3, which sets 2 or 11, would show.
TEST_F(Story, AnUnknownDestinationOpensNothing) {
    StoryProgress::seedKeys();
    whichLevel = 6;
    StoryProgress::destinationOpened(4);
    StoryProgress::destinationOpened(0);
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(whichLevel, 6);
    EXPECT_TRUE(logged("map destination 4 does not exist"));
}

}  // namespace
