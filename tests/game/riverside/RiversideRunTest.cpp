// The riverside from the third drive's completion on, as the game reaches it: the drive's play
// button, the last phone message, the instruction timeline, the candle dragged over the stones,
// the log and the box, the proposal, the sail, the ending and the replay to the first room.
// Then the same scene opened while "MobileLevelNo" is not 4, and the back key during the sail.
#include "CarRideView.h"
#include "HiddenView1.h"
#include "HintAnimation.h"
#include "MainScreen.h"
#include "RiverSideBoat.h"
#include "RiverSideProposalPopup.h"
#include "RiversideTest.h"
#include "SceneOverlays.h"
#include "SettingPanel.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Input.h"
#include <functional>

namespace riverside {
namespace {

constexpr eng::Vec2 kPlayButton{536, 108};  // the drive's completion popup
const char* const kFindTap = "Find tap.mp3";
const char* const kInstruction = "FIND THE CLUE WITH THE HELP OF THE CANDLE .mp3";

class Run : public RiversideTest {
protected:
    static bool waitFor(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    static RiverSideHiddenObject* shownRiverside() {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        return s ? dynamic_cast<RiverSideHiddenObject*>(s->screenLayer()) : nullptr;
    }
    // The third drive with every bulb and nail out of the car's reach, from the map's stage.
    void driveToTheRiverside() {
        whichLevel = 11;
        setKey("CarLevelNo", 3);
        setKey("MobileLevelNo", 4);
        std::vector<uint32_t> road(4 * CarRideView::kRoadItems, 0);
        for (size_t i = 1; i < road.size(); i += 2) road[i] = 190;
        feed(road);
        CarRideView* ride = open<CarRideView>();
        ASSERT_TRUE(waitFor(
            [&] { return ride->getPopupType() == CarRideView::kCompletePopup && ride->isTouchEnabled(); }, 70));
        tap(kPlayButton);
        ASSERT_TRUE(waitFor([] { return shownRiverside() != nullptr; }, 3));
        river = shownRiverside();
    }
    // Holds the candle where it stands once the darkness has slid in.
    void takeCandle() {
        down(kCandle + eng::Vec2(0, -20));
        frames(1);
        ASSERT_TRUE(river->getIsSearching());
    }
    static int playedSince(const std::string& file, long frame) {
        int n = 0;
        for (long f : playedFrames(file)) n += f >= frame;
        return n;
    }
    int findTaps() const { return static_cast<int>(playedFrames(kFindTap).size()); }
    int actionsOf(int place) const { return river->hidingPlaceNode(place)->getNumberOfRunningActions(); }
};

TEST_F(Run, FromTheThirdDriveToTheReplay) {
    driveToTheRiverside();
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(whichLevel, 13);
    EXPECT_EQ(key("MobileLevelNo"), 4);
    EXPECT_EQ(mblRiverObj->messageLevel(), 4);
    unsigned night = idOf("Night ambiance.mp3");
    unsigned water = idOf("Water Ambiance.mp3");
    ASSERT_NE(night, 0u);
    ASSERT_NE(water, 0u);

    // The last message; its button shows 4.2 s after the phone was made.
    ASSERT_TRUE(waitFor([] { return mblRiverObj->closeMenu->isShown(); }, 6));
    frames(1);
    tap(kCloseButton);
    const long t0 = eng::Director::instance().getFrameCount();
    frames(1);
    EXPECT_FALSE(isRiverViewReady) << "taken by the scene";

    untilAfter(t0, 0.45);
    EXPECT_TRUE(playedFrames(kInstruction).empty());
    untilAfter(t0, 0.55);
    ASSERT_EQ(playedFrames(kInstruction).size(), 1u);
    EXPECT_NEAR(playedFrames(kInstruction)[0] - t0, 30, 2);

    untilAfter(t0, 7.9);
    EXPECT_TRUE(river->getIsAppreciating());
    untilAfter(t0, 8.1);
    EXPECT_FALSE(river->getIsAppreciating());

    untilAfter(t0, 9.9);
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 0);
    untilAfter(t0, 10.06);
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 1) << "the candle pulses";
    eng::Sprite* hand = hintRiver->getHand();
    EXPECT_EQ(hand->getPosition(), eng::Vec2(647, 185));
    EXPECT_EQ(hand->getScale(), 0);
    untilAfter(t0, 10.2);
    EXPECT_EQ(hand->getScale(), 1) << "the hand shows 0.1 s after the pulse";

    // Taking the candle: the hint goes, the darkness follows the finger.
    takeCandle();
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 0);
    EXPECT_EQ(river->imgCandle->getScale(), 1);
    EXPECT_EQ(hand->getPosition(), eng::Vec2(10000, 100000));
    EXPECT_EQ(river->imgDarkness->getPosition(), kCandle + eng::Vec2(-80, 80));

    // Down to the right of the stones, then left along the bank: stone 2, then stone 1.
    dragTo({512, 364}, {600, 30}, 10);
    EXPECT_EQ(findTaps(), 0);
    dragTo({600, 30}, {100, 30}, 20);
    EXPECT_EQ(findTaps(), 2);
    EXPECT_EQ(actionsOf(0), 2);
    EXPECT_EQ(actionsOf(1), 2);
    EXPECT_TRUE(settingObjRiver->itemMenu && !settingObjRiver->itemMenu->isVisible()) << "hidden while dragging";
    // Back over both while they still jump: nothing.
    dragTo({100, 30}, {580, 30}, 16);
    EXPECT_EQ(findTaps(), 2);
    frames(40);
    EXPECT_EQ(actionsOf(0), 1);
    EXPECT_EQ(actionsOf(1), 1);

    // Round the right and up to the log; a second pass inside its jump does nothing.
    dragTo({580, 30}, {900, 30}, 8);
    dragTo({900, 30}, {900, 250}, 8);
    EXPECT_EQ(findTaps(), 3);
    EXPECT_EQ(actionsOf(4), 2);
    dragTo({900, 250}, {900, 190}, 4);
    dragTo({900, 190}, {900, 250}, 4);
    EXPECT_EQ(findTaps(), 3);

    // On to the box: the find.
    ASSERT_TRUE(playedFrames("box out.mp3").empty());
    dragTo({900, 250}, {900, 400}, 10);
    ASSERT_EQ(playedFrames("box out.mp3").size(), 1u);
    EXPECT_EQ(findTaps(), 3) << "the log was still jumping";
    const long find = playedFrames("box out.mp3")[0];
    EXPECT_FALSE(river->getIsSearching());
    EXPECT_TRUE(river->getIsProposalOpen());
    EXPECT_TRUE(stopped(night)) << "the night sound stops";
    EXPECT_FALSE(stopped(water)) << "the water goes on";
    EXPECT_FALSE(river->imgBox->isVisible());
    EXPECT_EQ(river->imgBox->getPosition(), eng::Vec2(931, 579));
    EXPECT_TRUE(river->imgOpenBox->isVisible());
    EXPECT_EQ(river->psSnow->getPosition(), eng::Vec2(10000, 10000));
    EXPECT_EQ(river->psSnow->getScale(), 0);
    up({900, 400});
    frames(1);

    // The popup grows from 0.5 s to 1.5 s after the find; the darkness is gone at 1.5 s.
    untilAfter(find, 0.45);
    EXPECT_EQ(river->lyrProposalPopup->getScale(), 0);
    untilAfter(find, 1.6);
    EXPECT_EQ(river->lyrProposalPopup->getScale(), 1);
    EXPECT_EQ(river->imgDarkness->getOpacity(), 0);
    EXPECT_EQ(river->imgCandle->getOpacity(), 0);
    EXPECT_TRUE(river->imgBox->isVisible());
    EXPECT_FALSE(river->imgOpenBox->isVisible());

    // Beside "yes": nothing.
    tap({700, 110});
    tap(kCandle);
    frames(30);
    EXPECT_TRUE(river->getIsProposalOpen());
    EXPECT_EQ(river->lyrProposalPopup->getScale(), 1);
    EXPECT_EQ(playedSince("Other button.mp3", find), 0);

    tap(kYes);
    const long yes = eng::Director::instance().getFrameCount();
    EXPECT_EQ(playedFrames("WE'LL BE TOGETHER FOREVER.mp3").size(), 1u);
    EXPECT_FALSE(river->getIsProposalOpen());
    EXPECT_FALSE(river->isTouchEnabled());
    const float boatY = river->lyrBoat->getPositionY();
    untilAfter(yes, 0.95);
    EXPECT_EQ(river->lyrBoat->getPositionX(), -900);
    untilAfter(yes, 1.35);
    EXPECT_TRUE(river->isTouchEnabled());
    untilAfter(yes, 5.05);
    EXPECT_EQ(river->lyrBoat->getPositionX(), 0) << "sailed in";
    EXPECT_NEAR(river->lyrBoat->getPositionY(), boatY, 20.5) << "still rocking";
    EXPECT_EQ(river->lyrBoat->getNumberOfRunningActions(), 1);

    // levelComplete at 7 s: the panel folds out, its home button pulses, the big sparkles.
    untilAfter(yes, 6.95);
    EXPECT_FALSE(settingObjRiver->getIsOpen());
    EXPECT_EQ(playedSince("particle.mp3", find), 0);
    tap(kReplay);
    EXPECT_EQ(shownScreen(), "RiverSideHiddenObject") << "the replay button is not there yet";
    untilAfter(yes, 7.05);
    EXPECT_TRUE(settingObjRiver->getIsOpen());
    EXPECT_TRUE(settingObjRiver->itemMenu->isVisible());
    EXPECT_EQ(settingObjRiver->homeItem->getNumberOfRunningActions(), 2) << "flying out and pulsing";
    EXPECT_EQ(playedSince("particle.mp3", find), 1);
    untilAfter(yes, 7.95);
    EXPECT_FALSE(river->imgReplay->isVisible());
    untilAfter(yes, 8.05);
    EXPECT_TRUE(river->imgReplay->isVisible());
    EXPECT_EQ(key("MobileLevelNo"), 4) << "nothing stored until the replay";

    // The replay: "MobileLevelNo" 1, every sound stopped, a plain fade to the first room.
    const size_t stopsBefore = static_cast<size_t>(calls("stopAllEffects"));
    tap(kReplay);
    EXPECT_EQ(key("MobileLevelNo"), 1);
    EXPECT_EQ(static_cast<size_t>(calls("stopAllEffects")), stopsBefore + 1);
    EXPECT_NE(transition<eng::TransitionFade>(), nullptr);
    frames(95);
    EXPECT_EQ(shownScreen(), "HiddenView1");
    EXPECT_EQ(transition<eng::TransitionFade>(), nullptr);

    // Every picture, sound, skeleton and particle file on the way was there.
    for (const char* missing : {"missing image", "sound file not found", "SkeletonAnimation", "ParticleSystem"})
        EXPECT_FALSE(logged(missing)) << missing;
}

TEST_F(Run, WithoutTheLastMessageTheSearchAndEndingStillWork) {
    openRiverside(2);
    until(4.3);
    tap({807, 155});  // messages 1 and 2; the button sits where it does in the rooms
    const long t0 = eng::Director::instance().getFrameCount();
    EXPECT_TRUE(mblRiverObj->getIsClosed());
    untilAfter(t0, 12);
    EXPECT_TRUE(playedFrames(kInstruction).empty());
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 0) << "no pulse";
    EXPECT_EQ(hintRiver->getHand()->getPosition(), eng::Vec2(1000000, 1000000)) << "no hint";
    EXPECT_FALSE(river->getIsAppreciating());

    takeCandle();
    dragTo({512, 364}, {900, 400}, 10);
    ASSERT_EQ(playedFrames("box out.mp3").size(), 1u);
    EXPECT_EQ(playedFrames("VERY GOOD .mp3").size() + playedFrames("EXCELLENT .mp3").size() +
                  playedFrames("TOO GOOD .mp3").size() + playedFrames("VERY QUICK .mp3").size() +
                  playedFrames("SO CLEVER .mp3").size(),
              1u)
        << "appreciation is free without the message's lock";
    up({900, 400});
    wait(1.6f);
    tap(kYes);
    wait(7.1f);
    EXPECT_TRUE(settingObjRiver->getIsOpen());
    wait(1.0f);
    EXPECT_TRUE(river->imgReplay->isVisible());
    EXPECT_EQ(key("MobileLevelNo"), 2) << "the scene stores nothing of its own";
}

TEST_F(Run, BackKeyDuringTheSailOpensTheTitle) {
    openRiverside();
    closePhone();
    wait(2.1f);  // the phone's dark screen takes touches until it is gone
    takeCandle();
    dragTo({512, 364}, {900, 400}, 10);
    up({900, 400});
    wait(1.6f);
    tap(kYes);
    wait(2.5f);
    ASSERT_GT(river->lyrBoat->getPositionX(), -900);
    ASSERT_LT(river->lyrBoat->getPositionX(), 0);

    eng::Input::backKey();
    frames(1);
    EXPECT_NE(transition<eng::TransitionRoundFade>(), nullptr);
    EXPECT_FALSE(river->isKeypadEnabled());
    EXPECT_FALSE(river->isTouchEnabled());
    EXPECT_EQ(mblRiverObj->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(mblRiverObj->isScheduled("MobileEntry"));
    // A second press during the fade reaches nothing.
    eng::Input::backKey();
    wait(1.6f);
    EXPECT_EQ(shownScreen(), "MainScreen");
    EXPECT_TRUE(playedFrames("particle.mp3").empty()) << "the ending never came";
    // The title starts the story again; the riverside itself wrote nothing on the way out.
    EXPECT_EQ(key("MobileLevelNo"), 1);
}

}  // namespace
}  // namespace riverside
