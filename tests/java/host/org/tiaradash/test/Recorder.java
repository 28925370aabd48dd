package org.tiaradash.test;

import java.util.ArrayList;
import java.util.List;

/** The host calls received from the library, as "name(arg1,arg2)". */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String name, String... args) {
        calls.add(name + "(" + String.join(",", args) + ")");
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized int count(String call) {
        int n = 0;
        for (String c : calls) if (c.equals(call)) n++;
        return n;
    }
}
