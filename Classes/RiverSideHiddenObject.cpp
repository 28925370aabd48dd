/*
 * Runs the candle search and the proposal that follows it. init builds the scene, then update
 * waits for isRiverViewReady and starts the timers for the spoken clue and the hint. A touch on
 * the candle starts the search; each move carries the darkness along and tests the light against
 * fixed hiding rectangles, whose objects jump when met. The box ends the search and opens the
 * proposal, and a yes sends the boat in, finishes the level and brings up the replay button.
 * isSearching and isProposalOpen decide what a touch means, and timers are named so that later
 * steps can cancel or restart them.
 */
#include "RiverSideHiddenObject.h"

#include <string>
#include <vector>

#include "HintAnimation.h"
#include "MobileView.h"
#include "ParticleSetup.h"
#include "RiverSideBoat.h"
#include "RiverSideProposalPopup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    RiverSideHiddenObject::kClassName,
    &RiverSideHiddenObject::scene,
    ScreenValues{RiverSideHiddenObject::kClassName, "tiaradash_RiverSideHiddenObject", 2.0f, false, true, false},
    {overlaySlot("settingObjRiver", &settingObjRiver), overlaySlot("particalObjRiver", &particalObjRiver),
     overlaySlot("hintRiver", &hintRiver), overlaySlot("mblRiverObj", &mblRiverObj)},
});
}  // namespace

using namespace eng;

namespace {

using ScreenKit::addSprite;
const Vec2 kCentre(512, 384);
const Vec2 kBoxAt(931, 579);
// From the finger to the darkness picture's centre, and from the release point to the hand.
const Vec2 kLightOffset(-80, 100);
const Vec2 kHintOffset(60, -100);
constexpr float kLightSize = 100;
// The two copies lie 2045 apart, so the wrap position is 1024 + 2045 = 3069 and the restart
// position 1024 - 2045 = -1021. Changing one of these numbers alone opens a gap or an overlap in
// the water.
constexpr float kWaveWrapAt = 3069;
constexpr float kWaveRestartAt = -1021;
constexpr float kWaveStep = 2;
constexpr int kBoxPlace = 5;
const char* const kButtonSound = "Other button.mp3";
const std::vector<const char*> kAppreciationLines = {"VERY GOOD .mp3", "EXCELLENT .mp3", "TOO GOOD .mp3",
                                                    "VERY QUICK .mp3", "SO CLEVER .mp3"};

AudioEngine& audio() { return AudioEngine::instance(); }


// Rotate-to `a` in `first` seconds, then rotate-to `b` in 1 s, for ever.
Action* rockForever(float a, float b, float first) {
    return RepeatForever::create(Sequence::create(RotateTo::create(first, a), RotateTo::create(1, b)));
}

// Up by `dy` in `first` seconds and down again in 1 s, for ever.
Action* bobForever(float dy, float first) {
    return RepeatForever::create(Sequence::create(MoveBy::create(first, Vec2(0, dy)), MoveBy::create(1, Vec2(0, -dy))));
}

// A jump of `dy` and back, 0.3 s each way, turning to `angle` on the way up and back to 0.
FiniteTimeAction* jumpTurning(float dy, float angle) {
    // The two moves are relative and cancel out, and the turn ends at 0, so the node lands where
    // it started. The whole reaction lasts 0.6 s, during which moveLight counts the node as busy.
    return Sequence::create(Spawn::create(MoveBy::create(0.3f, Vec2(0, dy)), RotateTo::create(0.3f, angle)),
                            Spawn::create(MoveBy::create(0.3f, Vec2(0, -dy)), RotateTo::create(0.3f, 0)));
}

FiniteTimeAction* jump(float dy) {
    return Sequence::create(MoveBy::create(0.3f, Vec2(0, dy)), MoveBy::create(0.3f, Vec2(0, -dy)));
}

}  // namespace

// --- building ----------------------------------------------------------------------------

bool RiverSideHiddenObject::init() {
    if (!GameScreen::init()) return false;
    // Whatever came before, the settings panel treats this scene as the riverside.
    StoryProgress::screenCreated(kClassName);
    // A message closed on an earlier visit that no riverside saw is not this one.
    isRiverViewReady = false;
    // The id is kept because findBox stops this loop alone; the water loop needs none, as it plays
    // on until replay stops all effects.
    nightAmbienceId = audio().playEffect("Night ambiance.mp3", true);
    audio().playEffect("Water Ambiance.mp3", true);
    addOverlays();

    // Fixed scene rectangles that do not follow the rocking or jumping sprites. Their order must
    // match hidingPlaceNode, with the box at kBoxPlace: the last one spans x 882-979 and y
    // 544-622, around the box at (931, 579).
    hidingPlaces = {Rect(0, 0, 220, 150),    Rect(245, 0, 220, 150),  Rect(0, 506, 423, 80),
                    Rect(674, 443, 77, 64),  Rect(781, 378, 148, 67), Rect(882, 544, 97, 78)};

    addLandscape();
    addStones();
    lyrProposalPopup = RiverSideProposalPopup::create();
    lyrProposalPopup->setName("lyrProposalPopup");
    addChild(lyrProposalPopup, 100);
    setTouchEnabled(true);
    lyrBoat = RiverSideBoat::create();
    lyrBoat->setName("lyrBoat");
    addChild(lyrBoat, 100);
    addDarkness();
    addBox();
    imgReplay = addSprite(this, "setting_replay.png", Vec2(980, 720), 100, "imgReplay");
    imgReplay->setVisible(false);

    hintPoint = Vec2(587, 285);
    schedule([this](float) { characterEyeBlink(); }, 4, 1000, 3, "characterEyeBlink");
    scheduleUpdate();
    return true;
}

// Runs before the other nodes exist, so the picture exclusions are given as a function that reads
// imgReplay only when called; a list built here would hold the pointer before init has set it.
void RiverSideHiddenObject::addOverlays() {
    particles = fillSlot(particalObjRiver, ParticleSetup::create());
    particles->setName("particalObjRiver");
    addChild(particles, 100);

    panel = fillSlot(settingObjRiver, SettingPanel::create());
    panel->setName("settingObjRiver");
    addChild(panel, 100);
    panel->setSettingPanel(false, false, 1);
    // Saved pictures of the riverside leave the replay button out.
    panel->setPictureExclusions({13}, [this] { return std::vector<Node*>{imgReplay}; });

    hint = fillSlot(hintRiver, HintAnimation::create());
    hint->setName("hintRiver");
    addChild(hint, 100);

    phone = fillSlot(mblRiverObj, MobileView::create());
    phone->setName("mblRiverObj");
    addChild(phone, 1000);
}

// Background, the two wave copies 2045 apart (the second drives the water), tree and log.
void RiverSideHiddenObject::addLandscape() {
    addSprite(this, "RiverSide_background.png", kCentre, 0, "background");
    imgWave[0] = addSprite(this, "RiverSide_water-waves.png", Vec2(1024, 331), 1, "imgWave_0");
    imgWave[1] = addSprite(this, "RiverSide_water-waves.png", Vec2(-1021, 331), 1, "imgWave_1");
    imgWave[1]->runAction(RepeatForever::create(Sequence::create(CallFunc::create([this] { moveWave(); }))));

    imgTree = addSprite(this, "RiverSide_Tree.png", Vec2(865, 154), 2, "imgTree");
    imgWoodenLog = addSprite(this, "RiverSide_wooden.png", Vec2(859, 401), 3, "imgWoodenLog");
    imgWoodenLog->runAction(rockForever(-1, 1, 1));
}

// Stones 1-3 stand on their bottom edge and rock; 4 and 5 bob.
void RiverSideHiddenObject::addStones() {
    struct StoneDef {
        Vec2 at;
        bool rocks;
        float firstSeconds;
    };
    // The first leg's length recurs in every cycle, so the rocking stones take 2.0, 2.1 and 2.2 s
    // per cycle and drift out of step instead of swaying together.
    const StoneDef defs[kStones] = {{{119, -5}, true, 1.0f}, {{378, -5}, true, 1.1f}, {{716, 403}, true, 1.2f},
                                    {{211, 541}, false, 1.0f}, {{862, 530}, false, 1.1f}};
    for (int i = 0; i < kStones; ++i) {
        Sprite* s = addSprite(this, "RiverSide_Stone_" + std::to_string(i + 1) + ".png", defs[i].at, 4,
                              "imgStone_" + std::to_string(i + 1));
        if (defs[i].rocks) {
            s->setAnchorPoint(Vec2(0.5f, 0));
            s->runAction(rockForever(1, -1, defs[i].firstSeconds));
        } else {
            s->runAction(bobForever(2, defs[i].firstSeconds));
        }
        imgStone[i] = s;
    }
}

// The darkness slides in from the left; the candle sits at its centre. The snow falls in front.
void RiverSideHiddenObject::addDarkness() {
    imgDarkness = addSprite(this, "RiverSide_BLACK-BG.png", Vec2(-150, 384), 5, "imgDarkness");
    imgDarkness->setScale(1.3f);
    imgDarkness->runAction(EaseBackOut::create(MoveTo::create(1, kCentre)));
    imgCandle = addSprite(imgDarkness, "RiverSide_CANDLE.png", Vec2(1091, 732), 1, "imgCandle");

    psSnow = ParticleSystem::create("Bg_Snow.plist");
    psSnow->setName("psSnow");
    psSnow->setPosition(kCentre);
    addChild(psSnow, 6);
}

void RiverSideHiddenObject::addBox() {
    imgBox = addSprite(this, "RiverSide_Close_Box.png", kBoxAt, 3, "imgBox");
    // The pause and the hop form one endless action on purpose: moveLight reacts only to a node
    // with exactly one running action. A second idle action here, or none, would make the box
    // impossible to find. The stones and the log depend on the same rule.
    imgBox->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(4), MoveBy::create(0.2f, Vec2(0, 15)), MoveBy::create(0.2f, Vec2(0, -15)))));
    imgOpenBox = addSprite(this, "RiverSide_Open_Box_Partical_1.png", Vec2(932, 576), 3, "imgOpenBox");
    imgOpenBox->setVisible(false);
    imgBoxSparkle = addSprite(this, "RiverSide_Open_Box_Partical_2.png", Vec2(932, 594), 3, "imgBoxSparkle");
    imgBoxSparkle->setVisible(false);
}

// --- timeline ------------------------------------------------------------------------------

void RiverSideHiddenObject::update(float) {
    // The flag is a one-time signal, lowered at once so that the timers below are set up once and
    // not again on every frame.
    if (!isRiverViewReady) return;
    isRiverViewReady = false;
    unschedule("setAudio");
    scheduleOnce([this](float) { setAudio(); }, 0.5f, "setAudio");
    isAppreciating = true;
    scheduleOnce([this](float) { appreaciationStop(); }, 8, "appreaciationStop");
    scheduleOnce([this](float) { touchOnOff(); }, 10, "touchOnOff");
    scheduleOnce([this](float) { zoomInZoomOut(); }, 10, "zoomInZoomOut");
}

void RiverSideHiddenObject::setAudio() {
    audio().stopEffect(voiceId);
    voiceId = audio().playEffect("FIND THE CLUE WITH THE HELP OF THE CANDLE .mp3");
}

// Runs from a named timer, first 10 s after the start and later 0.5 s after each release.
// takeCandle cancels a pending run and stops the pulse, so pulses do not pile up on the candle.
// The first hand appears at (587 + 60, 285 - 100) = (647, 185).
void RiverSideHiddenObject::zoomInZoomOut() {
    imgCandle->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 0.9f), ScaleTo::create(0.3f, 1.0f))));
    hint->BlinkHint(hintPoint + kHintOffset, 0.1f);
}

void RiverSideHiddenObject::appreaciation() {
    ScreenKit::playAppreciation(this, isAppreciating, 3, voiceId, kAppreciationLines);
}

void RiverSideHiddenObject::appreaciationStop() { isAppreciating = false; }

// Wraps before stepping, so both copies advance by the same amount in every call. For example,
// after 1023 steps the first copy is at 3070 and the second at 1025; the next call puts the first
// back to -1021, then moves them to -1019 and 1027. The step is per call and not scaled by elapsed
// time.
void RiverSideHiddenObject::moveWave() {
    for (Sprite* wave : imgWave)
        if (wave->getPositionX() >= kWaveWrapAt) wave->setPositionX(kWaveRestartAt);
    for (Sprite* wave : imgWave) wave->setPositionX(wave->getPositionX() + kWaveStep);
}

void RiverSideHiddenObject::characterEyeBlink() { lyrBoat->characterEyeBlink(); }

void RiverSideHiddenObject::touchOnOff() { setTouchEnabled(true); }

void RiverSideHiddenObject::setTouchKeyPad() { setKeypadEnabled(true); }

// --- the candle search ----------------------------------------------------------------------

Sprite* RiverSideHiddenObject::hidingPlaceNode(int i) const {
    // Places 2 and 3 are crossed on purpose: rectangle 2 lies at the upper left around stone 4
    // (index 3), and rectangle 3 lies above the foot of stone 3 (index 2).
    switch (i) {
        case 0: return imgStone[0];
        case 1: return imgStone[1];
        case 2: return imgStone[3];
        case 3: return imgStone[2];
        case 4: return imgWoodenLog;
        case 5: return imgBox;
        default: return nullptr;
    }
}

// The order of the tests sets the priority: a visible replay button first, then the open proposal,
// which swallows every other touch, and only then the candle. The yes button and the candle are
// children of other nodes, so the point goes through world space into the space of their parent
// before their boxes are tested.
void RiverSideHiddenObject::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 t = storeTouchPoint(touches);
    const Vec2 world = convertToWorldSpace(t);
    if (imgReplay->isVisible() && imgReplay->getBoundingBox().containsPoint(t)) {
        replay();
        return;
    }
    if (isProposalOpen) {
        const Vec2 inPopup = lyrProposalPopup->convertToNodeSpace(world);
        if (lyrProposalPopup->imgYesButton->getBoundingBox().containsPoint(inPopup)) answerYes();
        return;
    }
    const Vec2 inDarkness = imgDarkness->convertToNodeSpace(world);
    // The opacity test refuses a candle that findBox has faded out, so the search cannot start
    // again after the proposal is answered.
    if (imgCandle->getBoundingBox().containsPoint(inDarkness) && imgCandle->getOpacity() > 240) takeCandle(t);
}

void RiverSideHiddenObject::takeCandle(Vec2 t) {
    isSearching = true;
    // The pulse may be stopped halfway, at a scale down to 0.9, so the full size is set again by
    // hand.
    imgCandle->stopAllActions();
    imgCandle->setScale(1);
    // The light follows the finger from now on, even if the darkness is still sliding in.
    imgDarkness->stopAllActions();
    imgDarkness->setPosition(t + kLightOffset);
    audio().playEffect("tap button.mp3");
    unschedule("zoomInZoomOut");
    hint->HideHint();
}

void RiverSideHiddenObject::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 t = storeTouchPoint(touches);
    if (isSearching) moveLight(t);
}

// Every place the light meets reacts, in index order, unless it is still busy with a reaction
// (it then runs more than its idle action). The box ends the search.
void RiverSideHiddenObject::moveLight(Vec2 t) {
    panel->HideSettingPanel();
    const Vec2 centre = t + kLightOffset;
    imgDarkness->setPosition(centre);
    // The centre of the darkness is the lower left corner of this square, not its middle. With the
    // finger at (980, 450) the centre is (900, 550), and the square spans x 900-1000 and y
    // 550-650, which meets the box's rectangle.
    const Rect light(centre.x, centre.y, kLightSize, kLightSize);
    for (int i = 0; i < kHidingPlaces; ++i) {
        // Touching edges count as meeting.
        if (!light.intersectsRect(hidingPlaces[i]) || hidingPlaceNode(i)->getNumberOfRunningActions() != 1) continue;
        if (i == kBoxPlace) {
            findBox();
            return;
        }
        // The loop goes on after a reaction, so one move can stir several places: a finger at
        // (280, 20) gives a light from (200, 120) to (300, 220), which meets places 0 and 1.
        react(i);
    }
}

void RiverSideHiddenObject::react(int place) {
    audio().playEffect("Find tap.mp3");
    Sprite* node = hidingPlaceNode(place);
    switch (place) {
        case 0: node->runAction(jumpTurning(50, -20)); break;
        case 1: node->runAction(jumpTurning(50, 20)); break;
        case 2: node->runAction(jump(30)); break;
        default: node->runAction(jump(50)); break;
    }
}

void RiverSideHiddenObject::onTouchesEnded(const std::vector<Touch*>& touches) {
    const Vec2 t = storeTouchPoint(touches);
    if (!isSearching) return;
    // The darkness stays where it was let go, so the hint has to point there and no longer at the
    // starting place. Without a search running, as after findBox, none of this happens and no new
    // hint is set up.
    hintPoint = t;
    isSearching = false;
    panel->ShowSettingPanel();
    unschedule("zoomInZoomOut");
    scheduleOnce([this](float) { zoomInZoomOut(); }, 0.5f, "zoomInZoomOut");
}

// The box opens with a sparkle, the darkness and the snow go, and the proposal follows.
void RiverSideHiddenObject::findBox() {
    audio().playEffect("box out.mp3");
    audio().stopEffect(nightAmbienceId);
    // Cleared here so that further moves of the same finger and its release are ignored. The
    // settings panel hidden by moveLight is therefore not shown again until levelComplete.
    isSearching = false;

    // The box may be caught in mid-hop, up to 15 too high, so it is put back on its spot before it
    // is swapped for the open picture for 1 s.
    imgBox->stopAllActions();
    imgBox->setPosition(kBoxAt);
    imgBox->setVisible(false);
    imgBox->runAction(Sequence::create(DelayTime::create(1), Show::create()));
    imgOpenBox->setVisible(true);
    imgOpenBox->runAction(Sequence::create(DelayTime::create(1), Hide::create()));
    imgBoxSparkle->setVisible(true);
    imgBoxSparkle->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, 60)), MoveBy::create(0.5f, Vec2(0, -60)),
                                              Hide::create()));

    // The times meet at 1.5 s: the popup waits 0.5 s and grows for 1 s, the candle waits 1 s and
    // fades for 0.5 s, and the darkness vanishes at that moment.
    popUpOpen(0.5f);
    imgDarkness->runAction(Sequence::create(DelayTime::create(1.5f), FadeOut::create(0)));
    imgCandle->runAction(Sequence::create(DelayTime::create(1), FadeOut::create(0.5f)));
    appreaciation();
    particles->ResetParticle(false, Vec2(936, 583), 0.1f, true);
    psSnow->setScale(0);
    ScreenKit::park(psSnow);
}

// --- the proposal and the ending -------------------------------------------------------------

void RiverSideHiddenObject::popUpOpen(float delay) {
    isProposalOpen = true;
    scheduleOnce([this](float) { touchOnOff(); }, delay + 1, "touchOnOff");
    lyrProposalPopup->runAction(Sequence::create(
        DelayTime::create(delay), Spawn::create(ScaleTo::create(1, 1), RotateTo::create(1, 1440))));
}

void RiverSideHiddenObject::answerYes() {
    audio().playEffect(kButtonSound);
    audio().playEffect("WE'LL BE TOGETHER FOREVER.mp3");
    isProposalOpen = false;
    pulse(lyrProposalPopup->imgYesButton);
    // Touch is off for 1.3 s, just longer than the popup needs to vanish (0.2 + 1 s). The boat
    // arrives after 1 + 4 = 5 s, the level ends at 7 s and the replay button shows at 8 s.
    setTouchEnabled(false);
    scheduleOnce([this](float) { touchOnOff(); }, 1.3f, "touchOnOff");
    lyrProposalPopup->runAction(Sequence::create(
        DelayTime::create(0.2f), Spawn::create(ScaleTo::create(1, 0), RotateTo::create(1, -1440))));
    // The boat keeps rocking while it sails in.
    lyrBoat->runAction(
        Sequence::create(DelayTime::create(1), MoveTo::create(4, Vec2(0, lyrBoat->getPositionY()))));
    scheduleOnce([this](float) { levelComplete(); }, 7, "levelComplete");
    imgReplay->runAction(Sequence::create(DelayTime::create(8), Show::create()));
}

void RiverSideHiddenObject::levelComplete() {
    panel->ShowSettingPanel();
    panel->OpenSettingPanel();
    panel->homeItem->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f))));
    particles->ResetParticle(true, Vec2(100, 100), 0, true);
}

// The story starts again at the first room, with every sound silenced.
void RiverSideHiddenObject::replay() {
    setTouchEnabled(false);
    // Must come before the button sound, which would otherwise be cut off with the rest.
    audio().stopAllEffects();
    audio().playEffect(kButtonSound);
    pulse(imgReplay);
    // "MobileLevelNo" 1, then a plain fade to the first room.
    StoryProgress::completeStage(StoryStage::Riverside);
}

void RiverSideHiddenObject::pulse(Node* button) {
    // The scales are absolute and end at 1, so the button returns to normal size whatever scale it
    // had when tapped.
    button->runAction(
        Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

void RiverSideHiddenObject::keyBackClicked() {
    if (phone) phone->stopOverlay();
    GameScreen::keyBackClicked();
}
