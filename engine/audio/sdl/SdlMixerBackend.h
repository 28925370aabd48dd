#pragma once
// Real sound through SDL_mixer: music as Mix_Music, effects as chunks on mixer channels.
// When the audio device cannot be opened the backend logs it once and stays silent.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default device (44.1 kHz stereo); see isOpen().
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isOpen() const { return open_; }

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

    // True while the effect with this id is still sounding on its channel.
    bool isEffectPlaying(unsigned id) const;
    int channelCount() const { return static_cast<int>(channelOwner_.size()); }

private:
    static int toMixerVolume(float volume);
    Mix_Chunk* chunkFor(const std::string& path);
    // The channel `id` plays on, or -1 once the channel went to a later effect.
    int channelOf(unsigned id) const;
    int startOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // kept until shutdown: a channel may still play one
    std::map<unsigned, int> channelOfId_;
    std::vector<unsigned> channelOwner_;  // effect id per channel, 0 = none
};

}  // namespace eng
