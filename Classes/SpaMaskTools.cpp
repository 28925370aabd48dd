/*
 * Runs the cream, rinse and towel cycle by erasing parts of the spa's render texture, fading the
 * mask sprites and clearing the water drops. First takeCream readies mask and texture, then
 * paintMask gathers coverage until the mask counts as complete; a shower sets isRinseDone and
 * enables the page's towel, and dryFace closes the cycle once no drop is moving. These steps are
 * linked through flags in spa.state, chiefly isMaskApplied and isRinseDone, so the order of
 * setting and clearing them matters. The brush sprite is both the eraser and the towel's hit box.
 */
#include "SpaMaskTools.h"

#include <algorithm>
#include <cmath>

#include "Phase1_Spa.h"
#include "ScreenKit.h"
#include "SpaToolPanel.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace SpaLayout;

namespace {
AudioEngine& audio() { return AudioEngine::instance(); }

bool meets(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

bool isShower(int tool) { return tool == kShower1 || tool == kShower4 || tool == kShower10; }
bool isTowel(int tool) { return tool == kTowel2 || tool == kTowel5 || tool == kTowel11 || tool == kTowel13; }
}  // namespace

void SpaMaskTools::create(Node* layer) {
    imgBrush = ScreenKit::addSprite(layer, "Phase3_Spa_Maskwater-drop.png", kParked, -10, "imgBrush");
    imgBrush->setScale(2);
    // With these factors the brush adds no colour and only erases: the target keeps one minus the
    // brush's alpha, so alpha 1 wipes a pixel and alpha 0.25 leaves three quarters of it.
    imgBrush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});

    imgCreamTool1 = ScreenKit::addSprite(layer, "Spa_Panel_cream1_1.png.png", kParked, 60, "imgCreamTool1");
    imgCreamTool1->setAnchorPoint(Vec2(1, 0));
    imgCreamTool2 = ScreenKit::addSprite(layer, "Spa_Panel_cream2_1.png", kParked, 60, "imgCreamTool2");
    imgCreamTool2->setAnchorPoint(Vec2(0.9f, 0));
    imgShowerHead = ScreenKit::addSprite(&spa, "face_shower.png", kParked, 60, "imgShowerHead");
    imgShowerHead->setAnchorPoint(Vec2(0.18f, 0.78f));
    imgShowerStream = ScreenKit::addSprite(layer, "DummyForShower1.png", kParked, 60, "imgShowerStream");
    imgShowerStream->setAnchorPoint(Vec2(0.5f, 1));
    imgShowerStream->setVisible(false);
    imgShowerStream->setRotation(20);
    showerParticle = ParticleSystem::create("shower_view1_particle.plist");
    showerParticle->setName("showerParticle");
    showerParticle->setPosition(kParked);
    spa.addChild(showerParticle, 59);
    showerParticle->stopSystem();
    imgTowel = ScreenKit::addSprite(layer, "face_moving_towel.png", kParked, 60, "imgTowel");
    imgTowel->setAnchorPoint(Vec2(0.5f, 0.1f));
}

void SpaMaskTools::takeCream(int tool, Vec2 at) {
    Sprite* applicator = tool == kBlueCream ? imgCreamTool1 : imgCreamTool2;
    Sprite* mask = tool == kBlueCream ? spa.imgFaceMask : spa.imgDotMask;
    applicator->setPosition(at);
    spa.contentLayer->reorderChild(mask, 29);
    spa.state.isRinseDone = false;
    // After a rinse (or with a faded mask) painting starts again from a fresh copy of the face.
    if (mask->getOpacity() != 255 || spa.state.isShowerUsed) {
        spa.state.isShowerUsed = false;
        spa.clearRenderTexture();
    }
    mask->setOpacity(255);
    spa.setRenderTexture();
}

void SpaMaskTools::prepare(int tool, Vec2 at) {
    if (isShower(tool)) {
        spa.stopEyeBlink();
        spa.state.showerSoundId = audio().playEffect("shower.mp3", true);
        imgShowerHead->setPosition(at);
        showerParticle->resetSystem();
        showerParticle->setVisible(true);
        showerParticle->setPosition(at.x, at.y + 170);
    } else if (isTowel(tool)) {
        spa.stopEyeBlink();
        imgTowel->setPosition(at);
        // The towel wipes with the brush's box, so it is doubled from its painting scale of 2;
        // park sets it back.
        imgBrush->setScale(4);
    }
}

void SpaMaskTools::paintMask(Vec2 c, Vec2 q) {
    SpaPlayState& state = spa.state;
    const bool blue = state.currentTool == kBlueCream;
    Sprite* applicator = blue ? imgCreamTool1 : imgCreamTool2;
    Sprite* mask = blue ? spa.imgFaceMask : spa.imgDotMask;
    RenderTexture* texture = spa.renderTexture.get();
    applicator->setPosition(c);
    if (meets(applicator, mask)) {
        // New cream on the face shuts the towel again until the next finished rinse enables it.
        spa.panelLayer->setEnabled(blue ? kTowel2 : kTowel5, false);
        spa.stopAndHideDrops();
    }
    imgBrush->setRotation(float(eng::arc4random() % 360));
    if (meets(imgBrush, mask) && !state.isToolSoundPlaying) {
        state.isToolSoundPlaying = true;
        state.toolSoundId = audio().playEffect(blue ? "blue mask.mp3" : "pink mask.mp3");
        Phase1_Spa* s = &spa;
        spa.scheduleOnce([s](float) { s->setIsSFX(); }, 1, "setIsSFX");
    }
    const Vec2 offset = blue ? kBlueBrushOffset : kPinkBrushOffset;
    const float d = c.distance(q);
    texture->begin();
    // One stamp is drawn per whole point from c towards q, q itself left out: a distance of 3.6
    // gives stamps 0, 1 and 2 points along. The guard also keeps a still finger from dividing by
    // zero.
    if (d > 1) {
        for (int i = 0; i < int(std::floor(d)); ++i) {
            imgBrush->setPosition(c + (q - c) * (float(i) / d) + offset);
            imgBrush->visitStandalone();
        }
    }
    texture->end();
    // Coverage is tested with the brush's box where the last stamp left it, not along the whole
    // stroke. Hits add up over move events until all cells are set.
    const Rect brush = imgBrush->getBoundingBox();
    for (int i = 0; i < kCoverageCells; ++i)
        if (brush.intersectsRect(Rect(kCoverageCellCorners[i], Size(kCellSize, kCellSize)))) state.coverageHit[i] = true;
    if (!state.allCovered()) return;
    // Cleared at once, so the next painting has to cover every cell anew.
    state.clearCoverage();
    state.isMaskApplied = true;
    spa.contentLayer->reorderChild(mask, 31);
    texture->begin();
    mask->visitStandalone();
    texture->end();
    spa.touchEndAction();
    const int step = blue ? kBluePainted : kPinkPainted;
    if (!state.vocalOnce[step]) {
        state.vocalOnce[step] = true;
        spa.giveReward(step);
    }
}

void SpaMaskTools::moveShower(Vec2 at) {
    imgShowerHead->setPosition(at);
    showerParticle->setVisible(true);
    showerParticle->setPosition(at.x, at.y + 170);
    imgShowerStream->setPosition(at.x - 50, at.y + 170);
}

void SpaMaskTools::rinseMasks(Vec2 at) {
    moveShower(at);
    if (!meets(imgShowerStream, spa.imgFaceMask) && !meets(imgShowerStream, spa.imgDotMask)) {
        imgShowerStream->stopAllActions();
        return;
    }
    spa.state.isShowerUsed = true;
    if (spa.state.isMaskApplied) spa.clearRenderTexture();
    // Every move event over a mask adds another one-second loop, and the loops run side by side,
    // so the fade quickens as the shower moves. A single loop would need 125 ticks to bring a mask
    // from 255 to 5, the first value under 6.
    if (!spa.state.isRinseDone)
        imgShowerStream->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(1), CallFunc::create([this] { setShower(); }))));
}

void SpaMaskTools::setShower() {
    SpaPlayState& state = spa.state;
    const int tool = state.currentTool;
    // Several loops can tick after one of them has finished the rinse, or after the tool has
    // changed; this check makes those late ticks harmless.
    if (state.isRinseDone || (tool != kShower1 && tool != kShower4)) return;
    for (Sprite* mask : {spa.imgFaceMask, spa.imgDotMask}) mask->setOpacity(uint8_t(std::max(0, mask->getOpacity() - 2)));
    // Both masks fade together, and either one falling under 6 ends the rinse for both.
    if (spa.imgFaceMask->getOpacity() < 6 || spa.imgDotMask->getOpacity() < 6) {
        spa.masksBack();
        const int step = tool == kShower1 ? kBlueRinsed : kPinkRinsed;
        if (state.isMaskApplied && !state.vocalOnce[step]) {
            state.vocalOnce[step] = true;
            spa.giveReward(step);
        }
        state.isRinseDone = true;
        imgShowerStream->stopAllActions();
        // Tool numbers put each towel right after its shower: 1 enables 2, and 4 enables 5.
        spa.panelLayer->setEnabled(tool + 1, true);  // the page's towel
        spa.clearRenderTexture();
        spa.setDropAnimation();
        Phase1_Spa* s = &spa;
        spa.scheduleOnce([s](float) { s->touchEndAction(); }, 0.5f, "touchEndAction");
    }
    if (state.isRinseDone) imgShowerStream->stopAllActions();
}

void SpaMaskTools::rinseEyeMask(Vec2 at) {
    SpaPlayState& state = spa.state;
    moveShower(at);
    if (spa.slices.meets(imgShowerStream)) {
        if (!state.isToolSoundPlaying) {
            state.isToolSoundPlaying = true;
            state.toolSoundId = audio().playEffect("pumpkin pick out.mp3");
        }
        spa.slices.rinseOff();
        // The reward needs both slices to have been laid, though a single slice can be rinsed off
        // as well.
        if (!state.vocalOnce[kEyeMaskRinsed] && state.isEyeMaskOn) {
            state.vocalOnce[kEyeMaskRinsed] = true;
            spa.giveReward(kEyeMaskRinsed);
        }
        spa.masksBack();
        finishEyeRinse();
    } else if (imgShowerStream->getBoundingBox().intersectsRect(kRinseEyeAreas[0]) ||
               imgShowerStream->getBoundingBox().intersectsRect(kRinseEyeAreas[1])) {
        spa.contentLayer->reorderChild(spa.imgFaceMask, -10);
        spa.imgFaceMask->setOpacity(255);
        finishEyeRinse();
    }
}

void SpaMaskTools::finishEyeRinse() {
    SpaPlayState& state = spa.state;
    state.isRinseDone = true;
    imgShowerStream->stopAllActions();
    spa.panelLayer->setEnabled(kTowel11, true);
    spa.setDropAnimation();
    spa.clearRenderTexture();
    // Must be cleared here while isEyeMaskOn stays set: with isMaskApplied still true, dryFace
    // would enter its cream branch first, reset isRinseDone there and so skip the reward for the
    // dried eyes.
    state.isMaskApplied = false;
    state.isLeftEyeCovered = state.isRightEyeCovered = false;
    state.isCucumberPlaced = {false, false};
    Phase1_Spa* s = &spa;
    spa.scheduleOnce([s](float) { s->touchEndAction(); }, 2, "touchEndAction");
}

void SpaMaskTools::dryFace(Vec2 at) {
    SpaPlayState& state = spa.state;
    imgTowel->setPosition(at);
    imgBrush->setPosition(at.x, at.y + 120);
    if (meets(imgBrush, spa.imgDotMask) && !state.isToolSoundPlaying) {
        state.isToolSoundPlaying = true;
        state.toolSoundId = audio().playEffect("towel.mp3");
        Phase1_Spa* s = &spa;
        spa.scheduleOnce([s](float) { s->setIsSFX(); }, 0.8f, "setIsSFX");
    }
    bool wet = false;
    for (Sprite* drop : spa.imgWaterDrops) {
        if (meets(drop, imgBrush)) {
            drop->stopAllActions();
            drop->setVisible(false);
        }
        // A drop counts as wet while it has an action running, so stopping its actions above is
        // what dries it; hiding alone would not. With no drop moving, the first towel event
        // already finishes the job.
        wet = wet || drop->getNumberOfRunningActions() > 0;
    }
    if (wet) return;
    const int towel = state.currentTool;
    spa.panelLayer->setEnabled(towel, false);  // used up
    // The flags are reset even when the step was rewarded before, so a repeated cycle ends
    // properly without a second reward.
    if (state.isMaskApplied && state.isRinseDone) {
        state.isMaskApplied = state.isRinseDone = false;
        if (towel == kTowel2 && !state.vocalOnce[kBlueDried]) {
            state.vocalOnce[kBlueDried] = true;
            spa.giveReward(kBlueDried);
        } else if (towel == kTowel5 && !state.vocalOnce[kPinkDried]) {
            state.vocalOnce[kPinkDried] = true;
            spa.giveReward(kPinkDried);
        }
    }
    if (state.isEyeMaskOn && state.isRinseDone) {
        state.isEyeMaskOn = state.isRinseDone = false;
        if (towel == kTowel11) {
            state.vocalOnce[kEyesDried] = true;
            spa.giveReward(kEyesDried);
        }
    }
    if (towel == kTowel13 && !state.isSteamDone && !state.vocalOnce[kSteamDried]) {
        state.isSteamDone = state.vocalOnce[kSteamDried] = true;
        spa.giveReward(kSteamDried);
    }
    spa.touchEndAction();
    spa.masksBack();
    state.isRinseDone = state.isMaskApplied = false;
}

// Stopping the stream's actions also ends any fade loops that rinseMasks left running, so the
// masks do not go on fading after the shower is put down.
void SpaMaskTools::park() {
    imgShowerStream->stopAllActions();
    imgBrush->setScale(2);
    for (Node* n : std::initializer_list<Node*>{imgShowerStream, imgBrush, imgCreamTool1, imgCreamTool2, imgShowerHead, imgTowel})
        n->setPosition(kParked);
    showerParticle->stopSystem();
    showerParticle->setVisible(false);
}
