/*
 * Runs a face-care scene as a series of tool uses. A touch picks a tool from the sliding panel,
 * each drag step is passed to the helper that owns that tool, and letting go parks everything and
 * tests whether the scene is finished. Progress lives in two places: the shared play state holds
 * flags and sound ids, while a blemish counts as removed once its sprite is scaled to 0. When all
 * is done, a timed chain plays the finale, stores the progress and moves the story on.
 */
#include "Phase1_Spa.h"

#include <algorithm>
#include <string>

#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "SpaToolPanel.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/scene/Transition.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    Phase1_Spa::kClassName,
    &Phase1_Spa::scene,
    ScreenValues{Phase1_Spa::kClassName, "tiaradash_Phase1_Spa", 2.0f, false, true, false},
    {overlaySlot("Setting1", &Setting1), overlaySlot("particle1", &particle1)},
});
}  // namespace

using namespace eng;
using namespace SpaLayout;

namespace {

// Does not own the screen: init sets it and the destructor clears it, so it is null while no spa
// exists.
Phase1_Spa* g_runningSpa = nullptr;

// The order matters: scheduleAppreciation's `forced` counts from 1 into this list, so 2 is "HEY
// THAT'S REFRESHING" and 4 is "FEELING VERY NICE". Moving a line changes what those rewards say.
const char* const kAppreciationLines[] = {
    "FEELING FRESH .mp3", "HEY THAT'S REFRESHING .mp3", "THAT'S NICE .mp3",
    "FEELING VERY NICE .mp3", "LOVING IT .mp3", "TOO GOOD .mp3",
};

AudioEngine& audio() { return AudioEngine::instance(); }

std::string indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }

// Removal is recorded in the sprite's scale, not in its visibility: a scale of 0 on either axis
// means gone. Hiding a blemish would therefore not count as removing it.
bool present(const Node* blemish) { return blemish->getScaleX() > 0 && blemish->getScaleY() > 0; }

bool isShower(int tool) { return tool == kShower1 || tool == kShower4 || tool == kShower10; }
bool isTowel(int tool) { return tool == kTowel2 || tool == kTowel5 || tool == kTowel11 || tool == kTowel13; }

// Forever: scale to `a`, then to `b`, 0.3 s each.
Action* pulse(float a, float b) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, a), ScaleTo::create(0.3f, b)));
}

// A step of no duration, so that an opacity change can take its place inside a Sequence.
FiniteTimeAction* opacityAtOnce(uint8_t o) { return FadeTo::create(0, o); }
}  // namespace

// --- building ----------------------------------------------------------------------------

Phase1_Spa::Phase1_Spa() = default;

Phase1_Spa::~Phase1_Spa() {
    // A new spa may be initialised before the old one is destroyed; the test keeps the old one
    // from wiping the pointer to its successor.
    if (g_runningSpa == this) g_runningSpa = nullptr;
}

Phase1_Spa* Phase1_Spa::running() { return g_runningSpa; }

void Phase1_Spa::registerDump() {
    // The callback looks the pointer up each time it is called, so it can be registered before any
    // spa exists and does not hold on to a dead one. It returns null, with `left` untouched, while
    // none is running.
    SpaPlayState::registerDump([](SpaPlayState::Blemishes& left) -> const SpaPlayState* {
        if (!g_runningSpa) return nullptr;
        left = g_runningSpa->blemishesLeft();
        return &g_runningSpa->playState();
    });
}

bool Phase1_Spa::init() {
    if (!GameScreen::init()) return false;
    g_runningSpa = this;
    StoryProgress::screenCreated(kClassName);
    setKeypadEnabled(false);
    setTouchEnabled(true);
    demoClass::ORBPromotion_HideMoreButton();
    // The opening line starts 0.8 s from here, and start_Vocal then schedules setInitVocal another
    // 2.5 s later, at about 3.3 s.
    scheduleOnce([this](float) { start_Vocal(); }, 0.8f, "start_Vocal");
    // Must come first: setEyeBlink runs actions on contentLayer and the eyelid piece, and the
    // steps after it add their sprites to contentLayer, all of which createScene makes.
    createScene();
    setEyeBlink();
    setAllDirts();
    imgProbe = ScreenKit::addSprite(contentLayer, "CloseNormal.png", kParked, 41, "imgProbe");
    imgProbe->setScale(0.2f);
    imgProbe->setVisible(false);
    setBottomPanel();
    setMovableTools();
    return true;
}

void Phase1_Spa::createScene() {
    contentLayer = Layer::create();
    contentLayer->setName("contentLayer");
    contentLayer->setPosition(0, 0);
    addChild(contentLayer, 10);

    particles = fillSlot(particle1, ParticleSetup::create());
    particle1->setName("particle1");
    contentLayer->addChild(particle1, 100);
    settingPanel = fillSlot(Setting1, SettingPanel::create());
    Setting1->setName("Setting1");
    addChild(Setting1, 1000);
    Setting1->setSettingPanel(false, true, 1);

    imgPanel = ScreenKit::addSprite(contentLayer, "Spa_Panel_panel.png", Vec2(512, 50), 50, "imgPanel");
    imgBackground = ScreenKit::addSprite(contentLayer, "Spa_ipad_background.png", Vec2(512, 384), 0, "imgBackground");
    const Vec2 piecePositions[6] = {{483, 380}, {545, 446}, {545, 449}, {540, 454}, {544, 448}, {500, 375}};
    // Draw order among the other children of contentLayer: the render texture is at 30, the dark
    // circles at 42 and the brow hairs at 43. Piece 6 (40) thus covers the texture but not the
    // hairs, while pieces 3 and 4 (45) cover both. The drops (48) and the panel (50) lie above
    // every piece.
    const int pieceZ[6] = {2, 1, 45, 45, 0, 40};
    for (int i = 0; i < 6; ++i) {
        std::string file = "Spa_character" + std::to_string(i + 1) + ".png";
        imgCharacter[i] = ScreenKit::addSprite(contentLayer, file.c_str(), piecePositions[i], 2, indexed("imgCharacter", i + 1));
        contentLayer->reorderChild(imgCharacter[i], pieceZ[i]);
    }
    createPageButtons();
}

void Phase1_Spa::createPageButtons() {
    auto onClick = [this](Node* item) { onClickNextPrevious(item); };
    prevButton = MenuItemImage::create("Spa_Panel_Next.png", "Spa_Panel_Next.png", onClick);
    prevButton->setTag(kPrevTag);
    prevButton->setName("prevButton");
    // The opacity doubles as the enabled flag: onClickNextPrevious accepts a button only at
    // exactly 255. The scene opens on the first page, so this one starts dimmed.
    prevButton->setOpacity(150);
    nextButton = MenuItemImage::create("Spa_Panel_Next.png", "Spa_Panel_Next.png", onClick);
    nextButton->setTag(kNextTag);
    nextButton->setName("nextButton");
    // The same picture mirrored; whatever scales this button later has to keep x negative or the
    // arrow flips round.
    nextButton->setScaleX(-1);
    const Vec2 at[2] = {{60, 100}, {964, 100}};
    MenuItemImage* items[2] = {prevButton, nextButton};
    for (int i = 0; i < 2; ++i) {
        Menu* menu = Menu::create({items[i]});
        menu->setName(i == 0 ? "prevMenu" : "nextMenu");
        menu->setPosition(at[i]);
        items[i]->setPosition(0, 0);
        addChild(menu, 20000);
    }
}

void Phase1_Spa::setAllDirts() {
    imgFaceDirt = ScreenKit::addSprite(contentLayer, "face-durt.png", Vec2(522, 421), 2, "imgFaceDirt");
    // Both mask pictures start at z -10, behind the background at 0, and masksBack returns them
    // there when a page is left.
    imgFaceMask = ScreenKit::addSprite(contentLayer, "dirty_face_mask.png", Vec2(522, 423), -10, "imgFaceMask");
    imgBlackDots = ScreenKit::addSprite(contentLayer, "black-dot.png", Vec2(522, 421), 2, "imgBlackDots");
    imgDotMask = ScreenKit::addSprite(contentLayer, "dot_cream_face_mask.png", Vec2(522, 423), -10, "imgDotMask");
    for (Sprite* layer : {imgFaceDirt, imgFaceMask, imgBlackDots, imgDotMask}) layer->setScale(0.985f);

    for (int i = 0; i < kDarkCircles; ++i) {
        std::string file = "Spa_Mask_eye_dark" + std::to_string(i + 1) + ".png";
        imgBlackageMaskDirt[i] =
            ScreenKit::addSprite(contentLayer, file.c_str(), kDarkCirclePositions[i], 42, indexed("imgBlackageMaskDirt", i));
    }
    for (int i = 0; i < kHairs; ++i) {
        // The number runs on across both sides: the first left hair uses kHairsRight + 1, not 1.
        std::string file = (i < kHairsRight ? "eyeBrowHairR" : "eyeBrowHairL") + std::to_string(i + 1) + ".png";
        imgEyeBrows[i] = ScreenKit::addSprite(contentLayer, file.c_str(), kEyeBrowPositions[i], 43, indexed("imgEyeBrows", i));
    }
    for (int i = 0; i < kPimples; ++i)
        imgPimples[i] = ScreenKit::addSprite(contentLayer, "Spa_Maskpimpule.png", kPimplePositions[i], 2, indexed("imgPimples", i));

    // The hints pulse from the start but stay invisible until a tool shows them.
    for (int i = 0; i < kPimples; ++i) {
        imgPimpleHints[i] =
            ScreenKit::addSprite(contentLayer, "Indication.png", kPimplePositions[i], 50, indexed("imgPimpleHints", i));
        imgPimpleHints[i]->setScale(0.3f);
        imgPimpleHints[i]->runAction(pulse(0.3f, 0.4f));
    }
    // Two hints serve all the hairs, placed at hairs 0 and 10, so reordering the position table
    // moves them.
    const Vec2 browHintAt[2] = {kEyeBrowPositions[0], kEyeBrowPositions[10]};
    for (int i = 0; i < 2; ++i) {
        imgEyeBrowHints[i] = ScreenKit::addSprite(contentLayer, "Indication.png", browHintAt[i], 50, indexed("imgEyeBrowHints", i));
        imgEyeBrowHints[i]->setScale(0.6f);
        imgEyeBrowHints[i]->runAction(pulse(0.6f, 0.7f));
    }
    for (int i = 0; i < kDarkCircles; ++i) {
        imgDarkCircleHints[i] =
            ScreenKit::addSprite(contentLayer, "Indication.png", kDarkCirclePositions[i], 50, indexed("imgDarkCircleHints", i));
        imgDarkCircleHints[i]->setScale(0.6f);
        imgDarkCircleHints[i]->runAction(pulse(0.5f, 0.6f));
    }
    for (int i = 0; i < kDrops; ++i) {
        imgWaterDrops[i] = ScreenKit::addSprite(contentLayer, "Phase3_Spa_Maskwater-drop.png", kDropPositions[i], 48,
                                     indexed("imgWaterDrops", i));
        imgWaterDrops[i]->setScale(0.8f);
        imgWaterDrops[i]->setVisible(false);
    }
    hideAllHints();
}

void Phase1_Spa::setBottomPanel() {
    panelLayer = SpaToolPanel::create();
    contentLayer->addChild(panelLayer, 50);
}

void Phase1_Spa::setMovableTools() {
    renderTexture = RenderTexture::create(1024, 768);
    renderTexture->setName("renderTexture");
    // Centred in the 1024 x 768 content, so a point in the texture matches the same point of
    // contentLayer. At z 30 it covers the face and the dirt (both at 2) and stays under the dark
    // circles and hairs.
    renderTexture->setPosition(512, 384);
    contentLayer->addChild(renderTexture.get(), 30);

    maskTools.create(contentLayer);
    blemishTools.create(contentLayer);
    slices.create(contentLayer);
    steamer.create();
    state.currentTool = kNoTool;
}

// --- render texture, drops, eyes -----------------------------------------------------------

void Phase1_Spa::setRenderTexture() {
    // One snapshot serves until clearRenderTexture asks for another; drawing again in between
    // would put the untouched face over whatever has been changed in the texture.
    if (!state.needsSnapshot) return;
    state.isMaskApplied = false;
    state.needsSnapshot = false;
    renderTexture->begin();
    imgCharacter[0]->visitStandalone();
    imgFaceDirt->visitStandalone();
    imgBlackDots->visitStandalone();
    // One loop draws three sets, which works as long as kHairs is not smaller than kDarkCircles or
    // kPimples; otherwise the last of those would be left out. Removed blemishes have scale 0 and
    // add nothing to the picture.
    for (int i = 0; i < kHairs; ++i) {
        if (i < kDarkCircles) imgBlackageMaskDirt[i]->visitStandalone();
        if (i < kPimples) imgPimples[i]->visitStandalone();
        imgEyeBrows[i]->visitStandalone();
    }
    renderTexture->end();
}

void Phase1_Spa::clearRenderTexture() {
    renderTexture->clear(0, 0, 0, 0);
    // Goes with the clear: were the flag left false, setRenderTexture would return early and the
    // texture would stay empty.
    state.needsSnapshot = true;
    state.clearCoverage();
}

void Phase1_Spa::setDropAnimation() {
    for (int i = 0; i < kDrops; ++i) {
        Sprite* drop = imgWaterDrops[i];
        // Starting over may interrupt a fall halfway, so the place is reset before the new loops
        // begin; otherwise the relative moves would carry on from the shifted spot.
        drop->setPosition(kDropPositions[i]);
        drop->stopAllActions();
        drop->setVisible(true);
        // A random wait from 0.3 to 1.5 s keeps the drops out of step with one another; half of
        // the random range gives 0.9 s.
        const float d = 0.3f + 1.2f * float(double(eng::arc4random()) / 4294967295.0);
        drop->runAction(RepeatForever::create(Sequence::create(DelayTime::create(d), MoveBy::create(2, Vec2(0, -10)),
                                                               DelayTime::create(0.2f), MoveBy::create(0, Vec2(0, 10)))));
        // Both loops last d + 2.2 s, so fall and shrinking stay together: with d = 0.9 each takes
        // 3.1 s, the drop falls from 0.9 to 2.9 s and shrinks from 1.4 to 2.9 s. Changing one
        // duration means changing the other loop too, or they drift apart. From the second round
        // on the drop starts at scale 0.5.
        drop->runAction(RepeatForever::create(Sequence::create(DelayTime::create(d + 0.5f), ScaleTo::create(1.5f, 0),
                                                               DelayTime::create(0.2f), ScaleTo::create(0, 0.5f))));
    }
}

void Phase1_Spa::setEyeBlink() {
    Sprite* eyelids = imgCharacter[3];
    eyelids->stopAllActions();
    eyelids->runAction(Sequence::create(opacityAtOnce(255), DelayTime::create(0.4f), opacityAtOnce(0)));
    // The 5 s repeat timer runs on contentLayer, and stopping it first keeps a call from elsewhere
    // from starting a second chain. This also stops any other action on that layer, and
    // abandonPage takes an idle layer to mean that blinking is off, so nothing else should be run
    // on it.
    contentLayer->stopAllActions();
    contentLayer->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([this] { setEyeBlink(); })));
}

void Phase1_Spa::stopEyeBlink() {
    imgCharacter[3]->stopAllActions();
    // Leaves the eyelids fully shown, that is closed, until setEyeBlink is called again.
    imgCharacter[3]->setOpacity(255);
    contentLayer->stopAllActions();
}

// --- opening and page buttons ----------------------------------------------------------

void Phase1_Spa::start_Vocal() {
    state.voiceId = audio().playEffect("LET'S GO FOR THE SPA AND MAKE UP");
    scheduleOnce([this](float) { setInitVocal(); }, 2.5f, "setInitVocal");
}

void Phase1_Spa::setInitVocal() { setTouchEnabled(true); }

void Phase1_Spa::KeyPadTouchEnable() { setKeypadEnabled(true); }

void Phase1_Spa::onClickNextPrevious(Node* item) {
    // Taps during a slide are dropped, so a page change starts from a panel at rest. A tap on a
    // dimmed button passes through with the page unchanged, and nothing is abandoned.
    if (!item || panelLayer->isSliding()) return;
    if (item->getTag() == kPrevTag && prevButton->getOpacity() == 255) {
        audio().playEffect("Other button.mp3");
        --state.currentPage;
        prevButton->runAction(Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1)));
    } else if (item->getTag() == kNextTag && nextButton->getOpacity() == 255) {
        nextButton->runAction(Sequence::create(ScaleTo::create(0.3f, -1.1f, 1.1f), ScaleTo::create(0.3f, -1, 1)));
        audio().playEffect("Other button.mp3");
        ++state.currentPage;
    }
    // An end page dims its own button and does not restore the other; that happens on a middle
    // page. This needs kPages to be at least 3: with 2, the first step forward would leave both
    // buttons dimmed.
    if (state.currentPage <= 0) {
        state.currentPage = 0;
        prevButton->setOpacity(150);
    } else if (state.currentPage >= kPages - 1) {
        state.currentPage = kPages - 1;
        nextButton->setOpacity(150);
    } else {
        prevButton->setOpacity(255);
        nextButton->setOpacity(255);
    }
    panelLayer->slideTo(state.currentPage);
    if (state.currentPage != state.previousPage) {
        // A second finger can turn the page while the first holds a tool: the tool is let go.
        if (state.currentTool != kNoTool) touchEndAction();
        // Comes after the tool is let go because touchEndAction still reads the cucumber and eye
        // flags that are reset here.
        abandonPage();
    }
    state.previousPage = state.currentPage;
}

// Whatever was under way on the face is dropped; blemishes already removed stay removed.
void Phase1_Spa::abandonPage() {
    // An idle contentLayer means stopEyeBlink has closed the eyes; a blink cycle already running
    // is left undisturbed.
    if (contentLayer->getNumberOfRunningActions() == 0) setEyeBlink();
    clearRenderTexture();
    masksBack();
    state.isRinseDone = false;
    state.isMaskApplied = false;
    stopAndHideDrops();
    state.isLeftEyeCovered = state.isRightEyeCovered = false;
    state.isCucumberPlaced = {false, false};
    state.isEyeMaskOn = false;
    slices.abandon();
    panelLayer->disableTowels();
}

// --- touches -----------------------------------------------------------------------------

Vec2 Phase1_Spa::toContent(Vec2 design) const { return contentLayer->convertToNodeSpace(design); }

Touch* Phase1_Spa::touchOfHand(const std::vector<Touch*>& touches) const {
    for (Touch* t : touches)
        if (t && t->getId() == handTouchId) return t;
    return nullptr;
}

void Phase1_Spa::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    // The finger that held the tool went away unseen (its id is back): what it held is let go.
    if (handTouchId >= 0 && touchOfHand(touches)) touchEndAction();
    Touch* t = touches.front();
    touchPoint = toContent(t->getLocation());
    // Stays true for 0.5 s after a release, until setIsTouch, so a quick second tap cannot lift
    // another tool in that time.
    if (state.isToolHeld) return;
    // The finger's id is kept only if it really took a tool; from then on moves and lifts of other
    // fingers are ignored.
    if (pickUp(touchPoint)) handTouchId = t->getId();
}

void Phase1_Spa::onTouchesMoved(const std::vector<Touch*>& touches) {
    Touch* t = touchOfHand(touches);
    if (!t) return;
    touchPoint = toContent(t->getLocation());
    dragTool(toContent(t->getPreviousLocation()));
}

void Phase1_Spa::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    // With no tool in hand any lifted finger counts, and touchEndAction then just tidies up.
    Touch* t = handTouchId >= 0 ? touchOfHand(touches) : touches.front();
    // Another finger lifting leaves the tool in the hand that holds it.
    if (!t) return;
    touchPoint = toContent(t->getLocation());
    touchEndAction();
}

void Phase1_Spa::onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }

// --- pick-up -----------------------------------------------------------------------------

bool Phase1_Spa::pickUp(Vec2 at) {
    // The panel is searched in the coordinates of the whole strip of pages, so the pages scrolled
    // past are added: x = 100 on page 2 is looked up at 2 * kPageWidth + 100.
    const int tool = panelLayer->toolAt(Vec2(at.x + kPageWidth * float(state.currentPage), at.y));
    if (tool == kNoTool) return false;
    state.isToolHeld = true;
    const bool slice = tool == kSlice0 || tool == kSlice1;
    audio().playEffect(slice ? "Cucumber pick out.mp3" : "tap button.mp3");
    panelLayer->lift(tool);
    state.currentTool = tool;
    // The two creams are set up here because prepareTool has no branch for them.
    if (tool == kBlueCream || tool == kPinkCream) maskTools.takeCream(tool, touchPoint);
    prepareTool();
    return true;
}

void Phase1_Spa::prepareTool() {
    const Vec2 at = touchPoint;
    const int tool = state.currentTool;
    if (isShower(tool) || isTowel(tool)) {
        maskTools.prepare(tool, at);
    } else if (tool == kTweezer || tool == kPimpleRemover || tool == kDarkCircleRemover) {
        blemishTools.prepare(tool, at);
    } else if (tool == kSlice0 || tool == kSlice1) {
        // Taking a slice drops what an earlier rinse left behind: this towel is switched off, the
        // rinse flag cleared and the drops hidden, all before the slice is taken.
        panelLayer->setEnabled(kTowel11, false);
        state.isRinseDone = false;
        stopAndHideDrops();
        slices.take(tool, at);
    } else if (tool == kSteamer) {
        steamer.prepare(at);
    }
}

// --- drag --------------------------------------------------------------------------------

void Phase1_Spa::dragTool(Vec2 previous) {
    const int tool = state.currentTool;
    if (tool == kNoTool) return;
    // Kept out of the way for the whole drag; touchEndAction brings it back.
    settingPanel->HideSettingPanel();
    const Vec2 at = touchPoint;
    if (tool == kBlueCream || tool == kPinkCream) maskTools.paintMask(at, previous);
    else if (tool == kShower1 || tool == kShower4) maskTools.rinseMasks(at);
    else if (tool == kShower10) maskTools.rinseEyeMask(at);
    else if (isTowel(tool)) maskTools.dryFace(at);
    else if (tool == kTweezer) blemishTools.pluck(at);
    else if (tool == kPimpleRemover) blemishTools.removePimples(at);
    else if (tool == kDarkCircleRemover) blemishTools.removeDarkCircles(at);
    else if (tool == kSlice0 || tool == kSlice1) slices.laySlice(tool, at);
    else if (tool == kSteamer) steamer.steam(at);
}

void Phase1_Spa::steamComplete() {
    state.isSteamTimerRunning = false;
    panelLayer->setEnabled(kTowel13, true);
    setDropAnimation();
    // Ends the hold by itself, though the finger may still be down: the steamer is parked and
    // further moves are ignored, because the hand's id is cleared.
    touchEndAction();
    // Steaming can be repeated, but its reward is given once. The flag is also one of those
    // checkAllDone waits for.
    if (!state.vocalOnce[kSteamed]) {
        state.vocalOnce[kSteamed] = true;
        giveReward(kSteamed);
    }
}

// --- release and completion --------------------------------------------------------------

void Phase1_Spa::touchEndAction() {
    // Every way of letting go ends here: a lifted or cancelled touch, a page turn, finished
    // steaming, or a touch lost unseen. Since it can also run with no tool in hand, each step has
    // to cope with that.
    handTouchId = -1;
    imgProbe->setPosition(kParked);
    settingPanel->ShowSettingPanel();
    setIsSFX();
    audio().stopEffect(state.toolSoundId);
    audio().stopEffect(state.showerSoundId);
    const int tool = state.currentTool;
    // Blinking is not restarted while either eye counts as covered, because setEyeBlink would fade
    // the closed eyelids away.
    if ((isShower(tool) || isTowel(tool) || tool == kTweezer) && !state.isLeftEyeCovered && !state.isRightEyeCovered)
        setEyeBlink();
    hideAllHints();
    parkTools();
    state.isSteamTimerRunning = false;
    // Letting go early cancels the steaming, so it does not complete without the tool in hand.
    unschedule("steamComplete");
    panelLayer->putBack(state.isCucumberPlaced);
    slices.parkOffEye(state.isCucumberPlaced);
    checkAllDone();
    state.currentTool = kNoTool;
    // The tool is gone at once but the hold flag lasts another 0.5 s. Without a held tool there is
    // nothing to release, so no timer is set.
    if (state.isToolHeld) scheduleOnce([this](float) { setIsTouch(); }, 0.5f, "setIsTouch");
}

void Phase1_Spa::parkTools() {
    maskTools.park();
    blemishTools.park();
    steamer.park();
    slices.park();
}

void Phase1_Spa::checkAllDone() {
    auto gone = [](const auto& sprites) { return std::none_of(sprites.begin(), sprites.end(), present); };
    // Runs at every release, and the ending needs all of it together: blemishes read from the
    // sprites, the steam flag, and the steps recorded in vocalOnce.
    if (!gone(imgEyeBrows) || !gone(imgPimples) || !gone(imgBlackageMaskDirt)) return;
    if (present(imgFaceDirt) || present(imgBlackDots) || !state.isSteamDone) return;
    for (int step = kBluePainted; step <= kSteamDried; ++step)
        if ((step < 6 || step > 8) && !state.vocalOnce[step]) return;
    if (state.vocalOnce[kEndingScheduled]) return;
    // Set before scheduling, so later releases during the 2 s wait or the finale do not start a
    // second ending.
    state.vocalOnce[kEndingScheduled] = true;
    scheduleOnce([this](float) { allDone(); }, 2, "allDone");
}

void Phase1_Spa::allDone() {
    settingPanel->ShowSettingPanel();
    UserDefaults& store = UserDefaults::instance();
    // Raises the stored level from 0 to 1 and leaves any other value alone, so replaying the spa
    // does not set a player back.
    if (store.getIntegerForKey("Completlevel") == 0) {
        store.setIntegerForKey("Completlevel", 1);
        store.flush();
    }
    audio().stopEffect(state.toolSoundId);
    particles->ResetParticle(true, kFaceCentre, 0, true);
    // Silences what is still playing before the closing line, so it has to come before that line.
    // The burst asked for just above keeps its sound, since ResetParticle merely schedules it and
    // it starts after this method has returned.
    audio().stopAllEffects();
    audio().playEffect("WOW MY FACE IS GLOWING NOW .mp3");
    scheduleOnce([this](float) { ChangeScene(); }, 3.5f, "ChangeScene");
}

// On to the makeup (round fade, 1.5 s), as the story table says.
void Phase1_Spa::ChangeScene() {
    // If a transition is already under way, the request is dropped and the stage is not completed
    // from here.
    if (Director::instance().isInTransition()) return;
    StoryProgress::completeStage(StoryStage::Spa);
}

// --- rewards and sounds ------------------------------------------------------------------

void Phase1_Spa::fireParticles(float delay) { particles->ResetParticle(false, kFaceCentre, delay, true); }

void Phase1_Spa::playVoice(const char* file) {
    // Voice lines share one id, so a new line cuts off the last instead of talking over it.
    audio().stopEffect(state.voiceId);
    state.voiceId = audio().playEffect(file);
}

void Phase1_Spa::scheduleAppreciation(float delay, int forced) {
    // There is a single slot for the choice: a second request before the timer fires replaces the
    // first one's line.
    state.forcedAppreciation = forced;
    scheduleOnce([this](float) { randomAppretiation(); }, delay, "randomAppretiation");
}

// Keeps no record of its own, so a caller that wants a reward given once must check and set
// vocalOnce, as steamComplete does.
void Phase1_Spa::giveReward(int step) {
    switch (step) {
        case kBluePainted: cheer("THE MASK IS AWESOME .mp3"); break;
        case kBlueRinsed:
        case kBlueDried: maskCleared(imgFaceDirt, step == kBlueRinsed ? 2 : 0); break;
        case kPinkPainted: cheer("LOVE THE FREGRENCE OF THE MASK .mp3"); break;
        case kPinkRinsed:
        case kPinkDried: maskCleared(imgBlackDots, step == kPinkRinsed ? 4 : 0); break;
        case kPlucked:
            fireParticles(0.2f);
            // The voice waits 0.5 s so that the burst, due after 0.2 s, comes first.
            scheduleOnce([this](float) { lateVocal(); }, 0.5f, "lateVocal");
            break;
        case kPimplesGone:
            audio().playEffect("pimple remove.mp3");
            fireParticles(0.2f);
            playVoice("ALL THE PIMPLES ARE GONE .mp3");
            break;
        case kDarkCirclesGone:
            playVoice("NO MORE DARK CIRCLES .mp3");
            break;
        case kEyeMaskOn: cheer("THE EYE MASK IS SUPERB .mp3"); break;
        case kEyeMaskRinsed:
            fireParticles(1);
            scheduleAppreciation(1, 2);
            break;
        case kEyesDried:
            fireParticles(0.2f);
            // The rinse before may have left an appreciation waiting on its 1 s delay. A waiting
            // timer is kept when the same name is scheduled again, so without this the new 0.6 s
            // would have no effect.
            unschedule("randomAppretiation");
            scheduleAppreciation(0.6f, 0);
            break;
        case kSteamed: cheer("I LOVE THE STEAM .mp3"); break;
        case kSteamDried:
            fireParticles(0.2f);
            scheduleAppreciation(0.6f, 0);
            setEyeBlink();
            break;
        default:
            break;
    }
}

void Phase1_Spa::cheer(const char* voice) {
    fireParticles(0.2f);
    playVoice(voice);
}

// A rinse or a drying took the mask off: what it left on the face goes, and an appreciation
// line follows (`forced`: which one, 0 a random one).
void Phase1_Spa::maskCleared(eng::Sprite* leftover, int forced) {
    // Scale 0 is what present() reads as gone, so this also meets checkAllDone's condition for the
    // dirt or the dots. Doing it again at the drying step changes nothing.
    leftover->setScale(0);
    fireParticles(0.2f);
    scheduleAppreciation(0.6f, forced);
}

void Phase1_Spa::randomAppretiation() {
    audio().stopEffect(state.voiceId);
    // Gives 1 to 6, matching the six lines: a random 13 leaves remainder 1, so n is 2 and the
    // second line plays.
    const int n = state.forcedAppreciation != 0 ? state.forcedAppreciation : int(eng::arc4random() % 6) + 1;
    // A forced choice counts once; left set, it would also decide later lines that are meant to be
    // random.
    state.forcedAppreciation = 0;
    state.voiceId = audio().playEffect(kAppreciationLines[n - 1]);
}

void Phase1_Spa::lateVocal() {
    playVoice("WOW NO MORE UNWANTED HAIR .mp3");
    imgProbe->setPosition(kParked);
}

void Phase1_Spa::setIsSFX() {
    audio().stopEffect(state.toolSoundId);
    state.isToolSoundPlaying = false;
}

void Phase1_Spa::setIsTouch() { state.isToolHeld = false; }

// --- helpers -----------------------------------------------------------------------------

void Phase1_Spa::hideAllHints() {
    for (Sprite* h : imgPimpleHints) h->setVisible(false);
    for (Sprite* h : imgEyeBrowHints) h->setVisible(false);
    for (Sprite* h : imgDarkCircleHints) h->setVisible(false);
}

void Phase1_Spa::stopAndHideDrops() {
    for (Sprite* drop : imgWaterDrops) {
        drop->stopAllActions();
        drop->setVisible(false);
    }
}

void Phase1_Spa::masksBack() {
    for (Sprite* mask : {imgFaceMask, imgDotMask}) {
        contentLayer->reorderChild(mask, -10);
        // Full opacity is restored as well, so a mask that was partly faded when the page was left
        // starts whole the next time.
        mask->setOpacity(255);
    }
}

// Worked out from the sprites at each call, so there is no second record that could disagree with
// what checkAllDone sees.
SpaPlayState::Blemishes Phase1_Spa::blemishesLeft() const {
    SpaPlayState::Blemishes left;
    left.faceDirt = present(imgFaceDirt);
    left.blackDots = present(imgBlackDots);
    for (int i = 0; i < kHairs; ++i) left.hairs[i] = present(imgEyeBrows[i]);
    for (int i = 0; i < kPimples; ++i) left.pimples[i] = present(imgPimples[i]);
    for (int i = 0; i < kDarkCircles; ++i) left.darkCircles[i] = present(imgBlackageMaskDirt[i]);
    return left;
}
