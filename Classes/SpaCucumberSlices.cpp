/*
 * Moves the two face slices between hand, eyes and parking place, with slice k always paired with
 * plate slice k. A slice is taken, follows the finger through laySlice until it lands on a free
 * eye, and leaves by rinseOff or abandon. Which eyes are covered is kept in the spa's state, not
 * here.
 */
#include "SpaCucumberSlices.h"

#include <string>

#include "Phase1_Spa.h"
#include "ScreenKit.h"
#include "SpaToolPanel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace SpaLayout;

namespace {
// A slice on the face slides down off the screen and is parked.
FiniteTimeAction* slideOff(float wait, float seconds) {
    // The closing Place matters: a slice left just below the screen would not be at the parking
    // place the other methods use.
    return Sequence::create(DelayTime::create(wait), MoveBy::create(seconds, Vec2(0, -500)), Place::create(kParked));
}

FiniteTimeAction* backToPlate(float wait) { return Sequence::create(DelayTime::create(wait), ScaleTo::create(0, 1)); }
}  // namespace

void SpaCucumberSlices::create(Node* layer) {
    for (int k = 0; k < 2; ++k)
        imgCucumberOnFace[k] = ScreenKit::addSprite(layer, "left_cucumber_on_face.png", kParked, 50,
                                                    "imgCucumberOnFace_" + std::to_string(k));
}

// A slide or plate return may still be waiting from an earlier rinse; left running, it would pull
// the slice away from the finger.
void SpaCucumberSlices::take(int tool, Vec2 at) {
    for (int k = 0; k < 2; ++k) {
        spa.panelLayer->plateSlice(k)->stopAllActions();
        imgCucumberOnFace[k]->stopAllActions();
    }
    Sprite* slice = imgCucumberOnFace[tool - kSlice0];
    spa.contentLayer->reorderChild(slice, 51);
    slice->setPosition(at.x, at.y + 70);
}

void SpaCucumberSlices::laySlice(int tool, Vec2 at) {
    SpaPlayState& state = spa.state;
    const int k = tool - kSlice0;
    Sprite* slice = imgCucumberOnFace[k];
    slice->setPosition(at.x, at.y + 80);
    // The eye is tested 40 points above the finger, half as far up as the slice is drawn.
    const Vec2 test(at.x, at.y + 40);
    auto place = [&](bool& covered, Vec2 spot, float scale) {
        spa.stopEyeBlink();
        covered = true;
        slice->setPosition(spot);
        spa.contentLayer->reorderChild(slice, 49);
        slice->setScale(scale);
        state.isCucumberPlaced[k] = true;
        spa.touchEndAction();
        spa.setIsSFX();
        state.toolSoundId = AudioEngine::instance().playEffect("Cucumber put.mp3");
    };
    // The right eye is tested first: the strip where both areas overlap goes to it.
    if (kRightEyeArea.containsPoint(test)) {
        // A covered right eye does not pass the slice on: at x 585, inside both areas, nothing is
        // laid even if the left eye is free.
        if (!state.isRightEyeCovered) place(state.isRightEyeCovered, kRightEyeSlice, 0.9f);
    } else if (kLeftEyeArea.containsPoint(test) && !state.isLeftEyeCovered) {
        place(state.isLeftEyeCovered, kLeftEyeSlice, 1.1f);
    }
    state.isEyeMaskOn = state.isLeftEyeCovered && state.isRightEyeCovered;
    if (state.isEyeMaskOn && !state.vocalOnce[kEyeMaskOn]) {
        state.vocalOnce[kEyeMaskOn] = true;
        spa.giveReward(kEyeMaskOn);
    }
}

bool SpaCucumberSlices::meets(const Node* node) const {
    bool on = false;
    for (const Sprite* slice : imgCucumberOnFace)
        on = on || node->getBoundingBox().intersectsRect(slice->getBoundingBox());
    return on;
}

// The slide ends after 1.7 s, so the plate's slice reappears only once the face's is gone.
// Stopping old actions first makes a repeated call restart the wait.
void SpaCucumberSlices::rinseOff() {
    for (int k = 0; k < 2; ++k) {
        spa.panelLayer->plateSlice(k)->stopAllActions();
        imgCucumberOnFace[k]->stopAllActions();
        spa.panelLayer->plateSlice(k)->runAction(backToPlate(2));
        imgCucumberOnFace[k]->runAction(slideOff(1, 0.7f));
    }
}

void SpaCucumberSlices::abandon() {
    for (int k = 0; k < 2; ++k) {
        spa.panelLayer->plateSlice(k)->runAction(backToPlate(1));
        imgCucumberOnFace[k]->runAction(slideOff(0, 1));
    }
}

void SpaCucumberSlices::parkOffEye(const std::array<bool, 2>& onEye) {
    for (int k = 0; k < 2; ++k)
        if (!onEye[k]) imgCucumberOnFace[k]->setPosition(kParked);
}

// Only the drawing order is reset here; the slices stay where they are, and parkOffEye does the
// moving.
void SpaCucumberSlices::park() {
    for (Sprite* slice : imgCucumberOnFace) spa.contentLayer->reorderChild(slice, 49);
}
