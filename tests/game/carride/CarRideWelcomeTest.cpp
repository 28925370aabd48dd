// The welcome popup and its spoken instructions, and the back key through the ride.
#include "CarRideFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {
const eng::Vec2 kCloseButton(951, 710);
const eng::Vec2 kPlayButton(536, 108);
const char* const kLine1 = "TIME TO DO THE CAR RACING.mp3";
const char* const kLine2 = "USE THE ARROW KEYS TO PLAY .mp3";
const char* const kLine3 = "COLLECT THE LIGHT BULBS BUT WATCH OUT FOR THE NAILS.mp3";
}  // namespace

TEST_F(CarRideTest, LeftAloneTheWelcomeSpeaksThreeLinesAndTheRunStartsAt9_5s) {
    startRide(1);
    EXPECT_EQ(node("lyrWelcomePopup")->getScale(), 0);
    EXPECT_FALSE(ride()->isTouchEnabled());
    // Twelve seconds is well past the 9.5 s start, so a second engine sound or a repeated line
    // would be counted too.
    waitUntil(12);
    auto line1 = calls("playEffect", kLine1), line2 = calls("playEffect", kLine2), line3 = calls("playEffect", kLine3);
    ASSERT_EQ(line1.size(), 1u);
    ASSERT_EQ(line2.size(), 1u);
    ASSERT_EQ(line3.size(), 1u);
    // At 60 frames a second the lines fall 2 s apart: frame 30 is 0.5 s, 150 is 2.5 s and 270 is
    // 4.5 s.
    EXPECT_EQ(line1[0].frame - enteredFrame, 30);
    EXPECT_EQ(line2[0].frame - enteredFrame, 150);
    EXPECT_EQ(line3[0].frame - enteredFrame, 270);
    auto engine = calls("playEffect", "Car sound.mp3");
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_EQ(engine[0].frame - enteredFrame, 570);
    EXPECT_TRUE(engine[0].loop);
    EXPECT_EQ(node("lyrWelcomePopup")->getScale(), 0);
}

TEST_F(CarRideTest, ClosingTheWelcomeAt1_6sSilencesTheRestAndStartsTheRun1sLater) {
    startRide(1);
    waitUntil(1.6);
    ASSERT_TRUE(ride()->isTouchEnabled());
    EXPECT_EQ(node("lyrWelcomePopup")->getScale(), 1);
    unsigned line1 = calls("playEffect", kLine1).at(0).id;
    // Press and release are sent apart, so the checks between them show that the button acts on
    // the press.
    down(kCloseButton);
    EXPECT_EQ(playCount("Other button.mp3"), 1u);
    auto stops = calls("stopEffect");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(static_cast<unsigned>(stops.back().id), line1) << "the line being spoken stops at once";
    EXPECT_FALSE(ride()->isTouchEnabled());
    frames(1);
    up(kCloseButton);

    // Runs beyond 9.5 s, when the untouched popup would start the run; a start left scheduled
    // would show as a second engine sound.
    waitUntil(12);
    EXPECT_EQ(playCount(kLine2), 0u);
    EXPECT_EQ(playCount(kLine3), 0u);
    auto engine = calls("playEffect", "Car sound.mp3");
    ASSERT_EQ(engine.size(), 1u) << "the popup's own start at 9.5 s was cancelled";
    // Closed at 1.6 s plus 1 s gives 2.6 s, frame 156, give or take one.
    EXPECT_NEAR(engine[0].frame - enteredFrame, 2.6 * 60, 1);
    EXPECT_EQ(node("lyrWelcomePopup")->getScale(), 0);
}

// One ride, the back key at each stage: off before 2 s; closing the welcome popup while it is
// open (a stray tap on the completion popup's play button meanwhile does nothing); the
// standard exit to the main screen once driving.
TEST_F(CarRideTest, BackKeyThroughTheRide) {
    startRide(1);
    waitUntil(1.0);
    back();
    // Leaving shows as a transition only a frame after the key, as at the end of this test, so
    // checking sooner would prove nothing.
    frames(1);
    EXPECT_FALSE(inTransition());
    EXPECT_TRUE(ride()->getIsPopupOpen());

    waitUntil(3.0);
    tap(kPlayButton);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(playCount("Other button.mp3"), 0u);
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kWelcomePopup);
    EXPECT_EQ(playCount(kLine2), 1u);

    back();
    EXPECT_EQ(shownScreen(), "CarRideView");
    EXPECT_EQ(playCount("Other button.mp3"), 0u) << "the key closes the popup without the button's click";
    waitUntil(6.0);
    EXPECT_EQ(playCount(kLine3), 0u);
    EXPECT_FALSE(ride()->getIsPopupOpen());
    auto engine = calls("playEffect", "Car sound.mp3");
    ASSERT_EQ(engine.size(), 1u);
    // Closed at about 3 s, the run starts 1 s later, near frame 240.
    EXPECT_NEAR(engine[0].frame - enteredFrame, 4.0 * 60, 2);

    back();
    EXPECT_FALSE(calls("stopAllEffects").empty());
    frames(1);
    EXPECT_TRUE(inTransition());
    EXPECT_STREQ(eng::Director::instance().getRunningScene()->className(), "TransitionRoundFade");
    // While the transition runs it is itself the running scene, so the screen is read once it has
    // had time to end.
    frames(100);
    EXPECT_EQ(shownScreen(), "MainScreen");
}
