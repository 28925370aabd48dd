// What both hidden-object rooms share: wrong objects only wobble, a wobbling object ignores
// taps, every wobble ends where it started, the hint points the hand at the chit once, and the
// back key takes the phone away before leaving for the title.
#include <functional>

#include "HiddenView1.h"
#include "HiddenView2.h"
#include "MobileView.h"
#include "SceneOverlays.h"
#include "StoryTest.h"
#include "engine/scene/Input.h"

namespace story {
namespace {

const eng::Vec2 kHint{970, 60};

struct Room {
    const char* name;
    int places;
    // Opens the room with the chit at `random` % places + 1 and returns it once the search is on.
    std::function<HiddenObjectRoom*(uint32_t)> open;
};

class RoomSearch : public StoryTest {
protected:
    static HiddenObjectRoom* firstRoom(uint32_t random) {
        feed({random});
        HiddenView1* room = StoryTest::open<HiddenView1>();
        wait(5.3f);
        tap({807, 155});
        wait(4.6f);
        tap({900, 80});
        wait(1.1f);
        return room;
    }
    static HiddenObjectRoom* laterRoom(uint32_t random) {
        setKey("MobileLevelNo", 2);
        feed({random});
        HiddenView2* room = StoryTest::open<HiddenView2>();
        wait(4.3f);
        tap({807, 155});
        wait(2.1f);
        return room;
    }
    const std::vector<Room> rooms{{"first room", 13, firstRoom}, {"later room", 11, laterRoom}};

    // Whether a shown menu item (the settings panel's) would take a touch at `p`.
    static bool onMenuItem(const eng::Node* n, eng::Vec2 p) {
        for (const eng::Node* c : n->getChildren()) {
            if (dynamic_cast<const eng::MenuItem*>(c) && c->isShown() && c->getWorldBoundingBox().containsPoint(p))
                return true;
            if (onMenuItem(c, p)) return true;
        }
        return false;
    }

    // A point on `object` that no other searchable object or menu item covers, or its centre.
    static eng::Vec2 pointOnlyOn(const HiddenObjectRoom* room, int place, int places) {
        eng::Rect box = room->objectForPlace(place)->getBoundingBox();
        for (int j = 5; j < 14; ++j) {
            for (int i = 1; i < 10; ++i) {
                // Rows from the middle outwards, so that the point is well on the object.
                const float fy = (j % 2 ? 10 - j / 2 : j / 2) / 10.0f;
                eng::Vec2 p{box.origin.x + box.size.width * i / 10.0f, box.origin.y + box.size.height * fy};
                bool alone = !onMenuItem(room, p);
                for (int other = 1; other <= places; ++other)
                    if (other != place && room->objectForPlace(other)->getBoundingBox().containsPoint(p)) alone = false;
                if (alone) return p;
            }
        }
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
};

TEST_F(RoomSearch, WrongObjectsOnlyWobbleOnceAndEndWhereTheyStarted) {
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.name);
        HiddenObjectRoom* room = r.open(0);  // the chit behind place 1
        for (int place = 2; place <= r.places; ++place) {
            SCOPED_TRACE(place);
            eng::Sprite* object = room->objectForPlace(place);
            const eng::Vec2 start = object->getPosition();
            const float angle = object->getRotation();
            const eng::Vec2 p = pointOnlyOn(room, place, r.places);
            if (room->objectForPlace(1)->getBoundingBox().containsPoint(p)) continue;
            const int before = played("Find tap.mp3");
            tap(p);
            EXPECT_EQ(object->getNumberOfRunningActions(), 1);
            EXPECT_GE(played("Find tap.mp3"), before + 1);
            const int afterFirst = played("Find tap.mp3");
            tap(p);  // still wobbling: ignored
            EXPECT_EQ(played("Find tap.mp3"), afterFirst);
            wait(1.6f);
            EXPECT_EQ(object->getNumberOfRunningActions(), 0);
            EXPECT_NEAR(object->getPositionX(), start.x, 1e-3);
            EXPECT_NEAR(object->getPositionY(), start.y, 1e-3);
            EXPECT_NEAR(object->getRotation(), angle, 1e-3);
        }
        EXPECT_FALSE(room->getIsChitFound());
        tap(pointOnlyOn(room, 1, r.places));
        EXPECT_TRUE(room->getIsChitFound());
        resetEngine();
    }
}

TEST_F(RoomSearch, HintPointsTheHandAtTheChitOnce) {
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.name);
        HiddenObjectRoom* room = r.open(3);
        const int clicks = played("Other button.mp3");
        tap(kHint);
        EXPECT_TRUE(room->getIsHintUsed());
        EXPECT_EQ(played("Other button.mp3"), clicks + 1);
        EXPECT_EQ(room->hintHand->getPosition(), room->chit->getPosition());
        EXPECT_TRUE(room->hintHand->isShown());
        wait(1.0f);
        // Pressed and slid off the right edge, still pulsing.
        EXPECT_NEAR(room->hintButton->getPositionX(), 1120, 1e-3);
        EXPECT_EQ(room->hintButton->getNumberOfRunningActions(), 1);
        tap(kHint);
        EXPECT_EQ(played("Other button.mp3"), clicks + 1);
        EXPECT_FALSE(room->getIsChitFound());
        resetEngine();
    }
}

TEST_F(RoomSearch, BackKeyRemovesThePhoneThenLeavesForTheTitle) {
    struct Case {
        const char* name;
        std::function<HiddenObjectRoom*()> open;
        MobileView** global;
    };
    const Case cases[] = {
        {"first room", [] { return StoryTest::open<HiddenView1>(); }, &mobileViewObject},
        {"later room", [] { setKey("MobileLevelNo", 2); return StoryTest::open<HiddenView2>(); }, &mobileObj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenObjectRoom* room = c.open();
        wait(1.9f);
        eng::Input::backKey();  // not on yet
        frames(1);
        EXPECT_EQ(transition<eng::TransitionScene>(), nullptr);
        wait(0.2f);
        ASSERT_NE(*c.global, nullptr);
        ASSERT_TRUE((*c.global)->isKeypadEnabled());  // the phone is up and takes the key too
        const size_t hostCallsBefore = Host::calls().size();
        eng::Input::backKey();
        EXPECT_EQ(*c.global, nullptr);
        EXPECT_EQ(room->getChildByName("mobileView"), nullptr);
        EXPECT_FALSE(room->isKeypadEnabled());
        EXPECT_FALSE(room->isTouchEnabled());
        frames(1);
        EXPECT_NE(transition<eng::TransitionRoundFade>(), nullptr);
        EXPECT_EQ(shownScreen(), "MainScreen");
        // The phone, still up, took the key first and asked for the title itself: one title only.
        int titles = 0;
        for (size_t i = hostCallsBefore; i < Host::calls().size(); ++i)
            titles += Host::calls()[i].args == std::vector<std::string>{"tiaradash_MainScreen"};
        EXPECT_EQ(titles, 1);
        EXPECT_EQ(key("MobileLevelNo"), 1);
        resetEngine();
    }
}

}  // namespace
}  // namespace story
