#pragma once
// The application delegate: the game's launch, background and foreground, and the globals
// every screen shares (design size, sound switches, language index, banner scaling).
#include "GameApplication.h"
#include "engine/base/Geometry.h"

// The design size every screen lays itself out in: 1024 x 768 once launch has run.
extern eng::Size My_ScreenSize;
// Sound switches, 1 = on, 0 = off: background music, and effects with voice lines.
extern int musicBG;
extern int musicVocal;
// The current language index, 0-54 (GameApplication's table); 13 at start.
extern int LanguageID;
// ScalePixels, the height percentage for the ad-banner scaling, is the host's (HostCallbacks.h).
#include "HostCallbacks.h"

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

    // The eleven languages that have a title image of their own: 2, 10, 13, 15, 19, 21, 26,
    // 29, 34, 41, 54.
    static bool isTitleLanguage(int languageIndex);

protected:
    // Through the host bridge: its device language, and "showInterstitialAd" on the base activity.
    std::string hostLanguageCode() override;
    void hostShowInterstitialAd() override;
};
