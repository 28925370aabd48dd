// The hint widget over time: the hand's blink after a hide, a slide cancelled while it waits,
// a full one-way slide, the ring moved and restarted, and the scaling pulse on a scene's node.
#include "HintAnimation.h"
#include "WidgetTest.h"
#include "engine/scene/Sprite.h"

namespace widgets {
namespace {

class HintTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        writePicture("Indication_Hand.png", 60, 70, 255, 220, 180);
        writePicture("Indication.png", 80, 80, 255, 255, 0);
        hint = HintAnimation::create();
        run(hint);
        hand = hint->getHand();
        ring = hint->getRing();
    }
    static void expectAt(eng::Node* n, eng::Vec2 p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01) << n->getName();
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01) << n->getName();
    }

    HintAnimation* hint = nullptr;
    eng::Sprite* hand = nullptr;
    eng::Sprite* ring = nullptr;
};

TEST_F(HintTest, StartsParkedAndTransparent) {
    EXPECT_TRUE(hint->isTouchEnabled());
    expectAt(hand, {1000000, 1000000});
    expectAt(ring, {1000000, 1000000});
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_FLOAT_EQ(ring->getScale(), 0.8f);
    EXPECT_EQ(hand->inspectImage(), "Indication_Hand.png");
}

TEST_F(HintTest, BlinkWithDelayAfterHideReappearsBlinking) {
    hint->BlinkHint({400, 300});
    seconds(0.7);
    hint->HideHint();
    expectAt(hand, {10000, 100000});
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0);

    hint->BlinkHint({200, 150}, 0.1f);
    expectAt(hand, {200, 150});
    EXPECT_TRUE(hand->isVisible());
    seconds(0.05);
    EXPECT_FLOAT_EQ(hand->getScale(), 0.0f);  // blinking already, but not seen yet
    EXPECT_GT(hand->getOpacity(), 0);
    seconds(0.1);
    EXPECT_FLOAT_EQ(hand->getScale(), 1.0f);
    seconds(0.4);  // 0.55 s: faded in, holding
    EXPECT_EQ(hand->getOpacity(), 255);
    seconds(0.6);  // 1.15 s: fading out
    EXPECT_LT(hand->getOpacity(), 255);
    seconds(0.3);  // 1.45 s: out, waiting
    EXPECT_EQ(hand->getOpacity(), 0);
    seconds(0.3);  // 1.75 s: the next blink has begun
    EXPECT_GT(hand->getOpacity(), 0);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1);  // the blink goes on forever
}

TEST_F(HintTest, HideWhileASlideWaitsKeepsTheHandHidden) {
    hint->OneWayHintAnimation(0.5f, 100, 100, 300, 100, 2, 1);
    seconds(0.2);
    hint->HideHint();
    seconds(2.0);
    expectAt(hand, {10000, 100000});
    EXPECT_EQ(hand->getOpacity(), 0);
}

TEST_F(HintTest, OneWaySlideRunsItsTimesAndEndsShownAtTheStart) {
    hint->OneWayHintAnimation(0.5f, 100, 100, 300, 200, 2, 1);
    expectAt(hand, {150, 100});
    seconds(0.3);
    EXPECT_EQ(hand->getOpacity(), 0);
    seconds(0.7);  // 0.5 s into the first slide
    EXPECT_EQ(hand->getOpacity(), 255);
    expectAt(hand, {250, 150});
    seconds(0.55);  // the slide has ended: hidden, back at the start, waiting
    EXPECT_FALSE(hand->isVisible());
    expectAt(hand, {150, 100});
    seconds(1.5);  // past 0.5 + 2 x 1.2 s
    EXPECT_TRUE(hand->isVisible());
    expectAt(hand, {150, 100});
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
}

TEST_F(HintTest, TwoWayShuttlesBetweenThePoints) {
    hint->HideHint();
    hint->TwoWayHintAnimation(0.5f, 100, 100, 300, 100, 1, 1);
    // Shown and placed at once, without the slide's offset; seen only once the delay is over.
    EXPECT_TRUE(hand->isVisible());
    expectAt(hand, {100, 100});
    seconds(0.4);
    EXPECT_EQ(hand->getOpacity(), 0);
    expectAt(hand, {100, 100});
    seconds(0.1);
    EXPECT_EQ(hand->getOpacity(), 255);
    seconds(1.0);
    expectAt(hand, {300, 100});
    seconds(1.05);
    expectAt(hand, {100, 100});
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
}

TEST_F(HintTest, SecondRoundHintMovesTheRingAndRestartsItsDelay) {
    hint->RoundHint({100, 100}, 0.5f);
    EXPECT_EQ(ring->getLocalZOrder(), 100000);
    seconds(0.3);
    hint->RoundHint({600, 400}, 0.5f);
    expectAt(ring, {600, 400});
    seconds(0.35);  // past the first delay, not the second
    EXPECT_EQ(ring->getOpacity(), 0);
    seconds(0.25);
    EXPECT_EQ(ring->getOpacity(), 255);
    seconds(0.5);
    EXPECT_LT(ring->getScale(), 0.8f);  // pulsing
    hint->HideRoundHint();
    expectAt(ring, {10000, 100000});
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0);
}

TEST_F(HintTest, ScalingEffectPulsesAndStops) {
    eng::Node* button = eng::Node::create();
    button->setScale(2.0f);
    hint->addChild(button);  // any node of the scene; this one only needs to be running
    hint->setScalingEffect(button);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    seconds(0.3);
    EXPECT_NEAR(button->getScale(), 1.1f, 1e-4);
    seconds(0.3);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
    seconds(0.15);
    hint->StopScalingEffect(button);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0);
    hint->setScalingEffect(nullptr);  // a missing node is ignored
}

}  // namespace
}  // namespace widgets
