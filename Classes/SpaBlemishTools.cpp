/*
 * Finds what the tool in hand touches on each move event and removes it by setting its scale to 0,
 * which the checks here read as gone. The create call must come first, since the other methods
 * move the sprites it builds; prepare then places a tool and the move methods do the work.
 * Blemishes, hints, probe sprite and flags all belong to the spa object, so these methods change
 * shared state. Once none of a kind is left, vocalOnce lets its reward fire a single time.
 */
#include "SpaBlemishTools.h"

#include <algorithm>

#include "ParticleSetup.h"
#include "Phase1_Spa.h"
#include "ScreenKit.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace SpaLayout;

namespace {
AudioEngine& audio() { return AudioEngine::instance(); }

// Scale 0 on either axis means removed; hairs, pimples and dark circles stay in their arrays, so
// indices keep matching their hints and position tables.
bool present(const Node* blemish) { return blemish->getScaleX() > 0 && blemish->getScaleY() > 0; }

bool meets(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
}  // namespace

void SpaBlemishTools::create(Node* layer) {
    imgTweezer = ScreenKit::addSprite(layer, "eyebrow_twezzer_on_face_animation_1.png", kParked, 60, "imgTweezer");
    imgTweezer->setAnchorPoint(Vec2(0.8f, 0));
    imgPimpleRemover = ScreenKit::addSprite(layer, "pimple_remover_on_face.png", kParked, 60, "imgPimpleRemover");
    imgPimpleRemover->setAnchorPoint(Vec2(1, 0));
    imgDarkCircleRemover = ScreenKit::addSprite(layer, "eye-black-part-remove-_use-l.png", kParked, 60, "imgDarkCircleRemover");
    imgDarkCircleRemover->setAnchorPoint(Vec2(1, 0));
    imgDarkCircleRemover->setRotation(-90);
}

void SpaBlemishTools::prepare(int tool, Vec2 at) {
    if (tool == kTweezer) {
        const auto& hairs = spa.imgEyeBrows;
        // The array holds both brows, split at kHairsRight: hairs 0 to 8 govern hint 0 and hairs 9
        // to 15 govern hint 1, each shown only while one of its hairs is left.
        const bool rightLeft = std::any_of(hairs.begin(), hairs.begin() + kHairsRight, present);
        const bool leftLeft = std::any_of(hairs.begin() + kHairsRight, hairs.end(), present);
        if (rightLeft || leftLeft) spa.stopEyeBlink();
        spa.imgEyeBrowHints[0]->setVisible(rightLeft);
        spa.imgEyeBrowHints[1]->setVisible(leftLeft);
        imgTweezer->setPosition(at);
    } else if (tool == kPimpleRemover) {
        for (int i = 0; i < kPimples; ++i) spa.imgPimpleHints[i]->setVisible(present(spa.imgPimples[i]));
        imgPimpleRemover->setPosition(at);
    } else if (tool == kDarkCircleRemover) {
        imgDarkCircleRemover->setPosition(at);
    }
}

// The hit test is made by the probe, 170 points above the spot where the tweezers are placed. With
// the finger at (600, 300) the probe goes to (615, 470), and every hair still present whose box
// meets the probe's comes out in the same event.
void SpaBlemishTools::pluck(Vec2 at) {
    Sprite* probe = spa.imgProbe;
    imgTweezer->setPosition(at.x + 15, at.y);
    probe->setPosition(at.x + 15, at.y + 170);
    for (int i = 0; i < kHairs; ++i) {
        Sprite* hair = spa.imgEyeBrows[i];
        if (!present(hair) || !meets(hair, probe)) continue;
        ParticleSystem* burst = ParticleSystem::create("eyebrow_pra.plist");
        burst->setName("eyebrow_pra");
        burst->setScale(1);
        burst->setPosition(kEyeBrowPositions[i]);
        spa.addChild(burst, 10);
        // The first hair plucked from a brow already puts out that whole brow's hint.
        spa.imgEyeBrowHints[i < kHairsRight ? 0 : 1]->setVisible(false);
        hair->setScale(0);
        setEyeBrowRemoverAnimation();
    }
    const auto& hairs = spa.imgEyeBrows;
    if (std::none_of(hairs.begin(), hairs.end(), present) && !spa.state.vocalOnce[kPlucked]) {
        spa.touchEndAction();
        spa.state.vocalOnce[kPlucked] = true;
        spa.giveReward(kPlucked);
    }
}

void SpaBlemishTools::setEyeBrowRemoverAnimation() {
    spa.setIsSFX();
    spa.state.toolSoundId = audio().playEffect("eyebrow hair pick.mp3");
    // One pluck in four on average draws the ouch, and isOuchPlayed keeps it from coming again
    // while it stays set.
    if (eng::arc4random() % 4 == 1 && !spa.state.isOuchPlayed) {
        spa.state.isOuchPlayed = true;
        spa.playVoice("aww it hurts.mp3");
    }
    Animation* snap = Animation::create(
        {"eyebrow_twezzer_on_face_animation_1.png", "eyebrow_twezzer_on_face_animation_2.png"}, 0.1f, 2);
    snap->setRestoreOriginalFrame(true);  // open again once the hair is out
    imgTweezer->runAction(Animate::create(snap));
}

void SpaBlemishTools::removePimples(Vec2 at) {
    imgPimpleRemover->setPosition(at);
    // A single point at the tool's tip is tested against a box twice the pimple's size, centred on
    // it. For a pimple at (560, 527), a finger at (570, 337) puts the tip exactly on the centre.
    const Vec2 tip(at.x - 10, at.y + 190);
    for (int i = 0; i < kPimples; ++i) {
        Sprite* pimple = spa.imgPimples[i];
        if (!present(pimple)) continue;
        const Size own = pimple->getContentSize();
        const Vec2 c = pimple->getPosition();
        if (!Rect(c.x - own.width, c.y - own.height, 2 * own.width, 2 * own.height).containsPoint(tip)) continue;
        ParticleSystem* burst = ParticleSystem::create("PimpleParticalNW.plist");
        burst->setName("PimpleParticalNW");
        burst->setScale(1);
        burst->setPosition(c);
        spa.addChild(burst, 1000);
        pimple->setScale(0);
        pimple->setPosition(kParked);
        spa.imgPimpleHints[i]->setVisible(false);
        spa.setIsSFX();
        spa.state.toolSoundId = audio().playEffect("pimple remove.mp3");
    }
    const auto& pimples = spa.imgPimples;
    if (std::none_of(pimples.begin(), pimples.end(), present) && !spa.state.vocalOnce[kPimplesGone]) {
        spa.touchEndAction();
        spa.state.vocalOnce[kPimplesGone] = true;
        spa.giveReward(kPimplesGone);
    }
}

void SpaBlemishTools::removeDarkCircles(Vec2 at) {
    Sprite* probe = spa.imgProbe;
    SpaPlayState& state = spa.state;
    imgDarkCircleRemover->setPosition(at.x, at.y + 150);
    probe->setPosition(at.x - 25, at.y + 145);
    for (int i = 0; i < kDarkCircles; ++i) {
        Sprite* circle = spa.imgBlackageMaskDirt[i];
        // The hit area is the invisible pulsing hint, so it breathes.
        if (!present(circle) || !meets(spa.imgDarkCircleHints[i], probe)) continue;
        if (!state.isToolSoundPlaying) {
            state.isToolSoundPlaying = true;
            state.toolSoundId = audio().playEffect("dark circle Remove.mp3");
            Phase1_Spa* s = &spa;
            spa.scheduleOnce([s](float) { s->setIsSFX(); }, 0.65f, "setIsSFX");
        }
        // Each move event that meets the hint takes 5 off, and max stops the value from wrapping
        // below 0. From 255 the 42nd such event reaches 45, the first value under 50, and the
        // circle goes.
        circle->setOpacity(uint8_t(std::max(0, circle->getOpacity() - 5)));
        if (circle->getOpacity() < 50) {
            circle->setOpacity(0);
            circle->setScale(0);
            spa.particles->ResetParticle(false, circle->getPosition(), 0.2f, true);
            // Sent away at once, the probe cannot also meet the second circle later in this loop.
            probe->setPosition(kParked);
        }
    }
    const auto& circles = spa.imgBlackageMaskDirt;
    if (std::none_of(circles.begin(), circles.end(), present) && !state.vocalOnce[kDarkCirclesGone]) {
        state.vocalOnce[kDarkCirclesGone] = true;
        spa.touchEndAction();
        spa.giveReward(kDarkCirclesGone);
        probe->setPosition(kParked);
    }
}

void SpaBlemishTools::park() {
    for (Node* n : {static_cast<Node*>(imgTweezer), static_cast<Node*>(imgPimpleRemover),
                    static_cast<Node*>(imgDarkCircleRemover)})
        n->setPosition(kParked);
}
