/*
 * Turns one stored request into a particle effect with an optional sound. ResetParticle only fills
 * the fields and sets the timer; ResetTimer reads them when it fires, picks sound, particle file,
 * place and draw order by the phase flag, and both branches then share the restart at the end.
 */
#include "ParticleSetup.h"

#include "GameGlobals.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"

bool ParticleSetup::init() { return GameWidget::init(); }

void ParticleSetup::ResetParticle(bool phaseComplete, eng::Vec2 position, float delay, bool withSound) {
    isPhaseComplete = phaseComplete ? 1 : 0;
    burstPosition = position;
    isWithSound = withSound;
    // A request already waiting keeps its timer and firing time; it fires with these values.
    scheduleOnce([this](float) { ResetTimer(); }, delay, "ResetTimer");
}

void ParticleSetup::ResetTimer() {
    // Scaled by the design factors of the landscape frame (both 1 at 1024 x 768).
    const float factorX = My_ScreenSize.width / 1024.0f;
    const float factorY = My_ScreenSize.height / 768.0f;
    eng::ParticleSystem* system;
    if (!isPhaseComplete) {
        if (isWithSound) eng::AudioEngine::instance().playEffect("particleSound.mp3");
        system = eng::ParticleSystem::create("eventPartical1.plist");
        system->setName("eventPartical1");
        system->setScale(factorX, factorY);
        system->setPosition(burstPosition);
        addChild(system, kBurstZOrder);
    } else {
        if (isWithSound) eng::AudioEngine::instance().playEffect("particle.mp3");
        system = eng::ParticleSystem::create("PhaseCompleteParticle.plist");
        system->setName("PhaseCompleteParticle");
        system->setScale(factorX, factorY);
        // Centred on the bottom edge at any width: with a screen 2048 wide, factorX is 2 and x
        // becomes 1024.
        system->setPosition(512 * factorX, 0);
        addChild(system, kPhaseCompleteZOrder);
    }
    system->resetSystem();
}
