#pragma once
// What actually makes sound. AudioEngine resolves names to paths, allocates effect ids and
// checks volumes before it calls a backend, so a backend only plays.
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `path` is an existing file; loop plays it until stopped.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // False once music started with playMusic has ended by itself.
    virtual bool musicActive() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    // `id` is unique for the run (from 1 up); a later stopEffect(id) stops only that sound.
    virtual void playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual void preloadEffect(const std::string& path) = 0;
};

}  // namespace eng
