/*
 * Holds the story as a constant table, one row per stage, and opens screens by class name. Lookups
 * go by stage number or by screen and variant; open then turns a name into a scene through
 * ScreenRegistry and gives it to the director, wrapped in a transition if one is asked for. The
 * stage number is also the row's position, so the table must keep the order of the StoryStage
 * values.
 */
#include "StoryTable.h"

#include "ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace {
using Entry = StoryRow::Entry;
using Fade = SceneChange::Fade;
using S = StoryStage;

constexpr SceneChange kRoundFade1{Fade::Round, 1.0f};
constexpr SceneChange kRoundFade15{Fade::Round, 1.5f};
constexpr SceneChange kFade15{Fade::Plain, 1.5f};
// Fills the Makeup row, which has no completion; completeStage returns before it would use this
// value.
constexpr SceneChange kNoChange{Fade::None, 0};

// stage, screen, entry, variant, skip arrow, completion, its scene change, "MobileLevelNo" then.
const StoryRow kStory[StoryTable::kStages] = {
    {S::FirstRoom, "HiddenView1", Entry::Creation, 0, true, true, kRoundFade1, 0},
    {S::SalonChosen, "LevelScreen", Entry::MapChoice, 1, false, true, kFade15, 0},
    {S::SalonRide, "CarRideView", Entry::AfterPrevious, 1, true, true, kFade15, 0},
    {S::Spa, "Phase1_Spa", Entry::Creation, 0, true, true, kRoundFade15, 0},
    {S::Makeup, "Phase6_Makeup", Entry::Creation, 0, true, false, kNoChange, 0},
    {S::SecondRoom, "HiddenView2", Entry::AfterPrevious, 2, true, true, kRoundFade1, 0},
    {S::BoutiqueChosen, "LevelScreen", Entry::MapChoice, 2, false, true, kFade15, 0},
    {S::BoutiqueRide, "CarRideView", Entry::AfterPrevious, 2, true, true, kFade15, 0},
    {S::DressUp, "DressUpView", Entry::Creation, 0, false, true, kFade15, 3},
    {S::ThirdRoom, "HiddenView2", Entry::AfterPrevious, 3, true, true, kRoundFade1, 0},
    {S::RiversideChosen, "LevelScreen", Entry::MapChoice, 3, false, true, kFade15, 0},
    {S::RiversideRide, "CarRideView", Entry::AfterPrevious, 3, true, true, kFade15, 4},
    {S::Riverside, "RiverSideHiddenObject", Entry::Creation, 0, false, true, kFade15, 1},
};

}  // namespace

// Stages count from 1 and the array from 0, so Spa (4) reads element 3. There is no range check:
// the stage must be one of the enum's values.
const StoryRow& StoryTable::row(StoryStage stage) { return kStory[static_cast<int>(stage) - 1]; }

// For plain integers that may lie outside the story, such as whichLevel while it is still 0.
const StoryRow* StoryTable::rowOfLevel(int whichLevel) {
    if (whichLevel < 1 || whichLevel > kStages) return nullptr;
    return &kStory[whichLevel - 1];
}

const StoryRow* StoryTable::find(const std::string& screen, int variant) {
    // No two rows share both screen and variant, so at most one can match. A screen with a single
    // stage is found only with variant 0.
    for (const StoryRow& r : kStory)
        if (screen == r.screen && r.variant == variant) return &r;
    return nullptr;
}

StoryStage StoryTable::following(StoryStage stage) {
    const int n = static_cast<int>(stage);
    // The last stage wraps round: 13 gives 1, while 5 gives 6.
    return static_cast<StoryStage>(n == kStages ? 1 : n + 1);
}

const char* StoryTable::followingScreen(StoryStage stage) { return row(following(stage)).screen; }

eng::Scene* StoryTable::sceneFor(const std::string& className) {
    const ScreenRow* row = ScreenRegistry::find(className);
    // A registered row without a scene function counts as unknown too, and is logged like a
    // missing name.
    if (row && row->scene) return row->scene();
    eng::log("StoryTable: no screen is called \"%s\"", className.c_str());
    return nullptr;
}

void StoryTable::open(const std::string& screen, SceneChange change) {
    eng::Director& director = eng::Director::instance();
    // The screen left fades out as it looks now: its pictures make room for the next screen's
    // before that screen is built and they are decoded.
    if (change.fade != Fade::None) director.freezeShownScene();
    eng::Scene* next = sceneFor(screen);
    // With an unknown name the director is given no new scene; sceneFor has already logged it.
    if (!next) return;
    switch (change.fade) {
        case Fade::None: director.replaceScene(next); break;
        case Fade::Plain: director.replaceScene(eng::TransitionFade::create(change.seconds, next)); break;
        case Fade::Round: director.replaceScene(eng::TransitionRoundFade::create(change.seconds, next)); break;
    }
}

void StoryTable::openTitle() { open(kTitle, kRoundFade15); }

// The fade is given here because the first row's own scene change describes leaving that room, not
// entering it.
void StoryTable::openStart() { open(row(StoryStage::FirstRoom).screen, kRoundFade15); }
