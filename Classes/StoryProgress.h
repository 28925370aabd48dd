#pragma once
// The story's progression: three int keys in the user-defaults store and two stage globals,
// moved along the stages of StoryTable.
//   "LevelNo" 1-4: the map's path (1 home -> salon, 2 salon -> boutique, 3 boutique -> riverside,
//                  4 all three);
//   "CarLevelNo" 1-3: the next car ride (1 salon, 2 boutique, 3 riverside);
//   "MobileLevelNo" 1-4: the current phone message and room (1-3 the rooms, 4 the riverside).
// Every helper that changes a key has it written at once (StoreSaving).
#include <string>

#include "StoryTable.h"

extern int whichLevel;  // the story stage 1-13 (0 until a screen sets it); never stored
extern int WhichMap;    // the map destination chosen: 1 salon, 2 boutique, 3 riverside (0 none)

// Set by the phone overlay when the player closes message 1 (the first room waits for it) and
// message 4 (the riverside waits for it).
extern bool isFirstView;
extern bool isRiverViewReady;

class StoryProgress {
public:
    static int levelNo();
    static int carLevelNo();
    static int mobileLevelNo();

    // Launch: each key that reads 0 (absent) becomes 1, "LevelNo" first.
    static void seedKeys();
    // The main screen and the first room: all three keys back to 1, "MobileLevelNo" first.
    static void restartStory();

    // A screen is created: whichLevel takes the stage of the screen's row whose entry is
    // Creation, or of an AfterPrevious row whose previous stage whichLevel holds; otherwise
    // it stays as it is.
    static void screenCreated(const std::string& screen);

    // The first room is completed: "LevelNo" 1, WhichMap 1.
    static void firstRoomCompleted();
    // A later room is completed: when "MobileLevelNo" is 2 or 3, "LevelNo" and WhichMap take
    // its value and true is returned; otherwise nothing changes.
    static bool laterRoomCompleted();
    // The map is created: "LevelNo" + 1 unless it is 4 already.
    static void mapCreated();
    // The map opens destination 1-3: "CarLevelNo" = d, "MobileLevelNo" = d + 1 and whichLevel
    // the stage of that choice (2, 7 or 11). Any other destination is logged and changes nothing.
    static void destinationOpened(int destination);

    // The stage a car ride drives, by "CarLevelNo": 1 the salon ride, 2 the boutique ride,
    // anything else the riverside ride.
    static StoryStage carRideStage();
    // The stage a later room shows, by "MobileLevelNo": 3 room three, anything else room two.
    static StoryStage laterRoomStage();

    // The screen of `stage` is finished: the key its row stores on completion, then the
    // following stage's screen, opened as the row says. A stage without a completion (the
    // makeup) is logged and opens nothing.
    static void completeStage(StoryStage stage);
    // Only the key half of completeStage.
    static void storeCompletion(StoryStage stage);
};
