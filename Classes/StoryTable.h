#pragma once
// The story in one table: its thirteen stages (the values of whichLevel) and, for each, the
// screen that shows it, how whichLevel comes to it, which variant of the screen it is, whether
// the screen carries the settings panel's skip arrow, and how finishing the screen opens the
// next one. StoryProgress, the settings panel's skip arrow and the screens' ways forward all
// read it; no screen names the screen that follows it.
//
// Every stage is followed by the next value, and the riverside by the first room (its replay).
// The skip arrow and the completion of a stage both open the screen of the following stage:
// the arrow always through a round fade of 1.5 s, the completion as its row says.
#include <string>

namespace eng {
class Scene;
}

enum class StoryStage : int {
    FirstRoom = 1,
    SalonChosen = 2,  // the map, the salon picked
    SalonRide = 3,
    Spa = 4,
    Makeup = 5,
    SecondRoom = 6,
    BoutiqueChosen = 7,  // the map, the boutique picked
    BoutiqueRide = 8,
    DressUp = 9,
    ThirdRoom = 10,
    RiversideChosen = 11,  // the map, the riverside picked
    RiversideRide = 12,
    Riverside = 13,
};

// How a scene change looks: no transition, a plain fade or a round fade, over `seconds`.
struct SceneChange {
    enum class Fade { None, Plain, Round };
    Fade fade;
    float seconds;
};

struct StoryRow {
    enum class Entry {
        Creation,       // the screen sets the stage whenever it is created
        AfterPrevious,  // the screen sets it only when it finds the stage before (else no change)
        MapChoice,      // the map sets it when the player picks the row's destination
    };

    StoryStage stage;
    const char* screen;  // the screen's class name
    Entry entry;
    // Which variant of the screen this stage is: the car ride's "CarLevelNo" and the map's
    // destination (1 salon, 2 boutique, 3 riverside), the later room's "MobileLevelNo" (2, 3);
    // 0 for a screen that shows one stage only.
    int variant;
    bool hasSkipArrow;
    // False for a screen that is left only by the skip arrow (the makeup).
    bool hasCompletion;
    SceneChange completion;
    // "MobileLevelNo" stored when the screen completes, before the next screen is built; 0: none.
    int mobileLevelOnCompletion;
};

class StoryTable {
public:
    static constexpr int kStages = 13;
    // The skip arrow's scene change.
    static constexpr SceneChange kSkip{SceneChange::Fade::Round, 1.5f};

    static const StoryRow& row(StoryStage stage);
    // The row of a whichLevel value; null outside 1-13.
    static const StoryRow* rowOfLevel(int whichLevel);
    // The row where `screen` shows `variant`; null when there is none.
    static const StoryRow* find(const std::string& screen, int variant);
    static StoryStage following(StoryStage stage);
    // The class name of the following stage's screen.
    static const char* followingScreen(StoryStage stage);

    // The title's class name (the back key's and the home button's screen).
    static constexpr const char* kTitle = "MainScreen";

    // A new scene of any screen with a scene in its row (ScreenRegistry), by class name; null
    // (and logged) for any other name.
    static eng::Scene* sceneFor(const std::string& className);
    // Replaces the running scene with a new `screen`, as `change` says.
    static void open(const std::string& screen, SceneChange change);
    // The back key and the home button: a new title through a round fade of 1.5 s.
    static void openTitle();
    // The title's play button: the first stage's screen through a round fade of 1.5 s.
    static void openStart();
};
