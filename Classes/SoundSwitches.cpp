/*
 * Keeps each switch and its volume in step by writing both in one call, while the getters read
 * only the switch, never the volume.
 */
#include "SoundSwitches.h"

#include "GameGlobals.h"

#include "engine/audio/AudioEngine.h"

bool SoundSwitches::musicOn() { return musicBG == 1; }
bool SoundSwitches::voiceOn() { return musicVocal == 1; }

void SoundSwitches::setMusic(bool on) {
    musicBG = on ? 1 : 0;
    eng::AudioEngine::instance().setBackgroundMusicVolume(on ? 1.0f : 0);
}

void SoundSwitches::setVoice(bool on) {
    musicVocal = on ? 1 : 0;
    eng::AudioEngine::instance().setEffectsVolume(on ? 1.0f : 0);
}
