#pragma once
// The layer every screen of the game is built on. Its init() runs the common start-up steps
// from the screen's row of ScreenTable (tell the host this is not the main screen, send the
// analytics name, switch the back key on after a delay); it keeps the last touch point in the
// layer's own coordinates; and its back key abandons the screen for a new main screen.
#include <string>
#include <vector>

#include "ScreenTable.h"
#include "engine/scene/Layer.h"

class GameScreen : public eng::Layer {
public:
    // Layer init, then the start-up steps of screenValues() (none when it is null). Screens
    // call it first from their own init() and stop when it fails.
    bool init() override;

    // The back-key pattern: unschedule all callbacks, stop all actions, stop all sound effects,
    // round-fade (1.5 s) to a new main screen, then touch and back key off. When the same press
    // has already started a transition (another layer of the scene took it first), no second main
    // screen is asked for.
    void keyBackClicked() override;

    // Each stores the touch point (see storeTouchPoint); screens that override them call
    // storeTouchPoint themselves.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    eng::Vec2 getTouchPoint() const { return touchPoint; }

protected:
    // The screen's row; by default the table's row for className().
    virtual const ScreenValues* screenValues() const;
    // Scheduled by init(): back-key delivery on (and touch, when the row says so).
    virtual void enableBackKey();

    void backToMainScreen();

    // Takes one touch of the set, converts it from view to design coordinates and then into the
    // node space of `space` (this layer when null), and stores it in touchPoint.
    eng::Vec2 storeTouchPoint(const std::vector<eng::Touch*>& touches, const eng::Node* space = nullptr);
    // Whether the bounding box of `node` (in its parent's space, which is the space of the touch
    // point for the screen's own children) contains the touch point.
    bool touchHits(const eng::Node* node) const;

    // Repeated-tap guard: false while `guard` is set. Otherwise sets it, schedules its clearing
    // once after `delay` seconds under `key`, and returns true.
    bool guardRepeatedTap(bool& guard, float delay, const std::string& key);

    eng::Vec2 touchPoint;
};
