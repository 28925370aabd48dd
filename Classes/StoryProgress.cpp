#include "StoryProgress.h"

#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"

int whichLevel = 0;
int WhichMap = 0;
bool isFirstView = false;
bool isRiverViewReady = false;

namespace {
eng::UserDefaults& store() { return eng::UserDefaults::instance(); }
void put(const char* key, int v) { store().setIntegerForKey(key, v); }
}  // namespace

int StoryProgress::levelNo() { return store().getIntegerForKey("LevelNo"); }
int StoryProgress::carLevelNo() { return store().getIntegerForKey("CarLevelNo"); }
int StoryProgress::mobileLevelNo() { return store().getIntegerForKey("MobileLevelNo"); }

void StoryProgress::seedKeys() {
    for (const char* key : {"LevelNo", "CarLevelNo", "MobileLevelNo"})
        if (store().getIntegerForKey(key) == 0) put(key, 1);
}

void StoryProgress::restartStory() {
    put("MobileLevelNo", 1);
    put("CarLevelNo", 1);
    put("LevelNo", 1);
}

void StoryProgress::firstRoomCompleted() {
    put("LevelNo", 1);
    WhichMap = 1;
}

bool StoryProgress::laterRoomCompleted() {
    int m = mobileLevelNo();
    if (m != 2 && m != 3) return false;
    put("LevelNo", m);
    WhichMap = m;
    return true;
}

void StoryProgress::mapCreated() {
    int l = levelNo();
    if (l != 4) put("LevelNo", l + 1);
}

void StoryProgress::destinationOpened(int destination) {
    static const int kStage[] = {0, 2, 7, 11};
    if (destination < 1 || destination > 3) {
        eng::log("story: map destination %d does not exist (1-3); nothing opened", destination);
        return;
    }
    put("CarLevelNo", destination);
    put("MobileLevelNo", destination + 1);
    whichLevel = kStage[destination];
}

void StoryProgress::enterStage(int from, int stage) {
    if (whichLevel == from) whichLevel = stage;
}

void StoryProgress::carRideCreated() {
    if (whichLevel == 2 || whichLevel == 7 || whichLevel == 11) whichLevel += 1;
}

void StoryProgress::laterRoomCreated() {
    if (whichLevel == 5 || whichLevel == 9) whichLevel += 1;
}

StoryProgress::CarRideEnd StoryProgress::carRideEnd() {
    switch (carLevelNo()) {
        case 1: return CarRideEnd::Spa;
        case 2: return CarRideEnd::DressUp;
        default: return CarRideEnd::Riverside;
    }
}

void StoryProgress::dressUpFinished() { put("MobileLevelNo", 3); }
void StoryProgress::thirdCarRideCompleted() { put("MobileLevelNo", 4); }
void StoryProgress::replayStory() { put("MobileLevelNo", 1); }
