/*
 * Drives two sprites, a hand and a ring, as hints over a scene. Both are made once in init() and
 * reused: a hint stops the sprite's old actions, places it and starts new ones, and hiding parks
 * it far away at opacity 0. Each hint therefore has to bring back whatever an earlier one may have
 * left changed, such as visibility, opacity or rotation. The scaling pair works on a node of the
 * caller's instead.
 */
#include "HintAnimation.h"

#include "ScreenKit.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
// Out of reach of every hit test until the first hint.
const eng::Vec2 kStartParking(1000000, 1000000);
// Where a hidden hint waits.
const eng::Vec2 kHiddenParking(10000, 100000);
// The ring is drawn above anything else the widget holds while it pulses.
constexpr int kRingZOrder = 100000;
// The hand's position is 50 points right of the point its finger shows on a slide.
constexpr float kSlideOffsetX = 50;
}  // namespace

// Distance and zero opacity both hide the sprites, so a hint has to set a position and raise the
// opacity before anything is seen.
bool HintAnimation::init() {
    if (!GameWidget::init()) return false;
    setTouchEnabled(true);

    hand = eng::Sprite::create("Indication_Hand.png");
    hand->setName("hand");
    hand->setScale(1.0f);
    hand->setPosition(kStartParking);
    hand->setOpacity(0);
    addChild(hand);

    ring = eng::Sprite::create("Indication.png");
    ring->setName("ring");
    ring->setScale(0.8f);
    ring->setPosition(kStartParking);
    ring->setOpacity(0);
    addChild(ring);
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int times,
                                        int seconds) {
    // The offset applies to both ends: a slide from x 100 to 300 moves the sprite from 150 to 350.
    const eng::Vec2 from(fromX + kSlideOffsetX, fromY);
    const eng::Vec2 to(toX + kSlideOffsetX, toY);
    hand->stopAllActions();
    hand->setRotation(float(hintRotation));
    hand->setPosition(from);
    // Runs beside the second sequence. Show is needed because an earlier slide may have been
    // stopped between its Hide and its Show.
    hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create()));
    // One round takes `seconds` + 0.2 s, so 3 rounds of 2 s last 6.6 s. After the last round the
    // hand is left showing at the start point until another call changes it.
    auto* slide = eng::Sequence::create(eng::MoveTo::create(float(seconds), to), eng::Hide::create(),
                                        eng::Place::create(from), eng::DelayTime::create(0.2f), eng::Show::create());
    // FadeIn over 0 s lifts the opacity that init() or park() set to 0. A negative `times` counts
    // as 0; cast directly to unsigned it would become a huge number.
    hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(0),
                                          eng::Repeat::create(slide, unsigned(times > 0 ? times : 0))));
}

// Uses the points as given, without the slide's offset. A round is there and back, so 3 rounds at
// 1 s each way last 6 s after the delay.
void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times, int seconds) {
    hand->stopAllActions();
    hand->setRotation(float(hintRotation));
    hand->setVisible(true);
    hand->setPosition(x1, y1);
    auto* shuttle = eng::Sequence::create(eng::MoveTo::create(float(seconds), eng::Vec2(x2, y2)),
                                          eng::MoveTo::create(float(seconds), eng::Vec2(x1, y1)));
    hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(0),
                                          eng::Repeat::create(shuttle, unsigned(times > 0 ? times : 0))));
}

// The actions go first, as a running blink or move would otherwise undo the parking.
void HintAnimation::park(eng::Sprite* sprite) {
    sprite->stopAllActions();
    sprite->setPosition(kHiddenParking);
    sprite->setOpacity(0);
}

void HintAnimation::HideHint() { park(hand); }

void HintAnimation::HideRoundHint() { park(ring); }

// Leaves the stopping of old actions to its callers: the delayed BlinkHint() has just started a
// scale action that must survive. One blink lasts 0.5 + 0.5 + 0.3 + 0.2 = 1.5 s.
void HintAnimation::startBlink(eng::Vec2 p) {
    hand->setRotation(float(hintRotation));
    hand->setVisible(true);
    hand->setPosition(p);
    hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(0.5f), eng::FadeOut::create(0.3f),
                              eng::DelayTime::create(0.2f))));
}

void HintAnimation::BlinkHint(eng::Vec2 p) {
    hand->stopAllActions();
    startBlink(p);
}

void HintAnimation::BlinkHint(eng::Vec2 p, float delay) {
    hand->setScale(0);
    hand->stopAllActions();
    // The blink runs from now; the hand only becomes visible (scale 1) once the delay is over.
    hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::ScaleTo::create(0, 1.0f)));
    startBlink(p);
}

// The pulse starts at once and only the fade waits for `delay`, so a ring that was parked stays
// unseen until then.
void HintAnimation::RoundHint(eng::Vec2 p, float delay) {
    ring->setScale(0.8f);
    ring->stopAllActions();
    reorderChild(ring, kRingZOrder);
    ring->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeTo::create(0.01f, 255),
                                          eng::ScaleTo::create(0, 0.8f)));
    ring->setRotation(float(hintRotation));
    ring->setVisible(true);
    ring->setPosition(p);
    ring->runAction(ScreenKit::handPulse());
}

// Stops every action on the node, not just an earlier pulse, and replaces its scale with 1. Null
// is ignored.
void HintAnimation::setScalingEffect(eng::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(1.0f);
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.3f, 1.0f))));
}

void HintAnimation::StopScalingEffect(eng::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(1.0f);
}
