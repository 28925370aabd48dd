package org.tiaradash.app;

import org.tiaradash.test.Recorder;

/** The activity's static methods the library calls. */
public class AppActivity extends BaseActivity {
    private static final AppActivity instance = new AppActivity();

    public static Object getInstance() {
        Recorder.record("getInstance");
        return instance;
    }

    public static Object showMore() {
        Recorder.record("showMore");
        return instance;
    }

    public static Object hideMore() {
        Recorder.record("hideMore");
        return instance;
    }

    public static Object mainScreenTrue() {
        Recorder.record("mainScreenTrue");
        return instance;
    }

    public static Object mainScreenFalse() {
        Recorder.record("mainScreenFalse");
        return instance;
    }

    public static void call_multilang(String index) {
        Recorder.record("call_multilang", index);
    }
}
