#pragma once
// A transparent overlay that shows the player where to act: a pointing hand that slides,
// shuttles or blinks, and a ring that pulses around a spot. It owns those two sprites and
// touches no node of the scene, except the one handed to setScalingEffect / StopScalingEffect.
// Points are design coordinates in the widget's space, which is its parent's (the widget sits
// at the origin, unscaled). Every hand or ring operation first stops that sprite's actions, so
// a new hint replaces the previous one of the same sprite.
#include "Screen.h"

namespace eng {
class Sprite;
}

class HintAnimation : public Widget<HintAnimation> {
public:
    static constexpr const char* kClassName = "HintAnimation";

    // Touch on (the touch point is only recorded); the hand ("Indication_Hand.png", scale 1) and
    // the ring ("Indication.png", scale 0.8), both parked off screen and fully transparent.
    bool init() override;

    // After `delay` seconds the hand slides from (fromX, fromY) to (toX, toY) in `seconds`,
    // `times` times (each time hidden, put back to the start, shown again after 0.2 s). The
    // hand is placed 50 points right of both points.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int times, int seconds);
    // After `delay` seconds the hand shuttles from (x1, y1) to (x2, y2) and back in `seconds`
    // each way, `times` times.
    void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times, int seconds);
    // Parks the hand, fully transparent.
    void HideHint();
    // The hand blinks at p forever: fade in 0.5 s, wait 0.5 s, fade out 0.3 s, wait 0.2 s.
    void BlinkHint(eng::Vec2 p);
    // As BlinkHint(p), but the hand is scaled to 0 until `delay` seconds have passed.
    void BlinkHint(eng::Vec2 p, float delay);
    // The ring pulses at p (scale 0.8 to 0.3 and back, 0.5 s each way), seen from `delay`
    // seconds on; it is drawn above everything else of the widget.
    void RoundHint(eng::Vec2 p, float delay);
    // Parks the ring, fully transparent.
    void HideRoundHint();
    // The node pulses between scale 1 and 1.1 (0.3 s each way) until StopScalingEffect.
    void setScalingEffect(eng::Node* node);
    // Stops the node's actions and puts its scale back to 1.
    void StopScalingEffect(eng::Node* node);

    // The angle (degrees) given to the hand or ring at the start of every hint; 0 in this game.
    void setHintRotation(int degrees) { hintRotation = degrees; }

    eng::Sprite* getHand() const { return hand; }
    eng::Sprite* getRing() const { return ring; }

private:
    void startBlink(eng::Vec2 p);
    void park(eng::Sprite* sprite);

    eng::Sprite* hand = nullptr;
    eng::Sprite* ring = nullptr;
    int hintRotation = 0;
};
