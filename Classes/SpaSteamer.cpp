/*
 * Keeps a steamer sprite and its particles together under the finger and, once the finger is
 * inside the face mask's bounding box, has the spa's steamComplete called 1 s later. create must
 * come first, since the other methods use its two nodes unchecked.
 */
#include "SpaSteamer.h"

#include "Phase1_Spa.h"
#include "ScreenKit.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace SpaLayout;

void SpaSteamer::create() {
    imgSteamer = ScreenKit::addSprite(&spa, "steamer_on_face.png", kParked, 60, "imgSteamer");
    imgSteamer->setAnchorPoint(Vec2(0.5f, 0.2f));
    steamParticle = ParticleSystem::create("steamSp.plist");
    steamParticle->setName("steamParticle");
    steamParticle->setPosition(kParked);
    spa.addChild(steamParticle, 59);
}

void SpaSteamer::prepare(Vec2 at) {
    spa.state.toolSoundId = AudioEngine::instance().playEffect("steam machine.mp3", true);
    imgSteamer->setPosition(at);
    steamParticle->setPosition(at.x, at.y + 100);
}

void SpaSteamer::steam(Vec2 at) {
    imgSteamer->setPosition(at);
    steamParticle->setPosition(at.x, at.y + 100);
    // The flag is set with the first move inside the box; while it stays true, further moves
    // schedule nothing more.
    if (spa.imgFaceMask->getBoundingBox().containsPoint(at) && !spa.state.isSteamTimerRunning) {
        spa.state.isSteamTimerRunning = true;
        Phase1_Spa* s = &spa;
        spa.scheduleOnce([s](float) { s->steamComplete(); }, 1, "steamComplete");
    }
}

void SpaSteamer::park() {
    imgSteamer->setPosition(kParked);
    steamParticle->setPosition(kParked);
}
