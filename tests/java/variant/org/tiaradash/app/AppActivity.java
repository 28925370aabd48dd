package org.tiaradash.app;

import org.tiaradash.test.Recorder;

/** An activity that lacks showMore, mainScreenFalse and call_multilang. */
public class AppActivity extends BaseActivity {
    private static final AppActivity instance = new AppActivity();

    public static Object getInstance() {
        Recorder.record("getInstance");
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

    /** The wrong signature: the library asks for (Ljava/lang/String;)V. */
    public static void call_multilang(int index) {
        Recorder.record("call_multilang(int)", Integer.toString(index));
    }
}
