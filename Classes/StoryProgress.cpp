/*
 * Moves the story along by writing three stored integers and two globals, with StoryTable deciding
 * which stage a screen or destination stands for. The methods that write keys put all their values
 * first and then call StoreSaving once, so related keys reach the disk in one write. whichLevel
 * lives in memory only and changes when a screen is created or a map destination is opened.
 */
#include "StoryProgress.h"

#include "StoreSaving.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"

int whichLevel = 0;
int WhichMap = 0;
bool isFirstView = false;
bool isRiverViewReady = false;

namespace {
eng::UserDefaults& store() { return eng::UserDefaults::instance(); }
void put(const char* key, int v) { store().setIntegerForKey(key, v); }
int stageValue(StoryStage s) { return static_cast<int>(s); }
}  // namespace

int StoryProgress::levelNo() { return store().getIntegerForKey("LevelNo"); }
int StoryProgress::carLevelNo() { return store().getIntegerForKey("CarLevelNo"); }
int StoryProgress::mobileLevelNo() { return store().getIntegerForKey("MobileLevelNo"); }

void StoryProgress::seedKeys() {
    for (const char* key : {"LevelNo", "CarLevelNo", "MobileLevelNo"})
        if (store().getIntegerForKey(key) == 0) put(key, 1);
    StoreSaving::progressChanged();
}

void StoryProgress::restartStory() {
    put("MobileLevelNo", 1);
    put("CarLevelNo", 1);
    put("LevelNo", 1);
    StoreSaving::progressChanged();
}

// Rows are tried in stage order and the first that may be entered wins. CarRideView has rows 3, 8
// and 12: with whichLevel at 7, row 3 is passed over because it needs 2, and row 8 is taken.
// MapChoice rows are never entered here.
void StoryProgress::screenCreated(const std::string& screen) {
    for (int level = 1; level <= StoryTable::kStages; ++level) {
        const StoryRow& r = *StoryTable::rowOfLevel(level);
        if (screen != r.screen) continue;
        const bool enters = r.entry == StoryRow::Entry::Creation ||
                            (r.entry == StoryRow::Entry::AfterPrevious && whichLevel == level - 1);
        if (enters) {
            whichLevel = level;
            return;
        }
    }
}

void StoryProgress::firstRoomCompleted() {
    put("LevelNo", 1);
    WhichMap = 1;
    StoreSaving::progressChanged();
}

bool StoryProgress::laterRoomCompleted() {
    int m = mobileLevelNo();
    if (m != 2 && m != 3) return false;
    put("LevelNo", m);
    WhichMap = m;
    StoreSaving::progressChanged();
    return true;
}

// This step follows the value a completed room stored: 1 becomes 2, 2 becomes 3, 3 becomes 4, and
// 4 stays.
void StoryProgress::mapCreated() {
    int l = levelNo();
    if (l != 4) put("LevelNo", l + 1);
    StoreSaving::progressChanged();
}

void StoryProgress::destinationOpened(int destination) {
    // The lookup doubles as the range check and comes before any key is written. Destination 2
    // stores 2 and 3 and sets whichLevel to 7.
    const StoryRow* choice = StoryTable::find("LevelScreen", destination);
    if (!choice) {
        eng::log("story: map destination %d does not exist (1-3); nothing opened", destination);
        return;
    }
    put("CarLevelNo", destination);
    put("MobileLevelNo", destination + 1);
    StoreSaving::progressChanged();
    whichLevel = stageValue(choice->stage);
}

StoryStage StoryProgress::carRideStage() {
    const StoryRow* ride = StoryTable::find("CarRideView", carLevelNo());
    return ride ? ride->stage : StoryStage::RiversideRide;
}

StoryStage StoryProgress::laterRoomStage() {
    return mobileLevelNo() == 3 ? StoryStage::ThirdRoom : StoryStage::SecondRoom;
}

void StoryProgress::storeCompletion(StoryStage stage) {
    const int m = StoryTable::row(stage).mobileLevelOnCompletion;
    if (m != 0) put("MobileLevelNo", m);
    StoreSaving::progressChanged();
}

void StoryProgress::completeStage(StoryStage stage) {
    const StoryRow& r = StoryTable::row(stage);
    if (!r.hasCompletion) {
        eng::log("story: stage %d has no completion of its own; nothing opened", stageValue(stage));
        return;
    }
    // The key is stored before the next screen is built, so that screen can rely on it: finishing
    // DressUp stores 3, for which laterRoomStage gives ThirdRoom.
    storeCompletion(stage);
    StoryTable::open(StoryTable::followingScreen(stage), r.completion);
}
