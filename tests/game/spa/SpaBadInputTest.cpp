// Touches a child makes: outside every tool, with several fingers, the back key mid-drag, the
// game sent to the background mid-rinse. The spa stays playable and never keeps a tool in hand.
#include "SpaFixture.h"
#include "engine/platform/GameLauncher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace SpaLayout;

namespace {

class SpaBadInputTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        openSpa(3.5);
    }
    // The hand is free again: a tool can be picked and let go.
    void expectPlayable() {
        seconds(0.6);
        EXPECT_EQ(state().currentTool, kNoTool);
        EXPECT_FALSE(state().isToolHeld);
        const int shower = state().currentPage == 0 ? kShower1 : kShower4;
        down(toolPoint(shower));
        frames(1);
        EXPECT_EQ(state().currentTool, shower);
        up(toolPoint(shower));
        seconds(0.6);
        EXPECT_FALSE(state().isToolHeld);
    }
};

TEST_F(SpaBadInputTest, TouchesOutsideEveryToolPickNothing) {
    for (eng::Vec2 p : {eng::Vec2(512, 600), eng::Vec2(120, 60), eng::Vec2(-5, -5), eng::Vec2(1030, 780)}) {
        down(p);
        frames(1);
        moveThrough({p + eng::Vec2(30, 30)});
        EXPECT_EQ(state().currentTool, kNoTool);
        up(p);
    }
    EXPECT_FALSE(state().isToolHeld);
    expectPlayable();
}

TEST_F(SpaBadInputTest, ASecondFingerNeitherMovesNorDropsTheToolInHand) {
    down(toolPoint(kShower1), 0);
    frames(1);
    moveThrough({{520, 300}}, 0);
    const eng::Vec2 head = node("imgShowerHead")->getPosition();
    down({800, 500}, 1);
    frames(1);
    moveThrough({{820, 520}, {840, 540}}, 1);
    up({840, 540}, 1);
    frames(1);
    EXPECT_EQ(state().currentTool, kShower1);
    EXPECT_EQ(node("imgShowerHead")->getPosition(), head);
    up({520, 300}, 0);
    EXPECT_EQ(state().currentTool, kNoTool);
    expectPlayable();
}

TEST_F(SpaBadInputTest, ASecondFingerTurningThePageLetsTheToolGo) {
    down(handlePoint(kBlueCream), 0);
    frames(1);
    moveThrough({{560, 250}, {580, 250}}, 0);
    down({964, 100}, 1);
    frames(1);
    up({964, 100}, 1);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(state().currentTool, kNoTool);
    EXPECT_EQ(node("imgCreamTool1")->getPosition(), kParked);
    moveThrough({{600, 250}}, 0);
    EXPECT_EQ(state().coverageCount(), 0);
    up({600, 250}, 0);
    seconds(0.6);
    // The pink cream on the new page paints from a fresh copy of the face.
    down(handlePoint(kPinkCream), 0);
    frames(1);
    EXPECT_EQ(state().currentTool, kPinkCream);
    EXPECT_FALSE(state().needsSnapshot);
    up(handlePoint(kPinkCream), 0);
    expectPlayable();
}

TEST_F(SpaBadInputTest, AFingerLiftedInTheBackgroundLetsTheToolGoAtTheNextTouch) {
    down(toolPoint(kShower1), 0);
    frames(1);
    moveThrough({{520, 300}});
    // The end of the touch comes while the game is away and never reaches the spa.
    eng::GameLauncher::enterBackground();
    up({520, 300}, 0);
    eng::GameLauncher::enterForeground();
    frames(30);
    EXPECT_EQ(state().currentTool, kShower1);
    // The next finger (the platform reuses the id) finds the hand empty.
    down({900, 600}, 0);
    EXPECT_EQ(state().currentTool, kNoTool);
    EXPECT_EQ(node("imgShowerHead")->getPosition(), kParked);
    up({900, 600}, 0);
    expectPlayable();
}

TEST_F(SpaBadInputTest, TheBackKeyMidDragLeavesForTheTitle) {
    seconds(0.5);  // the back key is on from 2 s
    down(toolPoint(kShower1));
    frames(1);
    moveThrough({{520, 300}, {524, 300}});
    back();
    moveThrough({{528, 300}});
    up({528, 300});
    ASSERT_TRUE(waitFor([] { return !eng::Director::instance().isInTransition(); }, 3));
    EXPECT_EQ(shownScreen(), "MainScreen");
    EXPECT_EQ(Phase1_Spa::running(), nullptr);
}

TEST_F(SpaBadInputTest, TheBackgroundMidRinseLeavesTheSpaPlayable) {
    down(toolPoint(kShower1));
    frames(1);
    for (int i = 0; i < 10; ++i) moveThrough({{520.0f + float(i % 2), 300}});
    eng::GameLauncher::enterBackground();
    frames(30);
    eng::GameLauncher::enterForeground();
    frames(30);
    up(finger);
    EXPECT_EQ(node("imgShowerStream")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(calls("stopEffect").back().id, int(state().showerSoundId));
    expectPlayable();
}

}  // namespace
