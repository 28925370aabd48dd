// The later hidden-object rooms: room two and three from the stored key, the stage they enter,
// the invisible dress spot, the hint after the find, the 5.4 s to the map, and a stored level
// the class does not serve.
#include "HiddenView2.h"
#include "MobileView.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "SettingPanel.h"
#include "StoryTest.h"

namespace story {
namespace {

// Design points of the phone's close button as it stands for messages 2 and 3, and of the hint
// button. Message 4 puts its close button elsewhere.
const eng::Vec2 kClose{807, 155}, kHint{970, 60};

class LaterRoom : public StoryTest {
protected:
    // Stores the level and feeds the random value before the room opens, so that both are in place
    // when room and phone are created. The phone's button works once the newest bubble has grown,
    // about 4.2 s in, hence 4.3 s; message 1 would need a second more. The phone is gone 2 s after
    // the tap, so at 2.1 s the room takes touches.
    HiddenView2* openAndClosePhone(int level, uint32_t random, eng::Vec2 close = kClose) {
        setKey("MobileLevelNo", level);
        feed({random});
        HiddenView2* room = open<HiddenView2>();
        wait(4.3f);
        tap(close);
        wait(2.1f);
        return room;
    }
    // The cast is unchecked, so the name must belong to a sprite.
    static const eng::Sprite* child(const eng::Node* n, const char* name) {
        return static_cast<const eng::Sprite*>(n->getChildByName(name));
    }
};

TEST_F(LaterRoom, TheStoredLevelChoosesTheRoomAndItsMapPage) {
    // The stage rises by one on entry, 5 to 6 or 9 to 10.
    struct Case {
        int level;
        int stageBefore, stageAfter;
        const char* chit;
        const char* effect;
    };
    const Case cases[] = {
        {2, 5, 6, "HiddenView2_chit.png", "HiddenView2_Effcet.png"},
        {3, 9, 10, "HiddenView3_chit.png", "HiddenView3_effect.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        whichLevel = c.stageBefore;
        // A value that differs from both rooms' levels: for room 3 the key goes from 1 to 3 when
        // the room stores its own level, then to 4 in the map.
        setKey("LevelNo", 1);
        HiddenView2* room = openAndClosePhone(c.level, 0);  // behind the ball
        EXPECT_EQ(whichLevel, c.stageAfter);
        EXPECT_EQ(room->getRoomNo(), c.level);
        EXPECT_EQ(room->chit->inspectImage(), c.chit);
        EXPECT_EQ(mobileObj->messageLevel(), c.level);
        EXPECT_EQ(setObj2->getParent(), room);
        EXPECT_TRUE(setObj2->itemMenu->isVisible());  // shown from the start
        EXPECT_EQ(partObje1->getParent(), room);
        EXPECT_EQ(room->getHidingPlace(), 1);
        EXPECT_EQ(room->chit->getPosition(), eng::Vec2(916, 320));

        tapNode(room->objectForPlace(1));
        ASSERT_TRUE(room->getIsChitFound());
        wait(2.45f);
        EXPECT_FALSE(room->chit->isVisible());
        EXPECT_EQ(child(room, "completeChit")->inspectImage(), c.chit);
        EXPECT_EQ(child(room, "completeEffect")->inspectImage(), c.effect);
        // Together with the 2.45 s above this stops just short of the 5.4 s hand-over; the next
        // 0.1 s crosses it.
        wait(2.9f);  // 5.35 s after the find
        EXPECT_EQ(transition<eng::TransitionScene>(), nullptr);
        wait(0.1f);
        auto* fade = transition<eng::TransitionRoundFade>();
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        EXPECT_EQ(shownScreen(), "LevelScreen");
        EXPECT_EQ(WhichMap, c.level);
        EXPECT_EQ(key("LevelNo"), c.level + 1);  // stored as the room's, then advanced by the map
        // Outlasts the 1 s fade, after which the room is destroyed and its overlay globals are
        // cleared. The room pointer must not be used from here on.
        wait(1.1f);
        EXPECT_EQ(setObj2, nullptr);
        EXPECT_EQ(mobileObj, nullptr);
        EXPECT_EQ(partObje1, nullptr);
        resetEngine();
    }
}

TEST_F(LaterRoom, OnlyTheInvisibleDressSpotFindsPlaceSix) {
    // 16 gives place 6, as 16 % 11 + 1 does for the eleven places.
    HiddenView2* room = openAndClosePhone(2, 16);
    ASSERT_EQ(room->getHidingPlace(), 6);
    const eng::Sprite* spot = room->objectForPlace(6);
    EXPECT_FALSE(spot->isVisible());
    EXPECT_FLOAT_EQ(spot->getScale(), 0.4f);
    EXPECT_EQ(room->chit->getPosition(), eng::Vec2(584, 411));

    // A point of the visible dress that no object with a place covers: nothing reacts.
    const eng::Rect dress = child(room, "dress")->getBoundingBox();
    // A negative x means no point found yet. The loops try a 19 by 19 grid inside the dress's box,
    // leaving out its edges, and stop at the first point outside all eleven objects' boxes.
    eng::Vec2 bare{-1, -1};
    for (int i = 1; i < 20 && bare.x < 0; ++i)
        for (int j = 1; j < 20 && bare.x < 0; ++j) {
            eng::Vec2 p{dress.origin.x + dress.size.width * i / 20, dress.origin.y + dress.size.height * j / 20};
            bool covered = false;
            for (int place = 1; place <= 11; ++place)
                covered = covered || room->objectForPlace(place)->getBoundingBox().containsPoint(p);
            if (!covered) bare = p;
        }
    ASSERT_GE(bare.x, 0);
    // The miss has to come before the hit, because the find ends the search.
    tap(bare);
    EXPECT_EQ(played("Find tap.mp3"), 0);
    tap({585, 399});
    EXPECT_EQ(played("Find tap.mp3"), 1);
    EXPECT_TRUE(room->getIsChitFound());
}

TEST_F(LaterRoom, HintStillSlidesAfterTheFindWithItsHandHidden) {
    HiddenView2* room = openAndClosePhone(3, 0);
    tapNode(room->objectForPlace(1));
    ASSERT_TRUE(room->getIsChitFound());
    EXPECT_FALSE(room->getIsHintUsed());
    // Counted from here, so that only the hint's own click matters.
    const int clicks = played("Other button.mp3");
    tap(kHint);
    EXPECT_EQ(played("Other button.mp3"), clicks + 1);
    EXPECT_FALSE(room->hintHand->isVisible());
    wait(1.0f);
    // Past the right edge of the 1024-point wide screen.
    EXPECT_NEAR(room->hintButton->getPositionX(), 1120, 1e-3);
}

TEST_F(LaterRoom, AnUnservedLevelShowsRoomTwoAndKeepsTheMapKey) {
    setKey("LevelNo", 3);
    // Message 4 has its close button 300 points further left, so the default point would miss it.
    HiddenView2* room = openAndClosePhone(4, 0, {507, 155});  // the phone shows message 4
    EXPECT_TRUE(logged("\"MobileLevelNo\" 4 is neither 2 nor 3"));
    EXPECT_EQ(room->chit->inspectImage(), "HiddenView2_chit.png");
    tapNode(room->objectForPlace(1));
    wait(5.5f);
    EXPECT_TRUE(logged("the map opens with \"LevelNo\" unchanged"));
    EXPECT_EQ(shownScreen(), "LevelScreen");
    EXPECT_EQ(WhichMap, 0);
    EXPECT_EQ(key("MobileLevelNo"), 4);
    // Had the room stored a level of its own, 2 or 4, the map would have left 3 or 5 here.
    EXPECT_EQ(key("LevelNo"), 4);  // 3 as it was, advanced by the map
}

}  // namespace
}  // namespace story

namespace story {
namespace {

// The cheat sheet's clue lies below the settings gear: a tap where the hint points finds it,
// and the gear stays folded, in both rooms.
TEST_F(LaterRoom, TheCheatSheetClueIsFoundWhereTheHintPoints) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        HiddenView2* room = openAndClosePhone(level, 10);
        ASSERT_EQ(room->getHidingPlace(), 11);
        tap(kHint);
        const eng::Vec2 pointed = room->hintHand->getPosition();
        EXPECT_EQ(pointed, room->chit->getPosition());
        EXPECT_FALSE(setObj2->gearItem->getWorldBoundingBox().containsPoint(pointed));
        tap(pointed);
        EXPECT_TRUE(room->getIsChitFound());
        EXPECT_FALSE(setObj2->getIsOpen());
        resetEngine();
    }
}

}  // namespace
}  // namespace story
