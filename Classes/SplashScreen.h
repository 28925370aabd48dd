#pragma once
// The first scene: the splash image for 0.5 s, then the main screen (no transition).
#include "Screen.h"

class SplashScreen : public Screen<SplashScreen> {
public:
    static constexpr const char* kClassName = "SplashScreen";

    // Hides the promotion button and popup, shows "Default~ipad 2.png" over the whole frame and
    // schedules RunMyScene once after 0.5 s.
    bool init() override;
    // Replaces the running scene with a new main screen.
    void RunMyScene();
};
