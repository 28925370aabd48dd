package org.tiaradash.lib;

import org.tiaradash.test.Recorder;

public final class Analytics {
    private Analytics() {}

    public static void setTrackerWithTrackingId(String id) {
        Recorder.record("setTrackerWithTrackingId", id);
    }

    public static void sendScreen(String name) {
        Recorder.record("sendScreen", name);
    }
}
