// The story map: the path drawn on the first visit, the state shown for each "LevelNo", the
// places that can be tapped, the ride each opens, and a stored level outside 1-4.
#include <algorithm>
#include <string>

#include "LevelScreen.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "StoryTest.h"
#include "engine/scene/Input.h"

namespace story {
namespace {

class Map : public StoryTest {
protected:
    static LevelScreen* openMap(int level) {
        setKey("LevelNo", level);
        return open<LevelScreen>();
    }
    static int opacity(const eng::Node* n) { return n->getOpacity(); }
    static eng::Vec2 centreOf(const eng::Node* n) {
        eng::Rect b = n->getWorldBoundingBox();
        return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    }
};

TEST_F(Map, FirstVisitDrawsPathOneAndLightsTheSalon) {
    LevelScreen* map = openMap(1);  // one frame has run
    EXPECT_EQ(key("LevelNo"), 2);
    EXPECT_EQ(opacity(map->quadrant[0]), 255);
    EXPECT_EQ(opacity(map->quadrant[1]), 254);  // shown, not yet tappable
    const auto& segments = map->pathImage[0]->getChildren();
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(map->pathImage[1]->getChildrenCount(), 10u);
    EXPECT_EQ(map->pathImage[2]->getChildrenCount(), 11u);

    until(1.18);
    EXPECT_EQ(opacity(segments[0]), 0);
    until(1.21);
    EXPECT_EQ(opacity(segments[0]), 255);
    EXPECT_EQ(opacity(segments[1]), 0);
    until(1.98);
    EXPECT_FALSE(map->isTouchEnabled());
    until(2.0);
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_EQ(opacity(map->quadrant[1]), 255);
    EXPECT_EQ(opacity(map->placeLabel[1]), 255);  // faded in with the quadrant
    EXPECT_EQ(opacity(segments[6]), 0);
    until(2.58);
    EXPECT_EQ(opacity(segments[7]), 0);
    until(2.61);
    for (const eng::Node* s : segments) EXPECT_EQ(opacity(s), 255);
    for (const eng::Node* s : map->pathImage[1]->getChildren()) EXPECT_EQ(opacity(s), 0);

    // Home and the unlit boutique do nothing.
    tap(centreOf(map->quadrant[0]));
    tap(centreOf(map->quadrant[2]));
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_EQ(WhichMap, 0);

    until(6.98);
    EXPECT_EQ(map->hintHand->getPosition(), eng::Vec2(10000, 10000));
    until(7.0);  // the hint hand on the salon, and sparkles there 0.1 s later
    EXPECT_EQ(map->hintHand->getPosition(), map->quadrant[1]->getPosition());
    until(7.11);
    EXPECT_EQ(particalmap->getChildrenCount(), 1u);
    EXPECT_EQ(played("particleSound.mp3"), 1);
}

TEST_F(Map, EachLevelShowsItsPlacesAndPaths) {
    struct Case {
        int level;
        int lit[3];        // salon, boutique, riverside quadrants once drawn
        int fullPaths[3];  // the three full path pictures
        int drawnPaths[3]; // last segment of each path
        int labels[4];     // salon, boutique, riverside 1 and 2
        int storedAfter;
        bool hint;
    };
    const Case cases[] = {
        {1, {255, 0, 0}, {0, 0, 0}, {255, 0, 0}, {255, 0, 0, 0}, 2, true},
        {2, {255, 255, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0, 0}, 3, true},
        {3, {255, 255, 255}, {255, 255, 0}, {0, 0, 255}, {255, 255, 255, 255}, 4, true},
        {4, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255, 255}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScreen* map = openMap(c.level);
        EXPECT_EQ(key("LevelNo"), c.storedAfter);
        wait(3.3f);  // the 11th segment of path 3 comes at 3.2 s
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(opacity(map->quadrant[d + 1]), c.lit[d]) << "place " << d + 2;
            EXPECT_EQ(opacity(map->pathImage[d]), c.fullPaths[d]) << "path " << d + 1;
            EXPECT_EQ(opacity(map->pathImage[d]->getChildren().back()), c.drawnPaths[d]) << "path " << d + 1;
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(opacity(map->placeLabel[i + 1]), c.labels[i]) << "label " << i + 1;
        EXPECT_EQ(opacity(map->placeLabel[0]), 255);
        wait(3.8f);
        if (c.hint)
            EXPECT_EQ(map->hintHand->getPosition(), map->quadrant[c.level]->getPosition());
        else
            EXPECT_EQ(map->hintHand->getPosition(), eng::Vec2(10000, 10000));
        resetEngine();
    }
}

TEST_F(Map, ALitPlaceOpensItsRide) {
    struct Case {
        int level;
        int destination;
        int stage;
    };
    const Case cases[] = {
        {2, 1, 2},  // the salon again on the second visit
        {4, 1, 2},
        {4, 2, 7},
        {4, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 10 + c.destination);
        setKey("CarLevelNo", 3);
        setKey("MobileLevelNo", 1);
        LevelScreen* map = openMap(c.level);
        wait(2.5f);
        eng::Sprite* place = map->quadrant[c.destination];
        eng::Input::down(centreOf(place));
        EXPECT_EQ(WhichMap, c.destination);
        EXPECT_EQ(place->getLocalZOrder(), 20);
        EXPECT_EQ(map->overlay[c.destination - 1]->getLocalZOrder(), 19);
        EXPECT_EQ(opacity(map->overlay[c.destination - 1]), 255);
        EXPECT_FALSE(map->isTouchEnabled());
        EXPECT_FALSE(map->isKeypadEnabled());
        EXPECT_FALSE(map->hintHand->isVisible());
        frames(1);
        eng::Input::up(centreOf(place));
        // Touch is off: the end of the touch leaves the place lit.
        EXPECT_EQ(opacity(map->overlay[c.destination - 1]), 255);
        EXPECT_EQ(key("CarLevelNo"), 3);

        wait(1.45f);
        EXPECT_EQ(transition<eng::TransitionScene>(), nullptr);
        wait(0.1f);
        auto* fade = transition<eng::TransitionFade>();
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
        EXPECT_EQ(shownScreen(), "CarRideView");
        EXPECT_EQ(key("CarLevelNo"), c.destination);
        EXPECT_EQ(key("MobileLevelNo"), c.destination + 1);
        // The ride, created at once, moves on only from the map's stage.
        EXPECT_EQ(whichLevel, c.stage + 1);
        wait(1.6f);
        EXPECT_EQ(particalmap, nullptr);  // the map is gone
        resetEngine();
        whichLevel = 0;
    }
}

TEST_F(Map, TouchEndPutsUnchosenPlacesBack) {
    LevelScreen* map = openMap(4);
    wait(2.5f);
    tap({512, 740});  // on no place
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(map->quadrant[d]->getLocalZOrder(), 6);
        EXPECT_EQ(map->overlay[d - 1]->getLocalZOrder(), 5);
    }
    EXPECT_TRUE(map->isTouchEnabled());
}

TEST_F(Map, ALevelOutsideOneToFourDrawsNothingButMovesOn) {
    struct Case {
        int level;
        int storedAfter;
    };
    // A 0 becomes 1, so the next visit draws path 1.
    const Case cases[] = {{0, 1}, {9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScreen* map = openMap(c.level);
        EXPECT_TRUE(logged("\"LevelNo\" " + std::to_string(c.level) + " is outside 1-4"));
        wait(8);
        EXPECT_EQ(key("LevelNo"), c.storedAfter);
        EXPECT_FALSE(map->isTouchEnabled());
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(opacity(map->quadrant[d]), 0);
        for (const eng::Sprite* p : map->pathImage)
            for (const eng::Node* s : p->getChildren()) EXPECT_EQ(opacity(s), 0);
        EXPECT_EQ(map->hintHand->getPosition(), eng::Vec2(10000, 10000));
        // The back key still leads out.
        eng::Input::backKey();
        frames(1);
        EXPECT_EQ(shownScreen(), "MainScreen");
        resetEngine();
    }
}

TEST_F(Map, BackKeyFromTwoSecondsUntilAPlaceIsChosen) {
    // Off for the first 2 s; then it leads to the main screen without touching the keys.
    LevelScreen* map = openMap(2);
    until(1.95);
    eng::Input::backKey();
    frames(1);
    EXPECT_EQ(transition<eng::TransitionScene>(), nullptr);
    until(2.05);
    eng::Input::backKey();
    frames(1);
    auto* round = transition<eng::TransitionRoundFade>();
    ASSERT_NE(round, nullptr);
    EXPECT_FLOAT_EQ(round->getDuration(), 1.5f);
    EXPECT_EQ(shownScreen(), "MainScreen");
    EXPECT_FALSE(map->isKeypadEnabled());
    resetEngine();

    // Once a place is chosen the key is off: the ride still comes.
    map = openMap(2);
    until(2.5);
    tapNode(map->quadrant[1]);
    eng::Input::backKey();
    wait(1.6f);
    EXPECT_NE(transition<eng::TransitionFade>(), nullptr);
    EXPECT_EQ(shownScreen(), "CarRideView");
}

TEST_F(Map, HomeLabelIsOnTheMapLayerAboveItsQuadrant) {
    LevelScreen* map = openMap(1);
    EXPECT_EQ(map->placeLabel[0]->getParent(), map);
    EXPECT_EQ(map->placeLabel[0]->getPosition(), eng::Vec2(398, 631));
    EXPECT_EQ(map->contentLayer->getParent(), map);
    // Drawn after the whole content layer, so the home quadrant cannot cover it.
    const auto& top = map->getChildren();
    auto at = [&](const eng::Node* n) { return std::find(top.begin(), top.end(), n) - top.begin(); };
    EXPECT_LT(at(map->contentLayer), at(map->placeLabel[0]));
}

// A path drawn whole (its one picture, shown for the places reached before) shows every dot
// whole: the footprint it draws at each dot's place (26 x 20 points) lies inside the picture,
// which would cut it off.
TEST_F(Map, AWholePathPictureHoldsEachOfItsDots) {
    LevelScreen* map = openMap(4);
    for (const eng::Sprite* path : map->pathImage) {
        const eng::Size whole = path->getContentSize();
        ASSERT_GT(whole.width, 0) << path->getName();
        for (const eng::Node* dot : path->getChildren()) {
            const eng::Vec2 at = dot->getPosition();
            const float halfWidth = 13, halfHeight = 10;
            EXPECT_TRUE(at.x - halfWidth >= 0 && at.x + halfWidth <= whole.width && at.y - halfHeight >= 0 &&
                        at.y + halfHeight <= whole.height)
                << dot->getName() << " at (" << at.x << ", " << at.y << ") in a picture " << whole.width << " x "
                << whole.height;
        }
    }
}

}  // namespace
}  // namespace story
