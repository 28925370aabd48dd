package org.tiaradash.lib;

import org.tiaradash.test.Recorder;

/** The helper the library asks for its directories and language, and the host's callbacks. */
public final class JniHelper {
    public static String resourcePath = "";
    public static String writablePath = "";
    public static String language = "en";

    private JniHelper() {}

    public static String getResourcePath() {
        return resourcePath;
    }

    public static String getWritablePath() {
        return writablePath;
    }

    public static String getCurrentLanguage() {
        return language;
    }

    public static void SaveImageAndroidJNI(String file) {
        Recorder.record("SaveImageAndroidJNI", file);
    }

    public static void showMessageBox(String title, String text) {
        Recorder.record("showMessageBox", title, text);
    }

    public static native void ScaleMyView(String pixels);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();

    public static native void saveShareCallback();
}
