#pragma once
// The layer every screen of the game is built on. Its init() runs the common start-up steps
// from the screen's row (ScreenRegistry) (tell the host this is not the main screen, send the
// analytics name, switch the back key on after a delay), and its back key abandons the screen
// for a new title (StoryTable::openTitle). Touch points and overlay slots come from GameLayer.
#include "GameLayer.h"
#include "ScreenRegistry.h"

class GameScreen : public GameLayer {
public:
    // Layer init, then the start-up steps of screenValues() (none when it is null). Screens
    // call it first from their own init() and stop when it fails.
    bool init() override;

    // The back-key pattern: unschedule all callbacks, stop all actions, stop all sound effects,
    // round-fade (1.5 s) to a new main screen, then touch and back key off. When the same press
    // has already started a transition (another layer of the scene took it first), no second main
    // screen is asked for.
    void keyBackClicked() override;

protected:
    // The screen's row; by default the table's row for className().
    virtual const ScreenValues* screenValues() const;
    // Scheduled by init(): back-key delivery on (and touch, when the row says so).
    virtual void enableBackKey();

    void backToMainScreen();
};
