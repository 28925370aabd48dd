package org.tiaradash.app;

import org.tiaradash.test.Recorder;

public class BaseActivity {
    public static void showInterstitialAd() {
        Recorder.record("showInterstitialAd");
    }
}
