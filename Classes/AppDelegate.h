#pragma once
// The application delegate: the game's launch, background and foreground. The globals every
// screen shares are in GameGlobals.h.
#include "GameApplication.h"
#include "GameGlobals.h"

class AppDelegate : public GameApplication {
public:
    AppDelegate();

    // Tracker, design frame, music volume, progress keys, language, banner keys, frame rate,
    // then the splash scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Animation stops, the music pauses, both volumes go to 0.
    void applicationDidEnterBackground() override;
    // Animation and music resume; each volume whose switch is on goes back to 1.0.
    void applicationWillEnterForeground() override;

protected:
    // Through the host bridge: its device language, and "showInterstitialAd" on the base activity.
    std::string hostLanguageCode() override;
    void hostShowInterstitialAd() override;
};
