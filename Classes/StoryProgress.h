#pragma once
// The story's progression: three int keys in the user-defaults store and two stage globals.
//   "LevelNo" 1-4: the map's path (1 home -> salon, 2 salon -> boutique, 3 boutique -> riverside,
//                  4 all three);
//   "CarLevelNo" 1-3: the next car ride (1 salon, 2 boutique, 3 riverside);
//   "MobileLevelNo" 1-4: the current phone message and room (1-3 the rooms, 4 the riverside).
// No helper here flushes the store.
extern int whichLevel;  // the story stage 1-13 (0 until a screen sets it); never stored
extern int WhichMap;    // the map destination chosen: 1 salon, 2 boutique, 3 riverside (0 none)

// Set by the phone overlay when the player closes message 1 (the first room waits for it) and
// message 4 (the riverside waits for it).
extern bool isFirstView;
extern bool isRiverViewReady;

class StoryProgress {
public:
    enum class CarRideEnd { Spa, DressUp, Riverside };

    static int levelNo();
    static int carLevelNo();
    static int mobileLevelNo();

    // Launch: each key that reads 0 (absent) becomes 1, "LevelNo" first.
    static void seedKeys();
    // The main screen and the first room: all three keys back to 1, "MobileLevelNo" first.
    static void restartStory();

    // The first room is completed: "LevelNo" 1, WhichMap 1.
    static void firstRoomCompleted();
    // A later room is completed: when "MobileLevelNo" is 2 or 3, "LevelNo" and WhichMap take
    // its value and true is returned; otherwise nothing changes.
    static bool laterRoomCompleted();
    // The map is created: "LevelNo" + 1 unless it is 4 already.
    static void mapCreated();
    // The map opens destination 1-3: "CarLevelNo" = d, "MobileLevelNo" = d + 1 and whichLevel
    // 2, 7 or 11. Any other destination is logged and changes nothing.
    static void destinationOpened(int destination);

    // A screen that advances the stage only from one value: whichLevel becomes `stage` when it
    // is `from`, and is otherwise left unchanged.
    static void enterStage(int from, int stage);
    // The car ride is created: 2 -> 3, 7 -> 8, 11 -> 12.
    static void carRideCreated();
    // A later room is created: 5 -> 6, 9 -> 10.
    static void laterRoomCreated();

    // Which scene a finished car ride opens, by "CarLevelNo": 1 the spa, 2 the dress-up,
    // anything else the riverside.
    static CarRideEnd carRideEnd();

    // "MobileLevelNo" = 3 (the dress-up is finished), 4 (the third car ride is completed),
    // 1 (the riverside's replay).
    static void dressUpFinished();
    static void thirdCarRideCompleted();
    static void replayStory();
};
