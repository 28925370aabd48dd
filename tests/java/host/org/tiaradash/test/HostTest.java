package org.tiaradash.test;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.tiaradash.lib.GameRenderer;
import org.tiaradash.lib.JniHelper;

/**
 * Loads libtiaradash.so into this JVM and plays the host: start, frames, touches, the back key,
 * pause and resume, and the host's callbacks into the game.
 *
 * <p>Arguments: mode ("full", or "partial" when the activity on the class path lacks methods),
 * the library, the resource directory, a data directory (emptied first).
 */
public final class HostTest {
    private static final List<String> failures = new ArrayList<>();

    private HostTest() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 4) {
            System.err.println("usage: HostTest full|partial LIBRARY RESOURCES DATA_DIR");
            System.exit(2);
        }
        boolean full = args[0].equals("full");
        File data = new File(args[3]);
        deleteTree(data);
        if (!data.mkdirs()) throw new IOException("cannot make " + data);
        JniHelper.resourcePath = args[2];
        JniHelper.writablePath = data.getAbsolutePath() + "/";
        JniHelper.language = "it";

        System.load(new File(args[1]).getAbsolutePath());
        GameRenderer.nativeInit(1024, 768);

        // Launch: the tracker from the host's own setting, the language index of the device.
        check(Recorder.count("setTrackerWithTrackingId(" + (full ? "UA-TEST-1" : "") + ")") == 1, "tracker set once");
        check(Recorder.count("call_multilang(25)") == (full ? 1 : 0), "host told index 25");
        check(Recorder.count("hideMore()") == 1, "splash hides the promotion button");
        check(Recorder.count("mainScreenFalse()") == (full ? 1 : 0), "splash says it is not the main screen");
        String launch = GameRenderer.nativeDumpState();
        check(launch.contains("\"call\":\"call_multilang\""), "the dump records call_multilang even when the host lacks it");
        check(launch.contains("\"LanguageID\":13"), "LanguageID 13 after launch on an Italian device");
        if (!full) check(launch.contains("not found; skipped"), "a missing method is logged");

        frames(31);
        String main = GameRenderer.nativeDumpState();
        check(main.contains("\"scene\":\"MainScreen\""), "the splash gave way to the main screen");
        check(Recorder.count("sendScreen(tiaradash_MainScreen)") == 1, "main screen analytics sent once");

        // Touches in view pixels, then the back key once it is on (2 s after the main screen).
        GameRenderer.nativeTouchesBegin(0, 100f, 100f);
        GameRenderer.nativeTouchesMove(0, 120f, 110f);
        GameRenderer.nativeTouchesEnd(0, 120f, 110f);
        frames(125);
        check(GameRenderer.nativeKeyDown(4), "the back key is taken");
        check(!GameRenderer.nativeKeyDown(24), "other keys are not");
        check(Recorder.count("getInstance()") == 1, "the main screen's back key asks the activity");

        // Banner scaling.
        JniHelper.ScaleMyView("89");
        String scaling = GameRenderer.nativeDumpState();
        check(scaling.contains("\"ScalePixels\":90.0"), "ScalePixels 90");
        check(sceneField(scaling, "actions") == 1, "the scene scales");
        frames(31);
        String scaled = GameRenderer.nativeDumpState();
        check(Math.abs(sceneField(scaled, "scale_y") - 0.91) < 1e-6, "the scene is scaled to 0.91");
        check(Math.abs(sceneField(scaled, "scale_x") - 1.0) < 1e-9, "and keeps its width");
        String store = read(new File(data, "UserDefault.plist"));
        Matcher ratio = Pattern.compile("<key>Scale_Ratio</key>\\s*<real[^>]*>([-0-9.eE]+)</real>").matcher(store);
        check(ratio.find() && Math.abs(Double.parseDouble(ratio.group(1)) - 0.91) < 1e-6, "Scale_Ratio 0.91 stored");
        JniHelper.ScaleMyView("89");
        check(sceneField(GameRenderer.nativeDumpState(), "actions") == 0, "the same call again changes nothing");

        // AdColony.
        JniHelper.isAdColonyAdAvailable();
        check(Recorder.count("showMessageBox(AdColony ad Available,AdColony ad Available)") == 1, "ad available message");
        check(read(new File(data, "UserDefault.plist")).matches("(?s).*<key>isAdColonyAdAvailable</key>\\s*<true/>.*"),
                "isAdColonyAdAvailable stored true");
        JniHelper.AdColonyVideoShown();
        check(Recorder.count("showMessageBox(AdColony Video Compelte,AdColony Video Compelte)") == 1, "video shown message");
        check(read(new File(data, "UserDefault.plist")).matches("(?s).*<key>isAdColonyAdAvailable</key>\\s*<false/>.*"),
                "isAdColonyAdAvailable stored false");
        int before = Recorder.calls().size();
        JniHelper.saveShareCallback();
        check(Recorder.calls().size() == before, "the share callback does nothing");

        // Pause, resume and a recreated surface: the game is not started again.
        GameRenderer.nativeOnPause();
        frames(5);
        GameRenderer.nativeOnResume();
        GameRenderer.nativeInit(1024, 768);
        frames(2);
        check(Recorder.count("setTrackerWithTrackingId(" + (full ? "UA-TEST-1" : "") + ")") == 1, "no second launch");
        String end = GameRenderer.nativeDumpState();
        check(end.contains("\"call\":\"pauseBackgroundMusic\"") && end.contains("\"call\":\"resumeBackgroundMusic\""),
                "pause and resume reach the application");
        check(end.contains("\"scene\":\"MainScreen\""), "still on the main screen");

        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.err.println("host calls: " + Recorder.calls());
            System.exit(1);
        }
        System.out.println("HostTest " + args[0] + ": all checks passed (" + Recorder.calls().size() + " host calls)");
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) GameRenderer.nativeRender();
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    /** A numeric field of the running scene's own node in the dump (-1 when absent). */
    private static double sceneField(String dump, String field) {
        Matcher m = Pattern.compile("\"parent\":null,\"class\":\"Scene\".*?\"" + field + "\":([-0-9.eE]+)").matcher(dump);
        return m.find() ? Double.parseDouble(m.group(1)) : -1;
    }

    private static String read(File f) throws IOException {
        return new String(Files.readAllBytes(f.toPath()), StandardCharsets.UTF_8);
    }

    private static void deleteTree(File f) {
        File[] kids = f.listFiles();
        if (kids != null) for (File k : kids) deleteTree(k);
        f.delete();
    }
}
