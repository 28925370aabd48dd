#pragma once
// The values that set one screen apart in the common start-up steps: its analytics name, when
// its back key comes on, and the order of its first host calls. Screens not listed (the splash,
// the overlays without an analytics name) run no start-up steps beyond the layer's own.
#include <string>

struct ScreenValues {
    const char* className;
    // Sent with GoogleAnalytics::sendScreen when the screen is created.
    const char* analyticsName;
    // Seconds after creation at which back-key delivery is switched on.
    float backKeyDelay;
    // Whether the back-key enabler also switches touch on (the main screen).
    bool enablerTurnsTouchOn;
    // Whether creation tells the host that this is not the main screen (mainScreenFalse).
    bool tellsNotMainScreen;
    // Whether that call comes after the back-key enabler is scheduled instead of before the
    // analytics name (the car ride).
    bool tellsAfterEnabler;
};

class ScreenTable {
public:
    // The row of a screen by class name; null for a class that has none.
    static const ScreenValues* find(const std::string& className);
};
