// Appreciation lines during a run (at most one every 6 s, chosen by the game's random source,
// each stopping the voice line before it) and the back key on the flat-tyre and completion
// popups, which leaves the ride like any other screen.
#include "CarRideFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Input.h"

namespace {
const eng::Vec2 kUpArrow(875, 39);
const char* const kLines[] = {
    "SUPERB .mp3", "YOU GOING GREAT .mp3", "THAT'S TERRIFIC .mp3", "AMAZING .mp3", "YOU DRIVE SO WELL .mp3",
};
}  // namespace

TEST_F(CarRideTest, ArrowPressesSpeakAnAppreciationLineAtMostOnceEvery6s) {
    startRide(1);
    waitForRun();
    auto appreciations = [&] {
        std::vector<eng::AudioCall> out;
        for (const eng::AudioCall& c : calls("playEffect"))
            for (const char* line : kLines)
                if (c.file == line) out.push_back(c);
        return out;
    };
    // The up arrow leaves road and wheels alone; only the voice is looked at here.
    eng::Random::game().feed({8});  // 8 mod 5 = 3
    tap(kUpArrow);
    auto first = appreciations();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].file, "AMAZING .mp3");
    EXPECT_TRUE(ride()->getIsAppreciating());

    // Presses within the 6 s cool-down stay silent and draw no random value.
    eng::Random::game().feed({1});
    for (int i = 0; i < 5; ++i) {
        frames(60);
        tap(kUpArrow);
    }
    EXPECT_EQ(appreciations().size(), 1u);
    ASSERT_TRUE(waitFor([&] { return !ride()->getIsAppreciating(); }, rideTime() + 2));
    EXPECT_NEAR(rideTime() - (first[0].frame - enteredFrame) / 60.0, 6, 1.5 / 60);

    tap(kUpArrow);
    auto lines = appreciations();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].file, "YOU GOING GREAT .mp3") << "the value fed during the cool-down is still next";
    auto stops = calls("stopEffect");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(static_cast<unsigned>(stops.back().id), static_cast<unsigned>(first[0].id))
        << "the line before is stopped first";
    EXPECT_LT(stops.back().frame, lines[1].frame + 1);
}

// The keyboard's arrow keys hold the on-screen arrows like a finger would: only while the arrows
// take touches, the latest key held winning and a key still held taking over when it is let go.
TEST_F(CarRideTest, ArrowKeysHoldTheArrowsWhileHeld) {
    using eng::KeyCode;
    startRide(1);
    waitUntil(2);  // welcome popup open, touch on
    eng::Input::keyPressed(KeyCode::Right);
    EXPECT_EQ(ride()->getPressedArrow(), -1) << "the welcome popup owns the input";
    eng::Input::keyReleased(KeyCode::Right);
    waitForRun();

    struct Step {
        bool press;
        KeyCode key;
        int pressedArrow, carSpeed;
    };
    const Step steps[] = {
        {true, KeyCode::Right, CarRideView::kArrowForward, 20},
        {true, KeyCode::Up, CarRideView::kArrowUp, 10},        // the latest key wins
        {false, KeyCode::Left, CarRideView::kArrowUp, 10},     // a key not held changes nothing
        {false, KeyCode::Up, CarRideView::kArrowForward, 20},  // right is still down
        {false, KeyCode::Right, -1, 10},
        {true, KeyCode::Left, CarRideView::kArrowBack, -5},
        {false, KeyCode::Left, -1, 10},
    };
    for (const Step& s : steps) {
        if (s.press) eng::Input::keyPressed(s.key);
        else eng::Input::keyReleased(s.key);
        frames(3);
        SCOPED_TRACE(testing::Message() << "key " << int(s.key) << (s.press ? " down" : " up"));
        EXPECT_EQ(ride()->getPressedArrow(), s.pressedArrow);
        EXPECT_EQ(ride()->getCarSpeed(), s.carSpeed);
    }
    for (int i = 0; i < CarRideView::kArrows; ++i) {
        EXPECT_LE(node("imgArrow_" + std::to_string(i))->getNumberOfRunningActions(), 1)
            << "at most the grow-back of arrow " << i << " runs, no driver is left behind";
    }
}

// A second finger on another arrow takes over from the first; once both are lifted no arrow
// drives the car any more.
TEST_F(CarRideTest, SecondFingerOnAnotherArrowLeavesNoDriverBehind) {
    const eng::Vec2 forward(159, 39), up(875, 39);
    startRide(1);
    waitForRun();
    eng::Input::down(forward);
    frames(5);
    eng::Input::down(up, 1);
    frames(5);
    EXPECT_EQ(ride()->getPressedArrow(), CarRideView::kArrowUp);
    EXPECT_EQ(ride()->getCarSpeed(), 10) << "the forward arrow is let go";
    eng::Input::up(up, 1);
    eng::Input::up(forward);
    frames(40);  // the grow-backs end
    for (int i = 0; i < CarRideView::kArrows; ++i)
        EXPECT_EQ(node("imgArrow_" + std::to_string(i))->getNumberOfRunningActions(), 0)
            << "arrow " << i << " still runs its driver";
    EXPECT_EQ(ride()->getPressedArrow(), -1);
}

class CarRideBackOnPopupTest : public CarRideTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarRideBackOnPopupTest, BackKeyLeavesForTheMainScreen) {
    const int popup = GetParam();
    RoadItems items;
    if (popup == CarRideView::kFlatTyrePopup) items.nail(0, 0, 86);  // (3600, 216), in the car's way
    startRide(3, items);
    waitForRun();
    if (popup == CarRideView::kCompletePopup) node("lyrBackground")->setPosition(-22540, 0);
    ASSERT_TRUE(waitFor([&] { return ride()->getPopupType() == popup; }, rideTime() + 30));
    ASSERT_TRUE(waitFor([&] { return ride()->isTouchEnabled(); }, rideTime() + 6));
    back();
    EXPECT_FALSE(calls("stopAllEffects").empty());
    frames(1);
    EXPECT_TRUE(inTransition());
    EXPECT_STREQ(eng::Director::instance().getRunningScene()->className(), "TransitionRoundFade");
    frames(100);
    EXPECT_EQ(shownScreen(), "MainScreen");
}

INSTANTIATE_TEST_SUITE_P(Popups, CarRideBackOnPopupTest,
                         ::testing::Values(int(CarRideView::kFlatTyrePopup), int(CarRideView::kCompletePopup)),
                         [](const auto& info) {
                             return info.param == CarRideView::kFlatTyrePopup ? "FlatTyre" : "Completion";
                         });
