#pragma once
// Plays through the page's Web Audio (the page script's `Module.tdAudio`): files are read from
// the page's file system and decoded by the browser. Sound starts once the page has been
// touched, as browsers allow; what is asked before then plays from that moment where it loops.
#include "engine/audio/AudioBackend.h"

namespace eng {

class WebAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicActive() const override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
};

}  // namespace eng
