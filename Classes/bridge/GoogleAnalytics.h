#pragma once
// Analytics through the host's analytics class.
#include <string>

class GoogleAnalytics {
public:
    // "setTrackerWithTrackingId": the property the screens are reported to. An empty id is still
    // passed on (the host then has no tracker) and logged.
    static void setTrackerWithTrackingId(const std::string& trackingId);
    // "sendScreen": one screen view, "tiaradash_" + the screen's class name.
    static void sendScreen(const std::string& screenName);
};
