// The story's progress keys and stage numbers.
#include "GameTestSupport.h"
#include "StoryProgress.h"

namespace {
using td::test::GameTest;

class Story : public GameTest {
protected:
    static std::vector<int> keys() {
        return {StoryProgress::levelNo(), StoryProgress::carLevelNo(), StoryProgress::mobileLevelNo()};
    }
};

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
    EXPECT_EQ(StoryProgress::carRideEnd(), StoryProgress::CarRideEnd::Spa);
    EXPECT_TRUE(StoryProgress::laterRoomCompleted());  // room two
    EXPECT_EQ(WhichMap, 2);
    StoryProgress::mapCreated();
    EXPECT_EQ(keys(), (std::vector<int>{3, 1, 2}));
    StoryProgress::destinationOpened(2);
    EXPECT_EQ(StoryProgress::carRideEnd(), StoryProgress::CarRideEnd::DressUp);
    StoryProgress::dressUpFinished();
    EXPECT_TRUE(StoryProgress::laterRoomCompleted());  // room three
    StoryProgress::mapCreated();
    StoryProgress::destinationOpened(3);
    EXPECT_EQ(keys(), (std::vector<int>{4, 3, 4}));
    EXPECT_EQ(whichLevel, 11);
    EXPECT_EQ(StoryProgress::carRideEnd(), StoryProgress::CarRideEnd::Riverside);
    StoryProgress::mapCreated();  // the map stops at 4
    EXPECT_EQ(StoryProgress::levelNo(), 4);
    // At the riverside MobileLevelNo is 4: completing a "later room" then changes nothing.
    EXPECT_FALSE(StoryProgress::laterRoomCompleted());
    EXPECT_EQ(keys(), (std::vector<int>{4, 3, 4}));
    StoryProgress::replayStory();
    EXPECT_EQ(StoryProgress::mobileLevelNo(), 1);
    StoryProgress::restartStory();
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1}));
}

TEST_F(Story, SeedingFillsOnlyTheKeysThatAreZero) {
    eng::UserDefaults::instance().setIntegerForKey("LevelNo", 3);
    eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 0);
    StoryProgress::seedKeys();
    EXPECT_EQ(keys(), (std::vector<int>{3, 1, 1}));
}

TEST_F(Story, ScreensAdvanceTheStageOnlyFromTheValueTheyExpect) {
    struct Case {
        void (*enter)();
        int found, result;
    };
    const Case cases[] = {
        {StoryProgress::carRideCreated, 2, 3},   {StoryProgress::carRideCreated, 7, 8},
        {StoryProgress::carRideCreated, 11, 12}, {StoryProgress::carRideCreated, 3, 3},
        {StoryProgress::carRideCreated, 0, 0},   {StoryProgress::laterRoomCreated, 5, 6},
        {StoryProgress::laterRoomCreated, 9, 10}, {StoryProgress::laterRoomCreated, 6, 6},
        {StoryProgress::laterRoomCreated, 1, 1},
    };
    for (const Case& c : cases) {
        whichLevel = c.found;
        c.enter();
        EXPECT_EQ(whichLevel, c.result) << "found " << c.found;
    }
    whichLevel = 4;
    StoryProgress::enterStage(4, 5);
    EXPECT_EQ(whichLevel, 5);
    StoryProgress::enterStage(4, 5);
    EXPECT_EQ(whichLevel, 5);
}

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
