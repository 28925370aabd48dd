#pragma once
// The game's audio engine: background music, sound effects with ids, volumes.
//
// Every call is recorded in order (calls()) with the director's frame, for the automation dump
// and tests. Names are resolved through FileUtils; a missing file plays nothing and is logged
// once with its name, and the call is still recorded (playEffect still returns a fresh id).
// Effects may be localised: a file of the same name in the localised folder (for example a
// language's voice lines) is played instead of the shared one.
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
    // The folder, relative to the resources (e.g. "voice/ja"), whose files replace effects of the
    // same name; "" or no function for none. It is asked on every effect, so a change of
    // language is heard from the next effect on.
    void setLocalisedFolder(std::function<std::string()> folder) { localisedFolder_ = std::move(folder); }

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
    struct Resolved {
        std::string fullPath;  // "" when the file does not exist (logged once)
        std::string name;      // the name it was found under, relative to the resources
    };
    // Where a sound file is: an effect first in the localised folder, then under its own name.
    Resolved resolve(const std::string& file, bool localised) const;
    float checkedVolume(const char* call, float volume) const;

    std::unique_ptr<AudioBackend> backend_;
    std::function<long()> frameCounter_;
    std::function<std::string()> localisedFolder_;
    std::vector<AudioCall> calls_;
    MusicState music_ = MusicState::Stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
};

}  // namespace eng
