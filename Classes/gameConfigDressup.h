#pragma once
// The panel configuration of the makeup and the dress-up: how many categories and items there
// are, how many show at once, where the panels stand and which pictures belong to each item.
// It is read from a property list chosen by the story stage: "Config.plist" for the dress-up
// (whichLevel 9), "ConfigMakeUp.plist" for everything else.
//
//   "isVertical"                            bool
//   "MainLabel" / "TotalObject", "AtATimeVisible", "MainLabelPosition" / "PositionX", "PositionY"
//   "SubLabel" / "SubLabelPosition" / "PositionX", "PositionY"
//   "SubLabel" / "Labels" / "Label<n>" / "TotalObject", "AtATimeVisible", "ThumbImageName",
//                                        "BigImageName"
//
// Numbers may be integers, reals or strings of digits; the flag a bool or a string ("", "0" and
// "false" are false). Static state only; GL thread only.
#include "engine/base/Geometry.h"

class gameConfigDressup {
public:
    // Loads the file chosen by whichLevel, replacing what an earlier call loaded. A missing or
    // broken file reports the assertion "dictionary must be not nill" and leaves nothing loaded.
    static void Initialize();

    // With nothing loaded, or no such entry: false, 0, (10000, 10000) or null as below. A key
    // missing inside an existing entry reads 0, false or "".
    static bool isPanelVertical();
    static int getTotalObjectOfMainPanel();
    static int getAtATimeVisibleObjectOfMainPanel();
    static eng::Vec2 getMainPanelPosition();  // design points
    static eng::Vec2 getSubPanelPosition();
    static int getTotalObjectOfSubPanel(int n);
    static int getAtATimeVisibleObjectOfSubPanel(int n);
    // File-name formats with one "%d" for the 1-based item number; null without category n.
    // The text stays valid for the rest of the run, across later loads.
    static const char* getThumbImageNameOfSubPanel(int n);
    static const char* getBigImageNameOfSubPanel(int n);

    // The name of the file the last Initialize() chose ("" before the first).
    static const char* loadedFileName();
    // Back to nothing loaded (tests).
    static void Reset();
};
