/*
 * Runs the side-scrolling car ride. init() builds the road, car, arrows, items and popups, and the
 * end of the welcome popup leads to viewStart(), which starts the drivers: step methods repeated
 * by an action on a carrier node, so that stopping the carrier's actions stops the step.
 * moveBackground() scrolls the road and tests the boxes, and hands over to collectBulb(),
 * flatTyre() or reachRoadEnd(). Pressing an arrow replaces the drift driver on imgBulbBadge with
 * one on the arrow, and letting go puts it back. A flat tyre returns to the start through
 * viewReStart(), while the road's end goes on to levelComplete() and the next stage. isPopupOpen
 * and popupType decide whether a touch goes to a popup's button or to the arrows.
 */
#include "CarRideView.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "CarRideCollision.h"
#include "CarRidePlacement.h"
#include "CarRidePopup.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    CarRideView::kClassName,
    &CarRideView::scene,
    ScreenValues{CarRideView::kClassName, "tiaradash_CarRideView", 2.0f, false, true, true},
    {overlaySlot("settingObjCar", &settingObjCar), overlaySlot("particalObjCar", &particalObjCar)},
});
}  // namespace

namespace {
using ScreenKit::kParked;
const eng::Vec2 kCentre(512, 384);
const char* const kButtonSound = "Other button.mp3";
const std::vector<const char*> kAppreciationLines = {
    "SUPERB .mp3", "YOU GOING GREAT .mp3", "THAT'S TERRIFIC .mp3", "AMAZING .mp3", "YOU DRIVE SO WELL .mp3",
};

eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

// A sprite that is added to its parent later.
eng::Sprite* sprite(const std::string& file, eng::Vec2 at, const std::string& name) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(at);
    s->setName(name);
    return s;
}

// indexed("imgBulb", 3) gives "imgBulb_3".
std::string indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }

// Repeats rotate-to `a` then rotate-to `b`, `seconds` each, forever.
eng::Action* swingForever(float a, float b, float seconds) {
    // Both angles are absolute, so the first turn brings the node to `a` from whatever angle it
    // has.
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(seconds, a), eng::RotateTo::create(seconds, b)));
}

// Grows to scale 1 in 1 s while turning to 1440 degrees.
eng::FiniteTimeAction* popupGrow() {
    // 1440 degrees are four full turns, so the popup stands upright once it is grown.
    return eng::Spawn::create(eng::ScaleTo::create(1, 1), eng::RotateTo::create(1, 1440));
}

// The popup stays a child of the scene at scale 0, which lets the flat tyre popup open again after
// another run.
eng::FiniteTimeAction* popupShrink() {
    return eng::Spawn::create(eng::ScaleTo::create(1, 0), eng::RotateTo::create(1, -1440));
}
}  // namespace

// --- building ----------------------------------------------------------------------------

bool CarRideView::init() {
    // The stage advances before the start-up steps (analytics name, back key, host call).
    StoryProgress::screenCreated(kClassName);
    if (!GameScreen::init()) return false;
    pressedArrow = -1;
    bulbCount = 0;
    // The order matters: the road layer has to exist before its items are added to it, the signs
    // before setLevel() switches them, and the setting panel and popups before openPopUp() uses
    // them.
    createOverlays();
    createRoad();
    createCar();
    createControls();
    createRoadItems();
    createPopups();
    setKeyboardEnabled(true);  // the arrow keys press the on-screen arrows
    carSpeed = 10;
    setLevel(StoryProgress::carLevelNo());
    audioStep = 1;
    schedule([this](float) { setAudio(); }, 2.0f, 2, 0.5f, "setAudio");
    openPopUp(kWelcomePopup, 0.5f);
    return true;
}

void CarRideView::createOverlays() {
    fillSlot(particalObjCar, ParticleSetup::create());
    particalObjCar->setName("particalObjCar");
    addChild(particalObjCar, 100);
    fillSlot(settingObjCar, SettingPanel::create());
    settingObjCar->setName("settingObjCar");
    addChild(settingObjCar, 100);
    settingObjCar->setSettingPanel(false, true, 1);
    settingObjCar->HideSettingPanel();
    // Saved pictures of a car ride leave the steering arrows out.
    settingObjCar->setPictureExclusions({3, 8, 12}, [this]() {
        // The arrows are read when the panel asks for them, not now: createControls() has not
        // filled imgArrow yet.
        return std::vector<eng::Node*>(imgArrow.begin(), imgArrow.end());
    });
}

void CarRideView::createRoad() {
    lyrBackground = eng::Layer::create();
    lyrBackground->setName("lyrBackground");
    lyrBackground->setPosition(0, 0);
    addChild(lyrBackground, 1);
    for (int i = 0; i < kRoadTiles; ++i) {
        // Five pictures take turns: tile 4 shows number 5 and tile 5 starts again with number 1.
        std::string file = "CarPhase_iPadBG_" + std::to_string(i % 5 + 1) + ".png";
        // Centres lie 2048 apart: tile 0 at 1024, tile 1 at 3072, tile 11 at 23552.
        imgRoadTile[i] = sprite(file, eng::Vec2(1024.0f * (1 + 2 * i), 384), indexed("imgRoadTile", i));
        lyrBackground->addChild(imgRoadTile[i], 0);
        if (i == 11) createSign(imgRoadTile[i]);
    }
}

// The destination sign stands on road tile 11, so it comes into view near the end of the drive.
void CarRideView::createSign(eng::Sprite* tile) {
    // Sign and labels are children of the tile, so their positions are in the tile's own
    // coordinates and they scroll with it.
    imgSign = sprite("CarPhase_que.png", eng::Vec2(1673, 590), "imgSign");
    tile->addChild(imgSign, 1);
    // Scaling x to -1 and back while y stays 1 makes the sign look as if it turned about its
    // upright axis.
    imgSign->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1, -1, 1), eng::ScaleTo::create(1, 1, 1))));

    const eng::Color3B signColour{130, 5, 5};
    // Both labels stand on the same spot, so no more than one may be visible; setLevel() picks it.
    lblSalonSign = ScreenKit::localisedLabel("pinkCrownSalon", 70, signColour, eng::Vec2(1673, 670), 356);
    lblBoutiqueSign = ScreenKit::localisedLabel("Once Upon a Fashion", 60, signColour, eng::Vec2(1673, 670), 356);
    lblSalonSign->setName("lblSalonSign");
    lblBoutiqueSign->setName("lblBoutiqueSign");
    for (eng::Label* label : {lblSalonSign, lblBoutiqueSign}) tile->addChild(label, 1);
    lblSalonSign->setVisible(false);
}

// The steps move lyrCar as a whole, while the parts keep their places inside it.
void CarRideView::createCar() {
    lyrCar = eng::Layer::create();
    lyrCar->setName("lyrCar");
    lyrCar->setPosition(0, 0);
    addChild(lyrCar, 2);
    // Same z in this order: the car body is drawn over the girl and her hand.
    imgSeat = sprite("CarPhase_carSeat.png", eng::Vec2(404, 221), "imgSeat");
    imgGirl = sprite("CarPhase_carGirl.png", eng::Vec2(398, 215), "imgGirl");
    imgHand = sprite("CarPhase_carUppr-Hand.png", eng::Vec2(281, 234), "imgHand");
    // The hand's swing in viewStart() turns about this point, a fifth of the way along the
    // picture.
    imgHand->setAnchorPoint(eng::Vec2(0.2f, 0.6f));
    imgCar = sprite("CarPhase_car.png", eng::Vec2(245, 216), "imgCar");
    // The anchor near the car's left end is both the pivot for rocking and the point the collision
    // boxes are built from, so changing it moves the boxes as well.
    imgCar->setAnchorPoint(eng::Vec2(0.1f, 0.5f));
    for (eng::Sprite* part : {imgSeat, imgGirl, imgHand, imgCar}) lyrCar->addChild(part, 1);
    imgShadow = sprite("CarPhase_car-shedow.png", eng::Vec2(191, 38), "imgShadow");
    // As a child of the car the shadow rocks with it; z -1 draws it behind the body.
    imgCar->addChild(imgShadow, -1);
    const eng::Vec2 tyreAt[2] = {{296, 192}, {506, 192}};
    for (int i = 0; i < 2; ++i) {
        imgTyre[i] = sprite("CarPhase_tyre.png", tyreAt[i], indexed("imgTyre", i));
        // The tyres belong to lyrCar rather than imgCar, so the body's rocking does not add to
        // their spin.
        lyrCar->addChild(imgTyre[i], 2);
    }
}

void CarRideView::createControls() {
    // Back and forward bottom left, up and down bottom right.
    const eng::Vec2 arrowAt[kArrows] = {{67, 39}, {159, 39}, {875, 39}, {969, 39}};
    for (int i = 0; i < kArrows; ++i) {
        std::string file = "CarView_arrow_" + std::to_string(i + 1) + ".png";
        // The index is what pressArrow() switches on, so positions and files have to follow the
        // order of the kArrow constants.
        imgArrow[i] = sprite(file, arrowAt[i], indexed("imgArrow", i));
        addChild(imgArrow[i], 3);
    }
    // Besides showing the count, the badge is where collected bulbs fly to and the carrier of the
    // drift driver.
    imgBulbBadge = sprite("CarPhase_hint-button.png", eng::Vec2(860, 712), "imgBulbBadge");
    addChild(imgBulbBadge, 3);
    lblBulbCount = eng::Label::create("0", "Arial", 50);
    lblBulbCount->setName("lblBulbCount");
    lblBulbCount->setColor(eng::Color3B{0, 0, 0});
    lblBulbCount->setPosition(860, 720);
    addChild(lblBulbCount, 5);
}

// Bulb i then nail i, each from two fresh random values (x first, then height).
void CarRideView::createRoadItems() {
    // One object serves the whole loop because it carries the running values from item to item.
    CarRidePlacement placement;
    for (int i = 0; i < kRoadItems; ++i) {
        // The values are drawn in separate statements because C++ leaves the order in which call
        // arguments are evaluated open, and u has to come before r.
        uint32_t u = eng::arc4random();
        uint32_t r = eng::arc4random();
        // The home is remembered because collecting a bulb moves it away; viewReStart() puts it
        // back. Nails stay put during a run and need no such record.
        bulbHome[i] = placement.nextBulb(i, u, r);
        imgBulb[i] = sprite("CarPhase_bulb.png", bulbHome[i], indexed("imgBulb", i));
        lyrBackground->addChild(imgBulb[i], 4);
        u = eng::arc4random();
        r = eng::arc4random();
        imgNail[i] = sprite("CarRide_nails.png", placement.nextNail(i, u, r), indexed("imgNail", i));
        lyrBackground->addChild(imgNail[i], 4);
        // Nail 2 never takes part in the ride.
        if (i == 2) imgNail[i]->setPosition(kParked);
    }
    // One sprite serves every pickup. It is a child of the scene, not of the road, so its flight
    // to the badge is not dragged along by the scrolling.
    imgFlyingBulb = sprite("CarPhase_bulb.png", kParked, "imgFlyingBulb");
    addChild(imgFlyingBulb, 5);
}

void CarRideView::createPopups() {
    lyrWelcomePopup = CarRidePopup::createWelcome();
    lyrCompletePopup = CarRidePopup::createComplete();
    lyrFlatTyrePopup = CarRidePopup::createFlatTyre();
    for (eng::Layer* popup : {lyrWelcomePopup, lyrCompletePopup, lyrFlatTyrePopup}) addChild(popup, 100);
    // The buttons are kept as pointers for the hit tests, so the names must match those in the
    // popup tables.
    btnWelcomeClose = lyrWelcomePopup->getChildByName(CarRidePopup::kWelcomeClose);
    btnCompletePlay = lyrCompletePopup->getChildByName(CarRidePopup::kCompletePlay);
    btnFlatTyreReplay = lyrFlatTyrePopup->getChildByName(CarRidePopup::kFlatTyreReplay);
}

// Shows exactly one of picture sign, salon label and boutique label for levels 1 to 3.
void CarRideView::setLevel(int level) {
    switch (level) {
        case 1:
            imgSign->setVisible(false);
            lblSalonSign->setVisible(true);
            lblBoutiqueSign->setVisible(false);
            break;
        case 2:
            imgSign->setVisible(false);
            lblSalonSign->setVisible(false);
            lblBoutiqueSign->setVisible(true);
            break;
        case 3:
            imgSign->setVisible(true);
            lblSalonSign->setVisible(false);
            lblBoutiqueSign->setVisible(false);
            break;
        default:
            eng::log("CarRideView: \"CarLevelNo\" is %d, not 1-3; the destination signs stay as built "
                     "and the ride ends at the riverside",
                     level);
            break;
    }
    // Road x at which the drive ends, the same for every level. Tile 11, with its centre at 23552,
    // then stands at 23552 - 22550 = 1002, near the right edge of the 1024 wide frame.
    roadEnd = -22550;
}

// --- popups and spoken instructions --------------------------------------------------------

void CarRideView::openPopUp(int type, float delay) {
    popupType = type;
    settingObjCar->HideSettingPanel();
    // Sends touches to the popup buttons and blocks the arrow keys until viewStart() clears it.
    isPopupOpen = true;
    if (type == kWelcomePopup) {
        // The welcome popup closes by itself: 1 s to grow, 7 s to read and 1 s to shrink. That
        // adds up to the delay + 9 at which viewStart() runs, so with a delay of 0.5 the ride
        // starts at 9.5 s.
        lyrWelcomePopup->runAction(eng::Sequence::create(eng::DelayTime::create(delay), popupGrow(),
                                                         eng::DelayTime::create(7), popupShrink()));
        // Touch comes on only when the popup has finished growing.
        scheduleOnce([this](float) { touchOnOff(); }, delay + 1, "touchOnOff");
        scheduleOnce([this](float) { viewStart(); }, delay + 9, "viewStart");
    } else if (type == kFlatTyrePopup || type == kCompletePopup) {
        eng::Layer* popup = type == kFlatTyrePopup ? lyrFlatTyrePopup : lyrCompletePopup;
        // These two popups stay open until their button is pressed.
        popup->runAction(eng::Sequence::create(eng::DelayTime::create(delay), popupGrow()));
        scheduleOnce([this](float) { touchOnOff(); }, delay + 1.2f, "touchOnOff");
    }
}

void CarRideView::setAudio() {
    // The line before is cut off so that two never overlap.
    audio().stopEffect(voiceId);
    switch (audioStep) {
        case 1:
            voiceId = audio().playEffect("TIME TO DO THE CAR RACING.mp3");
            audioStep = 2;
            break;
        case 2:
            voiceId = audio().playEffect("USE THE ARROW KEYS TO PLAY .mp3");
            audioStep = 3;
            break;
        case 3:
            // audioStep stays at 3 here; reachRoadEnd() sets it to 4 for the arrival line.
            voiceId = audio().playEffect("COLLECT THE LIGHT BULBS BUT WATCH OUT FOR THE NAILS.mp3");
            break;
        case 4:
            voiceId = audio().playEffect("YOU REACH TO YOUR DESTINATION .mp3");
            break;
        default:
            break;
    }
}

void CarRideView::touchOnOff() { setTouchEnabled(true); }

void CarRideView::setTouchKeyPad() { setKeypadEnabled(true); }

void CarRideView::pulse(eng::Node* button) {
    button->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1.1f),
                                            eng::ScaleTo::create(0.1f, 1.0f)));
}

// The short wait lets the button's pulse be seen before the popup shrinks.
void CarRideView::closePopup(eng::Node* popup) {
    popup->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), popupShrink()));
}

// The buttons in order; the first that is hit and belongs to the open popup acts.
bool CarRideView::pressPopupButton() {
    // The popup type is checked as well as the hit, because the buttons of closed popups are still
    // in the scene.
    if (touchHits(btnWelcomeClose) && popupType == kWelcomePopup) {
        closeWelcomePopup(true);
    } else if (touchHits(btnFlatTyreReplay) && popupType == kFlatTyrePopup) {
        pressReplay();
    } else if (touchHits(btnCompletePlay) && popupType == kCompletePopup) {
        pressPlay();
    } else {
        return false;
    }
    return true;
}

// The instructions are cut short: the lines still to come are never spoken and the run starts
// 1 s later.
void CarRideView::closeWelcomePopup(bool withSound) {
    if (withSound) audio().playEffect(kButtonSound);
    // Blocks a second press; viewReStart() turns touch on again after 1 s.
    setTouchEnabled(false);
    pulse(btnWelcomeClose);
    closePopup(lyrWelcomePopup);
    lyrCar->stopAllActions();
    audio().stopEffect(voiceId);
    unschedule("setAudio");
    // viewReStart() plans its own start, so the one left from openPopUp() is dropped first. Two
    // starts would put two drivers on the road and double its speed.
    unschedule("viewStart");
    viewReStart();
}

void CarRideView::pressReplay() {
    audio().playEffect(kButtonSound);
    setTouchEnabled(false);
    pulse(btnFlatTyreReplay);
    closePopup(lyrFlatTyrePopup);
    // The popup is gone after 0.2 + 1 = 1.2 s, so road and car jump back to the start after it has
    // closed. The run itself begins 1 s later, 2.6 s after the press.
    scheduleOnce([this](float) { viewReStart(); }, 1.6f, "viewReStart");
    lyrCar->stopAllActions();
}

void CarRideView::pressPlay() {
    settingObjCar->ShowSettingPanel();
    audio().playEffect(kButtonSound);
    setTouchEnabled(false);
    pulse(btnCompletePlay);
    closePopup(lyrCompletePopup);
    lyrCar->stopAllActions();
    openNextScene();
}

// "CarLevelNo" 1 leads to the spa, 2 to the dress-up, anything else to the riverside.
void CarRideView::openNextScene() { StoryProgress::completeStage(StoryProgress::carRideStage()); }

// --- input ---------------------------------------------------------------------------------

void CarRideView::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    storeTouchPoint(touches);
    // An open popup takes every touch, even one that hits none of its buttons.
    if (isPopupOpen) {
        pressPopupButton();
        return;
    }
    for (int i = 0; i < kArrows; ++i) {
        if (touchHits(imgArrow[i])) {
            pressArrow(i);
            return;
        }
    }
}

// Only the point is kept: sliding off an arrow does not release it, lifting the finger does.
void CarRideView::onTouchesMoved(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }

void CarRideView::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    storeTouchPoint(touches);
    releaseArrow();
}

// The keyboard's arrow keys press the on-screen arrows while they are held, whenever a touch on
// the arrows would (touch on, no popup open). The latest key held wins; letting it go falls back
// to a key still held.
int CarRideView::arrowOfKey(eng::KeyCode key) {
    switch (key) {
        case eng::KeyCode::Left: return kArrowBack;
        case eng::KeyCode::Right: return kArrowForward;
        case eng::KeyCode::Up: return kArrowUp;
        case eng::KeyCode::Down: return kArrowDown;
        default: break;
    }
    return -1;
}

void CarRideView::onKeyPressed(eng::KeyCode key) {
    int arrow = arrowOfKey(key);
    if (arrow < 0 || !isTouchEnabled() || isPopupOpen) return;
    // Erasing before adding keeps each arrow in the list once, with the latest at the back.
    // Holding Right and then Up gives forward, up; letting Up go presses forward again.
    heldKeys.erase(std::remove(heldKeys.begin(), heldKeys.end(), arrow), heldKeys.end());
    heldKeys.push_back(arrow);
    pressArrow(arrow);
}

void CarRideView::onKeyReleased(eng::KeyCode key) {
    int arrow = arrowOfKey(key);
    // The key leaves the list even when its arrow is not the active one, so it cannot be fallen
    // back to later. Other keys map to -1, which is never stored, and remove nothing.
    heldKeys.erase(std::remove(heldKeys.begin(), heldKeys.end(), arrow), heldKeys.end());
    if (arrow < 0 || pressedArrow != arrow) return;
    releaseArrow();
    if (!heldKeys.empty() && isTouchEnabled() && !isPopupOpen) pressArrow(heldKeys.back());
}

void CarRideView::keyBackClicked() {
    // During the instructions the back key skips them, as the close button does but without its
    // sound; at other times the base screen handles it.
    if (isPopupOpen && popupType == kWelcomePopup) {
        closeWelcomePopup(false);
        return;
    }
    GameScreen::keyBackClicked();
}

void CarRideView::pressArrow(int index) {
    // A second finger (or key) on another arrow takes over: the arrow held is let go first, so
    // its driver does not go on moving the car.
    if (pressedArrow != -1) releaseArrow();
    // This follows the release above, which shows the panel again.
    settingObjCar->HideSettingPanel();
    appreaciation();
    // Stops the drift, so that it does not work against the arrow's own driver. releaseArrow()
    // starts it again.
    imgBulbBadge->stopAllActions();
    eng::Sprite* arrow = imgArrow[index];
    arrow->stopAllActions();
    arrow->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 0.85f)));
    pressedArrow = index;
    switch (index) {
        case kArrowBack:
            isReversing = true;
            // moveBackground() subtracts carSpeed, so a negative speed runs the road backwards:
            // from x -100 to -95.
            carSpeed = -5;
            startDriver(arrow, &CarRideView::carMoveBack);
            spinTyres(-1020, 2);
            imgCar->stopAllActions();
            // The tilt is a brief kick: rockCar() turns to absolute angles, so its first swing
            // brings the car back to within half a degree of level.
            imgCar->setRotation(imgCar->getRotation() - 2);
            rockCar(0.2f);
            break;
        case kArrowForward:
            // Twice the cruising speed of 10, while the driver also moves the car itself to the
            // right.
            carSpeed = 20;
            startDriver(arrow, &CarRideView::carMoveFront);
            spinTyres(1090, 1);
            imgCar->stopAllActions();
            imgCar->setRotation(imgCar->getRotation() - 1);
            rockCar(0.2f);
            break;
        // Up and down leave the road speed and the tyres alone. With the drift stopped, the car
        // keeps its x while it climbs or sinks.
        case kArrowUp: startDriver(arrow, &CarRideView::carMoveTop); break;
        case kArrowDown: startDriver(arrow, &CarRideView::carMoveBottom); break;
    }
}

// Any touch that ends lets go of the arrow held, if any.
void CarRideView::releaseArrow() {
    isReversing = false;
    // Touches that end without an arrow held stop here. Going on would add another drift driver to
    // the badge each time, and the car would slide back faster and faster.
    if (pressedArrow == -1) return;
    settingObjCar->ShowSettingPanel();
    carSpeed = 10;
    eng::Sprite* arrow = imgArrow[pressedArrow];
    arrow->stopAllActions();
    arrow->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1)));
    startDriver(imgBulbBadge, &CarRideView::defaultCarMove);
    // Up and down never changed the spin, so only back and forward need it restored.
    if (pressedArrow == kArrowBack || pressedArrow == kArrowForward) spinTyres(740, 1);
    if (pressedArrow == kArrowBack) {
        imgCar->stopAllActions();
        imgCar->setRotation(0);
        rockCar(0.4f);
    } else if (pressedArrow == kArrowForward) {
        imgCar->stopAllActions();
        imgCar->setRotation(imgCar->getRotation() + 2);
        rockCar(0.4f);
    }
    // Cleared last, because the tests above still need to know which arrow it was.
    pressedArrow = -1;
}

// --- the run -------------------------------------------------------------------------------

void CarRideView::viewStart() {
    imgHand->runAction(swingForever(-2, 2, 0.6f));
    // The sound loops, so its id is kept for flatTyre() and levelComplete() to stop it.
    engineSoundId = audio().playEffect("Car sound.mp3", true);
    settingObjCar->ShowSettingPanel();
    bulbCount = 0;
    lblBulbCount->setString("0");
    isPopupOpen = false;
    startDriver(imgBulbBadge, &CarRideView::defaultCarMove);
    // Tile 0 is only the carrier; the step moves lyrBackground. With a carrier of its own, the
    // road can be stopped apart from the drift and the arrows.
    startDriver(imgRoadTile[0], &CarRideView::moveBackground);
    rockCar(0.4f);
    spinTyres(740, 1);
}

void CarRideView::viewReStart() {
    // An arrow held when the tyre went flat was never let go (touch was off): the new run starts
    // with no arrow held, or a held back arrow would keep the road at its start.
    isReversing = false;
    isAppreciating = false;
    carSpeed = 10;
    lyrBackground->setPosition(0, 0);
    lyrCar->setPosition(0, 0);
    scheduleOnce([this](float) { viewStart(); }, 1, "viewStart");
    scheduleOnce([this](float) { touchOnOff(); }, 1, "touchOnOff");
    // Undoes collectBulb() for every bulb, whether it was collected or not.
    for (int i = 0; i < kRoadItems; ++i) {
        imgBulb[i]->setScale(1);
        imgBulb[i]->setPosition(bulbHome[i]);
    }
}

void CarRideView::moveBackground() {
    eng::Vec2 road = lyrBackground->getPosition();
    // The road cannot be reversed past its start.
    if (isReversing && road.x > -20) return;
    // The test is strict: cruising from 0 in steps of 10, the road reaches -22550, takes one more
    // step to -22560, and ends on the call after that.
    if (road.x < roadEnd) {
        reachRoadEnd();
        return;
    }
    // The road moves before the tests, so the boxes use this step's positions.
    lyrBackground->setPosition(road.x - carSpeed, 0);
    eng::Vec2 car = carWorldPosition();
    // The first item met decides the frame: bulb i before nail i, lower indices first.
    for (int i = 0; i < kRoadItems; ++i) {
        eng::Vec2 bulb = lyrBackground->convertToWorldSpace(imgBulb[i]->getPosition());
        eng::Vec2 nail = lyrBackground->convertToWorldSpace(imgNail[i]->getPosition());
        // With lyrCar at (0, 0) the car's point is (245, 216). Its box for bulbs then spans x 195
        // to 595 and y 146 to 286, so a bulb at a fitting height is met once its x comes down to
        // 615.
        if (CarRideCollision::carMeetsBulb(car, bulb)) {
            collectBulb(i, car);
            return;
        }
        if (CarRideCollision::carMeetsNail(car, nail)) {
            flatTyre();
            return;
        }
    }
}

// Steps move the layer and not the sprite, so the position has to go through lyrCar to include
// them.
eng::Vec2 CarRideView::carWorldPosition() const { return lyrCar->convertToWorldSpace(imgCar->getPosition()); }

void CarRideView::collectBulb(int index, eng::Vec2 car) {
    audio().playEffect("Power Collect.mp3");
    appreaciation();
    // Read before the bulb is parked below, and converted from road to scene coordinates because
    // the flying bulb is a child of the scene.
    eng::Vec2 from = convertToNodeSpace(lyrBackground->convertToWorldSpace(imgBulb[index]->getPosition()));
    imgFlyingBulb->runAction(eng::Sequence::create(eng::Place::create(from),
                                                   eng::MoveTo::create(0.5f, imgBulbBadge->getPosition()),
                                                   eng::Place::create(kParked)));
    imgBulb[index]->setScale(0);
    // Scale 0 alone would not be enough: moveBackground() tests positions, and a bulb left in
    // place would be collected again on the next step.
    imgBulb[index]->setPosition(kParked);
    particalObjCar->ResetParticle(false, eng::Vec2(car.x + 200, car.y), 0, true);
    ++bulbCount;
    lblBulbCount->setString(std::to_string(bulbCount));
}

void CarRideView::flatTyre() {
    audio().playEffect("OH NO IT'S A FLAT TYRE TRY AGAIN .mp3");
    imgHand->stopAllActions();
    // No appreciation line until the restart.
    isAppreciating = true;
    // A pending call would clear the flag just set.
    unschedule("appreaciationStop");
    unschedule("setAudio");
    audio().playEffect("tyre puncture.mp3");
    audio().stopEffect(engineSoundId);
    audio().stopEffect(voiceId);
    // Letting go of the key or finger later then finds no arrow held, and releaseArrow() does not
    // start the drift under the popup.
    pressedArrow = -1;
    for (eng::Sprite* tyre : imgTyre) tyre->stopAllActions();
    imgCar->stopAllActions();
    // Stops moveBackground(), so the same nail cannot be hit again on the next step.
    imgRoadTile[0]->stopAllActions();
    setTouchEnabled(false);
    resetArrows();
    // Leftover actions have to be stopped before the sinking below starts, or they would be mixed
    // with it or it would be stopped too.
    lyrCar->stopAllActions();
    lyrBackground->stopAllActions();
    imgBulbBadge->stopAllActions();
    // The car sinks onto the flat tyre with a jolt.
    lyrCar->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                            eng::MoveTo::create(0.5f, eng::Vec2(lyrCar->getPositionX(), 140))));
    imgCar->runAction(eng::Sequence::create(eng::EaseBackOut::create(eng::RotateTo::create(0.2f, 3)),
                                            eng::EaseBackOut::create(eng::RotateTo::create(0.2f, 0))));
    // The sinking takes 0.5 + 0.5 s, so the popup starts to grow just as it ends.
    openPopUp(kFlatTyrePopup, 1);
}

// The car glides 3 s to the destination sign; no box is tested any more.
void CarRideView::reachRoadEnd() {
    setTouchEnabled(false);
    resetArrows();
    stopTyres();
    // This also ends the driver that called this method, so the end is reached once. It comes
    // before the two glides because it clears the actions of the layers they run on.
    stopRunActions();
    lyrBackground->runAction(eng::MoveTo::create(3, eng::Vec2(lyrBackground->getPositionX() - 1100, 0)));
    lyrCar->runAction(eng::MoveTo::create(3, eng::Vec2(130, 150)));
    spinTyres(740, 1);
    // The same 3 s as the glides, so the level completes as the car comes to rest.
    scheduleOnce([this](float) { levelComplete(); }, 3, "levelComplete");
    audioStep = 4;
    // The arrival line is spoken during the last second of the glide.
    scheduleOnce([this](float) { setAudio(); }, 2, "setAudio");
}

void CarRideView::levelComplete() {
    audio().stopEffect(engineSoundId);
    for (eng::Sprite* tyre : imgTyre) tyre->stopAllActions();
    stopRunActions();
    particalObjCar->ResetParticle(true, kCentre, 1, true);
    // Leaves 3 s for the particles before the popup grows.
    openPopUp(kCompletePopup, 3);
    imgHand->stopAllActions();
}

// The car's rocking, the road and drift drivers and the two moving layers.
void CarRideView::stopRunActions() {
    // The type is written out because the list mixes sprite and layer pointers, from which C++
    // could not deduce one element type.
    const std::initializer_list<eng::Node*> nodes = {imgCar, imgRoadTile[0], imgBulbBadge, lyrBackground, lyrCar};
    for (eng::Node* node : nodes) node->stopAllActions();
}

// Each arrow stops its driver and press look and is back at its resting scale 1.
void CarRideView::resetArrows() {
    for (eng::Sprite* arrow : imgArrow) {
        arrow->stopAllActions();
        arrow->setScale(1);
    }
}

// --- car steps -----------------------------------------------------------------------------
// The limit test comes before the step, so a limit can be passed by at most one step.

void CarRideView::defaultCarMove() {
    eng::Vec2 p = lyrCar->getPosition();
    // From x 0 the drift takes 37 steps to -185 and then holds there.
    if (p.x < -180) return;
    lyrCar->setPosition(p.x - 5, p.y);
}

void CarRideView::carMoveBack() {
    eng::Vec2 p = lyrCar->getPosition();
    // From x 0 the car reaches -180 after 12 steps, which still passes the test, and stops at -195
    // after the 13th.
    if (p.x < -180) return;
    lyrCar->setPosition(p.x - 15, p.y);
}

void CarRideView::carMoveFront() {
    eng::Vec2 p = lyrCar->getPosition();
    // From x 0 the last step goes from 380 to 390.
    if (p.x > 380) return;
    lyrCar->setPosition(p.x + 10, p.y);
}

void CarRideView::carMoveTop() {
    eng::Vec2 p = lyrCar->getPosition();
    // The layer starts at y 0 and can rise to 150, which puts the car's point at 216 + 150 = 366.
    if (p.y > 140) return;
    lyrCar->setPosition(p.x, p.y + 10);
}

void CarRideView::carMoveBottom() {
    eng::Vec2 p = lyrCar->getPosition();
    // The lowest layer position is -60, with the car's point at 156. Items lie between 130 and 320
    // high, so this range is what lets the car steer over or under them.
    if (p.y < -50) return;
    lyrCar->setPosition(p.x, p.y - 10);
}

// --- appreciation --------------------------------------------------------------------------

void CarRideView::appreaciation() { ScreenKit::playAppreciation(this, isAppreciating, 6, voiceId, kAppreciationLines); }

void CarRideView::appreaciationStop() { isAppreciating = false; }

// --- helpers -------------------------------------------------------------------------------

void CarRideView::startDriver(eng::Node* carrier, void (CarRideView::*step)()) {
    // Nothing is stopped here: a second driver on the same carrier would run beside the first, so
    // the carrier has to be free of drivers beforehand.
    carrier->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::CallFunc::create([this, step]() {
        (this->*step)();
    }))));
}

void CarRideView::spinTyres(float angle, float seconds) {
    // The angle is absolute, so each spin starts from 0 to cover the full angle in its first pass.
    stopTyres();
    for (eng::Sprite* tyre : imgTyre) tyre->runAction(eng::RepeatForever::create(eng::RotateTo::create(seconds, angle)));
}

// Also sets the tyres upright. flatTyre() and levelComplete() stop them directly instead, which
// leaves them at the angle they had reached.
void CarRideView::stopTyres() {
    for (eng::Sprite* tyre : imgTyre) {
        tyre->stopAllActions();
        tyre->setRotation(0);
    }
}

// Half a degree each way. An earlier rocking is not stopped, so callers that change the pace stop
// imgCar's actions first.
void CarRideView::rockCar(float seconds) { imgCar->runAction(swingForever(-0.5f, 0.5f, seconds)); }
