#pragma once
// What the host calls in the game (the JNI helper's native methods). The host delivers them on
// the game's thread, between frames.
#include <string>

// Height percentage for the ad-banner scaling, set by the host through ScaleMyView; 100 at start.
extern float ScalePixels;

class HostCallbacks {
public:
    // The banner's height percentage: ScalePixels = the text's integer value + 1 (text that is
    // not a number counts as 0), then ScaleMyView_Init().
    static void ScaleMyView(const std::string& pixels);
    // Banner scaling of the running scene: anchored at its top centre when "Ad_Gravity_Bottom"
    // is true (the banner is below it), else at its bottom centre; target = ScalePixels / 100 +
    // 0.01. When the scene's y scale differs from the target it scales to (1.0, target) in
    // 0.5 s and "Scale_Ratio" = target is stored and flushed.
    static void ScaleMyView_Init();
    // A message box "AdColony ad Available"; "isAdColonyAdAvailable" = true, flushed.
    static void isAdColonyAdAvailable();
    // A message box "AdColony Video Compelte"; "isAdColonyAdAvailable" = false, flushed.
    static void AdColonyVideoShown();
    // The share sheet is done; the game does nothing.
    static void saveShareCallback();
};
