/*
 * Turns both analytics requests into Host::call entries on the Analytics role, so each is recorded
 * before the host in use acts on it; the signatures take one string and return nothing.
 */
#include "GoogleAnalytics.h"

#include "Host.h"
#include "engine/base/Log.h"

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    if (trackingId.empty())
        eng::log("analytics: no tracking id is set (TIARADASH_TRACKING_ID or --option tracking_id=...); "
                 "the host has no tracker");
    Host::instance().call(Host::Role::Analytics, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", {trackingId});
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    Host::instance().call(Host::Role::Analytics, "sendScreen", "(Ljava/lang/String;)V", {screenName});
}
