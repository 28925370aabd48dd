// Whole runs of the car ride: left alone to the end of the road and on to the next story scene,
// and into a nail, the flat tyre and the replay from the road's start.
#include <algorithm>
#include <ostream>

#include "CarRideFixture.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace {
const eng::Vec2 kPlayButton(536, 108);
const eng::Vec2 kReplayButton(561, 136);
const char* const kAppreciationLines[] = {
    "SUPERB .mp3", "YOU GOING GREAT .mp3", "THAT'S TERRIFIC .mp3", "AMAZING .mp3", "YOU DRIVE SO WELL .mp3",
};

// Every bulb at the car's height (only bulbs 0-5 lie before the road's end). Nail 2 and the
// nails past the end at the car's height too: none of them may be met. Nails 0, 1 and 3 one
// unit above the car's nail box.
RoadItems bulbsOnlyRoad() {
    RoadItems items;
    items.allNailsAt(216);
    for (int i = 0; i < CarRideView::kRoadItems; ++i) items.bulb(i, 0, 86);
    for (int i : {0, 1, 3}) items.nail(i, RoadItems::kUMax, 107);
    return items;
}

struct Course {
    int carLevel;
    const char* nextScreen;
    bool signShown, salonShown, boutiqueShown;
    int mobileLevelAfter;  // "MobileLevelNo" after the play button (stored 2 before the ride)
};

void PrintTo(const Course& c, std::ostream* os) { *os << "CarLevelNo " << c.carLevel << " -> " << c.nextScreen; }

class CarRideCourseTest : public CarRideTest, public ::testing::WithParamInterface<Course> {};

bool logged(const std::string& part) {
    const auto& lines = eng::logLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}
}  // namespace

TEST_P(CarRideCourseTest, LeftAloneReachesTheEndGlidesAndOpensTheNextScene) {
    const Course& c = GetParam();
    eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 2);
    startRide(c.carLevel, bulbsOnlyRoad());
    EXPECT_EQ(node("imgSign")->isVisible(), c.signShown);
    EXPECT_EQ(node("lblSalonSign")->isVisible(), c.salonShown);
    EXPECT_EQ(node("lblBoutiqueSign")->isVisible(), c.boutiqueShown);
    bool outOfRange = c.carLevel < 1 || c.carLevel > 3;
    EXPECT_EQ(logged("\"CarLevelNo\" is " + std::to_string(c.carLevel)), outOfRange);

    waitForRun();
    EXPECT_NEAR(rideTime(), 9.5, 1.5 / 60);
    frames(60);
    // The drift passes -180 by one step and stops; the road scrolls 10 a frame.
    EXPECT_EQ(pos("lyrCar"), eng::Vec2(-185, 0));
    float roadX = pos("lyrBackground").x;
    frames(1);
    EXPECT_EQ(pos("lyrBackground").x, roadX - 10);

    ASSERT_TRUE(waitFor([&] { return pos("lyrBackground").x < -22550; }, 60));
    EXPECT_EQ(pos("lyrBackground").x, -22560);
    EXPECT_EQ(ride()->getBulbCount(), 6) << "bulbs 0-5 lie before the end, the rest after it";
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kWelcomePopup) << "no nail was met";
    frames(1);  // the end of the road
    EXPECT_FALSE(ride()->isTouchEnabled());
    // levelComplete, 3 s on, stops the 3 s glide moves, which began a frame after it was
    // scheduled: they end within one frame's travel of their goals.
    frames(181);
    EXPECT_NEAR(pos("lyrBackground").x, -22560 - 1100, 1100 / 180.0 + 0.01);
    EXPECT_NEAR(pos("lyrCar").x, 130, 315 / 180.0 + 0.01);
    EXPECT_NEAR(pos("lyrCar").y, 150, 150 / 180.0 + 0.01);
    EXPECT_EQ(node("lyrCar")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(playCount("YOU REACH TO YOUR DESTINATION .mp3"), 1u);
    auto engine = calls("playEffect", "Car sound.mp3");
    ASSERT_EQ(engine.size(), 1u);
    auto stops = calls("stopEffect");
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](const eng::AudioCall& s) { return s.id == engine[0].id; }))
        << "the engine sound stops at levelComplete";

    // The completion popup grows 3 s after the glide; its play button works 1.2 s later.
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kCompletePopup);
    EXPECT_EQ(node("lyrCompletePopup")->getScale(), 0);
    ASSERT_TRUE(waitFor([&] { return ride()->isTouchEnabled(); }, rideTime() + 5));
    EXPECT_EQ(node("lyrCompletePopup")->getScale(), 1);
    EXPECT_EQ(ride()->getBulbCount(), 6) << "no box is tested during the glide";

    tap(kPlayButton);
    EXPECT_TRUE(inTransition());
    frames(100);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(shownScreen(), c.nextScreen);
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("MobileLevelNo"), c.mobileLevelAfter);
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("CarLevelNo"), c.carLevel) << "read, never written";
}

INSTANTIATE_TEST_SUITE_P(Courses, CarRideCourseTest,
                         ::testing::Values(Course{1, "Phase1_Spa", false, true, false, 2},
                                           Course{2, "DressUpView", false, false, true, 2},
                                           Course{3, "RiverSideHiddenObject", true, false, false, 4},
                                           // Out of range: no sign changes, on to the riverside.
                                           Course{7, "RiverSideHiddenObject", true, false, true, 4}),
                         [](const auto& info) { return "CarLevelNo" + std::to_string(info.param.carLevel); });

TEST_F(CarRideTest, NailGivesFlatTyreAndReplayRestartsFromTheRoadStart) {
    auto appreciations = [&] {
        size_t n = 0;
        for (const char* line : kAppreciationLines) n += playCount(line);
        return n;
    };
    RoadItems items;
    items.bulb(0, 0, 86);  // (1800, 216): collected first
    items.nail(0, 0, 106);  // (3600, 236): its box just touches the car's
    startRide(1, items);
    eng::Vec2 bulbHome = pos("imgBulb_0");
    EXPECT_EQ(bulbHome, eng::Vec2(1800, 216));
    waitForRun();
    ASSERT_TRUE(waitFor([&] { return ride()->getBulbCount() == 1; }, 30));
    EXPECT_EQ(node("imgBulb_0")->getScale(), 0);
    EXPECT_EQ(static_cast<eng::Label*>(node("lblBulbCount"))->getString(), "1");
    EXPECT_EQ(appreciations(), 1u);
    EXPECT_EQ(playCount("Power Collect.mp3"), 1u);
    EXPECT_EQ(pos("imgBulb_0"), eng::Vec2(10000, 10000));
    // Met at world x 430 (the car's bulb box ends at 410 with the car at -185): the flying bulb
    // sets off from there, in screen space, to the badge, and is parked again after 0.5 s.
    EXPECT_EQ(pos("lyrBackground").x, -1370);
    frames(1);
    eng::Vec2 flying = pos("imgFlyingBulb");
    EXPECT_NEAR(flying.x, 430, (860 - 430) / 30.0 + 0.01);
    EXPECT_NEAR(flying.y, 216, (712 - 216) / 30.0 + 0.01);
    frames(28);
    EXPECT_NEAR(pos("imgFlyingBulb").x, 860, 2 * (860 - 430) / 30.0);
    EXPECT_NEAR(pos("imgFlyingBulb").y, 712, 2 * (712 - 216) / 30.0);
    frames(3);
    EXPECT_EQ(pos("imgFlyingBulb"), eng::Vec2(10000, 10000));

    ASSERT_TRUE(waitFor([&] { return ride()->getPopupType() == CarRideView::kFlatTyrePopup; }, 30));
    float flatAt = pos("lyrBackground").x;
    // Nail 0's box [3580, 3590] meets the car's [10, 310] (car at x -185) first at road -3270.
    EXPECT_EQ(flatAt, -3270);
    EXPECT_EQ(playCount("OH NO IT'S A FLAT TYRE TRY AGAIN .mp3"), 1u);
    EXPECT_EQ(playCount("tyre puncture.mp3"), 1u);
    EXPECT_FALSE(ride()->isTouchEnabled());
    EXPECT_TRUE(ride()->getIsAppreciating()) << "no appreciation line until the restart";
    frames(60);
    EXPECT_EQ(pos("lyrBackground").x, flatAt) << "the road stopped";
    EXPECT_NEAR(pos("lyrCar").y, 140, 0.01);
    EXPECT_EQ(pos("lyrCar").x, -185);
    ASSERT_TRUE(waitFor([&] { return ride()->isTouchEnabled(); }, rideTime() + 2));
    EXPECT_EQ(node("lyrFlatTyrePopup")->getScale(), 1);

    tap(kReplayButton);
    EXPECT_FALSE(ride()->isTouchEnabled());
    frames(96);  // viewReStart, 1.6 s after the press
    EXPECT_EQ(pos("lyrBackground"), eng::Vec2(0, 0));
    EXPECT_EQ(pos("lyrCar"), eng::Vec2(0, 0));
    EXPECT_EQ(pos("imgBulb_0"), bulbHome);
    EXPECT_EQ(node("imgBulb_0")->getScale(), 1);
    EXPECT_FALSE(ride()->getIsAppreciating());
    ASSERT_TRUE(waitFor([&] { return !ride()->getIsPopupOpen(); }, rideTime() + 2));
    EXPECT_EQ(ride()->getBulbCount(), 0);
    EXPECT_EQ(static_cast<eng::Label*>(node("lblBulbCount"))->getString(), "0");

    // The new run is the old one again: bulb 0 is there to collect, nail 0 at the same place.
    ASSERT_TRUE(waitFor([&] { return ride()->getBulbCount() == 1; }, rideTime() + 10));
    EXPECT_EQ(appreciations(), 2u);
    ASSERT_TRUE(waitFor([&] { return ride()->getIsPopupOpen(); }, rideTime() + 10));
    EXPECT_EQ(pos("lyrBackground").x, flatAt);
    EXPECT_EQ(calls("playEffect", "Car sound.mp3").size(), 2u);
}
