#pragma once
// The game's audio engine: background music, sound effects with ids, volumes.
//
// Every call is recorded in order (calls()) with the director's frame, for the automation dump
// and tests. Names are resolved through FileUtils; a missing file plays nothing and is logged
// once with its name, and the call is still recorded (playEffect still returns a fresh id).
// Sound goes to the backend: by default a silent one; the desktop sets an SDL_mixer backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"

namespace eng {

class AudioEngine {
public:
    static AudioEngine& instance();

    // Null restores the silent backend. The current volumes are applied to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Where call records take their frame number from (the director sets it); 0 without one.
    void setFrameCounter(std::function<long()> counter) { frameCounter_ = std::move(counter); }

    // Starts `file` as the one background track, replacing any other.
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // Volumes are 0..1; a value outside is logged and clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // True from play until pause, stop or the end of a track that does not loop.
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id: 1 for the first of the run, then one more each call.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Loads an effect ahead of its first play (not recorded).
    void preloadEffect(const std::string& file);

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // For tests: stops all sound, volumes back to 1, ids from 1, no calls. Keeps the backend.
    void reset();

private:
    enum class MusicState { Stopped, Playing, Paused };

    AudioEngine();
    AudioCall& record(const char* call);
    // The full path of a sound file, or "" (logged once) when it does not exist.
    std::string resolve(const std::string& file) const;
    float checkedVolume(const char* call, float volume) const;

    std::unique_ptr<AudioBackend> backend_;
    std::function<long()> frameCounter_;
    std::vector<AudioCall> calls_;
    MusicState music_ = MusicState::Stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
};

}  // namespace eng
