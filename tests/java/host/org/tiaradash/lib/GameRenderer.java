package org.tiaradash.lib;

/** The GL renderer's natives: start, frames, input and the application's pause and resume. */
public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** The game's state as the automation dump's JSON. */
    public static native String nativeDumpState();
}
