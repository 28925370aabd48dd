// The first hidden-object room: the story restart on entry, the wait for the phone, the task
// popup and its next button, and the find with the hand-over to the map.
#include "HiddenView1.h"
#include "LevelScreen.h"
#include "MobileView.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "SettingPanel.h"
#include "StoryTest.h"

namespace story {
namespace {

const eng::Vec2 kClose{807, 155}, kNext{900, 80}, kHint{970, 60};

class FirstRoom : public StoryTest {
protected:
    // Opens the room and puts the phone away as soon as it can be (5.3 s).
    HiddenView1* openAndClosePhone() {
        HiddenView1* room = open<HiddenView1>();
        wait(5.3f);
        tap(kClose);
        return room;
    }
    // From the phone's close: popup at 2 s, next button ready at 4.5 s, chit hidden at 4 s.
    HiddenView1* openAndStartSearch(uint32_t random) {
        feed({random});
        HiddenView1* room = openAndClosePhone();
        wait(4.6f);
        tap(kNext);
        return room;
    }
};

TEST_F(FirstRoom, EntryRestartsTheStoryAfterThePhoneHasReadItsLevel) {
    setKey("LevelNo", 3);
    setKey("CarLevelNo", 2);
    setKey("MobileLevelNo", 2);
    whichLevel = 9;
    HiddenView1* room = open<HiddenView1>();
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(key("LevelNo"), 1);
    EXPECT_EQ(key("CarLevelNo"), 1);
    EXPECT_EQ(key("MobileLevelNo"), 1);
    ASSERT_EQ(mobileViewObject->getParent(), room);
    EXPECT_EQ(mobileViewObject->messageLevel(), 2);
    EXPECT_EQ(setObj1->getParent(), room);
    EXPECT_FALSE(setObj1->itemMenu->isVisible());
    EXPECT_EQ(partEvent->getParent(), room);
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_EQ(room->chit->getPosition(), eng::Vec2(10000, 10000));

    // Message 2 closes the phone too: the key it checks then is 1, so the room goes on.
    wait(4.3f);
    tap(kClose);
    wait(2.1f);
    EXPECT_NE(room->popupLayer, nullptr);
}

TEST_F(FirstRoom, PopupTakesOnlyItsNextButtonAndOnlyOnceReady) {
    feed({7});
    HiddenView1* room = openAndClosePhone();
    wait(1.9f);
    EXPECT_EQ(room->popupLayer, nullptr);
    wait(0.2f);
    ASSERT_NE(room->popupLayer, nullptr);
    // A plain layer at the origin, growing about the middle of the screen.
    EXPECT_EQ(room->popupLayer->getPosition(), eng::Vec2(0, 0));
    const eng::Node* page = room->popupLayer->getChildByName("popupPageMenu")->getChildByName("popupPage");
    const eng::Rect box = page->getWorldBoundingBox();
    EXPECT_LT(room->popupLayer->getScale(), 0.9f);
    EXPECT_NEAR(box.origin.x + box.size.width / 2, 512, 0.5);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, 384, 0.5);
    wait(1.5f);
    EXPECT_EQ(played("YOU NEED TO SEARCH THE ROOM TO FIND THE FIRST CLUE - CLICK ON LIGHT BULB FOR HINT.mp3"), 1);
    EXPECT_FALSE(room->getIsPopupReady());
    tap(kNext);  // the voice has started but the button is not ready yet
    tap({512, 384});
    EXPECT_FLOAT_EQ(room->popupLayer->getScale(), 1.0f);
    EXPECT_EQ(played("Other button.mp3"), 0);
    EXPECT_EQ(room->getHidingPlace(), 0);
    wait(0.5f);  // 4.1 s after the close: the chit is hidden, the button ready at 4.5 s
    EXPECT_EQ(room->getHidingPlace(), 8);
    EXPECT_EQ(room->chit->getPosition(), eng::Vec2(895, 113));
    EXPECT_FLOAT_EQ(room->chit->getScale(), 0.2f);
    wait(0.5f);
    EXPECT_TRUE(room->getIsPopupReady());
    EXPECT_TRUE(room->isTouchEnabled());
    EXPECT_TRUE(room->popupHand->isVisible());
    EXPECT_EQ(room->popupHand->getPosition(), kNext);

    tap({512, 384});  // the page
    EXPECT_TRUE(room->getIsPopupReady());
    tap(kNext);
    EXPECT_FALSE(room->getIsPopupReady());
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_EQ(calls("stopEffect"), 2);  // the phone's voice, then the instruction
    EXPECT_FALSE(room->popupHand->isVisible());
    EXPECT_TRUE(setObj1->itemMenu->isVisible());
    wait(1.1f);
    EXPECT_FLOAT_EQ(room->popupLayer->getScale(), 0.0f);
}

TEST_F(FirstRoom, FindingTheClueOpensTheMap4_2SecondsLater) {
    HiddenView1* room = openAndStartSearch(4);
    wait(1.1f);
    ASSERT_EQ(room->getHidingPlace(), 5);
    EXPECT_EQ(room->chit->getPosition(), eng::Vec2(502, 391));
    feed({2});  // "TOO GOOD"
    tapNode(room->objectForPlace(5));  // the lamp
    EXPECT_TRUE(room->getIsChitFound());
    EXPECT_EQ(played("TOO GOOD .mp3"), 1);
    EXPECT_EQ(played("Paper come out.mp3"), 1);
    EXPECT_FALSE(room->hintHand->isVisible());
    EXPECT_EQ(room->chit->getLocalZOrder(), 100);

    // Found: no object and not the hint button react any more.
    const int taps = played("Find tap.mp3");
    tapNode(room->objectForPlace(3));
    tap(kHint);
    EXPECT_EQ(played("Find tap.mp3"), taps);
    EXPECT_EQ(played("Other button.mp3"), 1);  // the popup's next button only
    wait(0.2f);
    EXPECT_EQ(partEvent->getChildrenCount(), 1u);  // the small burst, without sound
    EXPECT_EQ(played("particleSound.mp3"), 0);

    wait(2.0f);  // 2.2 s after the find
    EXPECT_FALSE(room->chit->isVisible());
    EXPECT_EQ(room->chit->getPosition(), eng::Vec2(512, 384));
    EXPECT_NE(room->getChildByName("completeChit"), nullptr);
    wait(1.9f);  // 4.15 s
    EXPECT_EQ(transition<eng::TransitionScene>(), nullptr);
    wait(0.1f);  // 4.25 s
    auto* fade = transition<eng::TransitionRoundFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(shownScreen(), "LevelScreen");
    EXPECT_EQ(WhichMap, 1);
    // The map has already been created: it stored the next path.
    EXPECT_EQ(key("LevelNo"), 2);
    // Once the room is gone its overlay globals point at nothing (the dump reads them).
    wait(1.1f);
    EXPECT_EQ(setObj1, nullptr);
    EXPECT_EQ(mobileViewObject, nullptr);
    EXPECT_EQ(partEvent, nullptr);
}

}  // namespace
}  // namespace story
