// The screens' own rows: every stage of the story has a screen with a scene, the start-up values
// are those of the screen pattern, and the overlay globals are each named by one screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ScreenRegistry.h"
#include "StoryTable.h"

namespace {

// Checks the screen registry against the story table and against tables written out by hand. The
// first test goes from each stage's screen name to its row, while the other two compare the rows'
// start-up values and overlay names with the expected maps. Those maps must match exactly, so a
// screen or overlay added to the registry has to be added here too. The tests share no state and
// start no scene.
TEST(ScreenRegistry, EveryStageAndTheTitleOpenThroughARowWithAScene) {
    std::set<std::string> screens{StoryTable::kTitle};
    // Stages count from 1 up to and including kStages; the set keeps one entry where stages share
    // a screen.
    for (int s = 1; s <= StoryTable::kStages; ++s) screens.insert(StoryTable::row(static_cast<StoryStage>(s)).screen);
    for (const std::string& screen : screens) {
        const ScreenRow* row = ScreenRegistry::find(screen);
        ASSERT_NE(row, nullptr) << screen;
        EXPECT_NE(row->scene, nullptr) << screen;
    }
    // These names have no row at all, unlike MobileView, whose row exists with a null scene.
    EXPECT_EQ(ScreenRegistry::find("SplashScreen"), nullptr);
    EXPECT_EQ(ScreenRegistry::find("SettingPanel"), nullptr);
}

TEST(ScreenRegistry, StartUpValuesAreThoseOfEachScreen) {
    struct Values {
        bool touchOn, tellsNotMain, tellsAfter;
    };
    const std::map<std::string, Values> expected = {
        {"MainScreen", {true, false, false}},           {"LevelScreen", {false, true, false}},
        {"HiddenView1", {false, true, false}},          {"HiddenView2", {false, true, false}},
        {"MobileView", {false, true, false}},           {"Phase1_Spa", {false, true, false}},
        {"Phase6_Makeup", {false, true, false}},        {"DressUpView", {false, true, false}},
        {"CarRideView", {false, true, true}},           {"RiverSideHiddenObject", {false, true, false}},
    };
    // The loop only looks up expected names, so this count is what catches an extra row.
    EXPECT_EQ(ScreenRegistry::rows().size(), expected.size());
    for (const auto& [screen, v] : expected) {
        SCOPED_TRACE(screen);
        const ScreenValues* row = ScreenRegistry::startUpOf(screen);
        // A missing row ends the whole test here, before the pointer is read.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className, screen);
        EXPECT_EQ(row->analyticsName, "tiaradash_" + screen);
        EXPECT_FLOAT_EQ(row->backKeyDelay, 2.0f);
        EXPECT_EQ(row->enablerTurnsTouchOn, v.touchOn);
        EXPECT_EQ(row->tellsNotMainScreen, v.tellsNotMain);
        EXPECT_EQ(row->tellsAfterEnabler, v.tellsAfter);
    }
    // The phone lives inside the rooms and the riverside only.
    EXPECT_EQ(ScreenRegistry::find("MobileView")->scene, nullptr);
}

TEST(ScreenRegistry, EachOverlayGlobalIsNamedByOneScreen) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"HiddenView1", {"setObj1", "mobileViewObject", "partEvent"}},
        {"HiddenView2", {"setObj2", "mobileObj", "partObje1"}},
        {"Phase1_Spa", {"Setting1", "particle1"}},
        {"Phase6_Makeup", {"setting_Obj"}},
        {"DressUpView", {"Settingdress", "pradress"}},
        {"CarRideView", {"settingObjCar", "particalObjCar"}},
        {"LevelScreen", {"particalmap"}},
        {"RiverSideHiddenObject", {"settingObjRiver", "particalObjRiver", "hintRiver", "mblRiverObj"}},
    };
    std::map<std::string, std::set<std::string>> seen;
    std::set<std::string> all;
    for (const ScreenRow& row : ScreenRegistry::rows())
        for (const OverlaySlot& slot : row.overlays) {
            // The seen sets would swallow a name repeated within one row; insert reports it, as it
            // does a name shared by two screens.
            EXPECT_TRUE(all.insert(slot.name).second) << slot.name << " named twice";
            EXPECT_EQ(slot.read(), nullptr) << slot.name << " with no scene running";
            // Screens without overlays never get a key, which is why MainScreen and MobileView are
            // absent from the expected map.
            seen[row.className].insert(slot.name);
        }
    EXPECT_EQ(seen, expected);
}

}  // namespace
