#include "HiddenView2.h"

#include <iterator>

#include "MobileView.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    HiddenView2::kClassName,
    &HiddenView2::scene,
    ScreenValues{HiddenView2::kClassName, "tiaradash_HiddenView2", 2.0f, false, true, false},
    {overlaySlot("setObj2", &setObj2), overlaySlot("mobileObj", &mobileObj), overlaySlot("partObje1", &partObje1)},
});
}  // namespace

using namespace eng;

namespace {

using Wobble = HiddenObjectRoom::Wobble;
// The centre anchor; the pieces that turn are given an edge or corner to swing about instead.
constexpr Vec2 kMid{0.5f, 0.5f};

// The furniture in creation order. The second dress is only a tap area (made small and
// invisible below): the dress on the bed itself never reacts.
const HiddenObjectRoom::RoomObject kObjects[] = {
    {"ball", "HiddenView2_ball.png", {905, 320}, kMid, 0, 1, Wobble::Jump, {50}},
    {"balloon", "HiddenView2_ballon.png", {756, 472}, {0.5f, 0}, 0, 2, Wobble::Turn, {-10, 20, -10}},
    {"cloth", "HiddenView2_cloth.png", {195, 472}, kMid, 0, 0, Wobble::None, {}},
    {"cradleToy", "HiddenView2_cradle-toy.png", {822, 800}, {0.5f, 1}, 0, 8, Wobble::Turn, {-10, 20, -10}},
    {"dress", "HiddenView2_dress.png", {570, 352}, kMid, 0, 0, Wobble::None, {}},
    {"dressSpot", "HiddenView2_dress.png", {585, 399}, kMid, 0, 6, Wobble::Jump, {50}},
    {"lamp", "HiddenView2_lamp.png", {292, 705}, kMid, 0, 0, Wobble::None, {}},
    {"lamp2", "HiddenView2_lamp_2.png", {752, 705}, kMid, 0, 0, Wobble::None, {}},
    {"pillow1", "HiddenView2_pillow-_1.png", {692, 432}, kMid, 0, 4, Wobble::Jump, {50}},
    {"pillow2", "HiddenView2_pillow_2.png", {492, 413}, kMid, 0, 5, Wobble::Jump, {50}},
    {"pillow3", "HiddenView2_pillow-_3.png", {777, 278}, kMid, 0, 3, Wobble::Jump, {50}},
    {"purse", "HiddenView2_purse.png", {179, 653}, kMid, 0, 10, Wobble::Jump, {50}},
    {"table", "HiddenView2_table.png", {588, 269}, kMid, 0, 7, Wobble::Slide, {-100}},
    {"cheatPaper", "HiddenView2_paper-cheat.png", {63, 732}, {0.5f, 1}, 0, 11, Wobble::Turn, {-10, 20, -10}},
    {"paper", "HiddenView2_paper.png", {221, 200}, {1, 0}, 0, 9, Wobble::Turn, {15, -15}},
};
// Has to equal the place number in the "dressSpot" row above, since addRoom() looks the sprite up
// by it.
constexpr int kDressSpotPlace = 6;

// Hiding places 1-11, each under the object of that place. The cheat sheet's (11) lies in its
// lower part, below the settings gear's box, so that a tap where the hint points reaches it.
const Vec2 kPlaces[] = {{916, 320}, {759, 575}, {776, 292}, {690, 443}, {495, 426}, {584, 411},
                        {659, 248}, {824, 731}, {171, 252}, {175, 642}, {61, 632}};

// Ball, balloon, cradle toy, dress spot, the three pillows, purse, table, cheat-sheet paper, paper.
const int kSearchOrder[] = {1, 2, 8, 6, 4, 5, 3, 10, 7, 11, 9};

// Used for the hidden clue and again in MapPopup(), so the player sees the same paper in both. Any
// number but 3 gives room two's picture.
const char* chitImage(int room) { return room == 3 ? "HiddenView3_chit.png" : "HiddenView2_chit.png"; }
const char* effectImage(int room) { return room == 3 ? "HiddenView3_effect.png" : "HiddenView2_Effcet.png"; }

}  // namespace

bool HiddenView2::init() {
    if (!GameScreen::init()) return false;
    StoryProgress::screenCreated(kClassName);
    setTouchEnabled(true);

    const int stored = StoryProgress::mobileLevelNo();
    // Any stored value but 3 becomes 2: a stored 1 gives room two's pictures and a line in the
    // log.
    roomNo = stored == 3 ? 3 : 2;
    if (stored != 2 && stored != 3)
        eng::log("HiddenView2: \"MobileLevelNo\" %d is neither 2 nor 3; the room shows room two's pictures", stored);

    addOverlays();
    addRoom();
    // Comes after addRoom(), which creates the clue that is to be hidden.
    RandomPosition();
    return true;
}

void HiddenView2::addOverlays() {
    panel = addSettingPanel(setObj2);
    addParticles(partObje1);
    addPhone(mobileObj);
}

void HiddenView2::addRoom() {
    ScreenKit::addSprite(this, "HiddenView2_i-pad.png", {512, 384}, 0, "background");

    addChit(chitImage(roomNo));
    addRoomObjects(kObjects, std::size(kObjects));
    // The lookup needs the furniture to exist, so it follows addRoomObjects(). The spot shares the
    // dress picture; at 0.4 of its size it covers just a part of the dress on the bed.
    Sprite* dressSpot = objectForPlace(kDressSpotPlace);
    dressSpot->setScale(0.4f);
    dressSpot->setVisible(false);

    addHintHand(300);
    addHintButton(300);
}

void HiddenView2::RandomPosition() { hideChit(kPlaces, static_cast<int>(std::size(kPlaces))); }

void HiddenView2::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The point is stored before the search, which takes none as an argument.
    storeTouchPoint(touches);
    searchAt(kSearchOrder, std::size(kSearchOrder));
}

void HiddenView2::FindChitAction() {
    // Unlike the first room, the hint button stays usable (it only slides away).
    isChitFound = true;
    // Must name the same picture as MapPopup(), or the preloading would be of no use there.
    preloadCompletion(effectImage(roomNo));
    revealChit(1.0f, [this] { MapPopup(); });
}

void HiddenView2::MapPopup() {
    // No handler is passed, so a tap on the completion picture calls nothing in this class.
    showCompletion(chitImage(roomNo), effectImage(roomNo), false, nullptr);
    scheduleOnce([this](float) { CompleteView(); }, 3.0f, "CompleteView");
}

void HiddenView2::CompleteView() {
    // The room ends even when the stored level fits neither room: the failure is logged and the
    // stage is completed all the same.
    if (!StoryProgress::laterRoomCompleted())
        eng::log("HiddenView2: \"MobileLevelNo\" is neither 2 nor 3; the map opens with \"LevelNo\" unchanged");
    StoryProgress::completeStage(StoryProgress::laterRoomStage());
}

