/*
 * Stands between the game and the sound backend: calls that play, stop or change sound are
 * recorded, file names resolved and volumes checked before backend_ is asked to act. backend_ is
 * never null, as the constructor and setBackend fall back to the silent one, so the methods use it
 * untested. The engine keeps its own music state and volumes, which lets it pass the volumes on
 * when the backend is exchanged.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace eng {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is silenced before it is let go. Its music is not carried over, so the state
    // below becomes Stopped, while the volumes are applied again.
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic();
    }
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    music_ = MusicState::Stopped;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

// The reference points into calls_, so the caller must fill it in before the next record or clear,
// either of which can invalidate it.
AudioCall& AudioEngine::record(const char* call) {
    AudioCall c;
    c.frame = frameCounter_ ? frameCounter_() : 0;
    c.call = call;
    calls_.push_back(std::move(c));
    return calls_.back();
}

AudioEngine::Resolved AudioEngine::resolve(const std::string& file, bool localised) const {
    FileUtils& files = FileUtils::instance();
    std::string folder = localised && localisedFolder_ ? localisedFolder_() : std::string();
    // Only a plain name is looked for in the folder: an absolute or nested one names its own file.
    if (!folder.empty() && !file.empty() && file.find('/') == std::string::npos) {
        // With the folder "voice/ja", "hit.ogg" is tried as "voice/ja/hit.ogg" and that name is
        // returned for the record. If it is not there, the shared file is looked up below, and
        // only a miss there is logged.
        std::string name = folder + "/" + file;
        std::string path = files.fullPathFor(name);
        if (!path.empty()) return {path, name};
    }
    std::string path = files.fullPathFor(file);
    if (path.empty()) {
        logOnce("audio-missing:" + file, "audio: sound file not found: " + file);
        return {};
    }
    return {path, file};
}

float AudioEngine::checkedVolume(const char* call, float volume) const {
    // NaN fails both comparisons and so reaches the clamping, where it becomes 0; -0.5 also gives
    // 0 and 1.5 gives 1.
    if (volume >= 0 && volume <= 1) return volume;
    float clamped = std::isnan(volume) ? 0.0f : (volume < 0 ? 0.0f : 1.0f);
    log("audio: %s(%g) is outside 0..1; using %g", call, volume, clamped);
    return clamped;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioCall& c = record("playBackgroundMusic");
    c.file = file;
    c.loop = loop;
    // hasPath is set even before the lookup, so a missing file is recorded with an empty path
    // instead of no path.
    c.hasFile = c.hasPath = c.hasLoop = true;
    Resolved found = resolve(file, false);
    c.path = found.name;
    const std::string& path = found.fullPath;
    if (path.empty()) {
        // Nothing plays, so nothing that played before may go on either.
        backend_->stopMusic();
        music_ = MusicState::Stopped;
        return;
    }
    backend_->playMusic(path, loop);
    music_ = MusicState::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    backend_->pauseMusic();
    // Only playing music can become paused. Pausing while stopped keeps Stopped, so a later resume
    // does not report music that was never started.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    backend_->resumeMusic();
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    backend_->stopMusic();
    music_ = MusicState::Stopped;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = checkedVolume("setBackgroundMusicVolume", volume);
    AudioCall& c = record("setBackgroundMusicVolume");
    c.volume = musicVolume_;
    c.hasVolume = true;
    backend_->setMusicVolume(musicVolume_);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Both halves are needed: music_ does not notice a track ending by itself, and the silent
    // backend reports active even when nothing was started.
    return music_ == MusicState::Playing && backend_->musicActive();
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    // The id is taken before the file is looked up, so a missing file uses one up too and later
    // ids do not depend on which files exist.
    unsigned id = nextId_++;
    AudioCall& c = record("playEffect");
    c.file = file;
    c.id = static_cast<int>(id);
    c.loop = loop;
    c.hasFile = c.hasPath = c.hasId = c.hasLoop = true;
    Resolved found = resolve(file, true);
    c.path = found.name;
    if (!found.fullPath.empty()) backend_->playEffect(id, found.fullPath, loop);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    AudioCall& c = record("stopEffect");
    c.id = static_cast<int>(id);
    c.hasId = true;
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    backend_->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Checked first, so the getter, the record and the backend all get the same clamped value.
    effectsVolume_ = checkedVolume("setEffectsVolume", volume);
    AudioCall& c = record("setEffectsVolume");
    c.volume = effectsVolume_;
    c.hasVolume = true;
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    // Resolves like playEffect does, so the file loaded ahead is the localised one where there is
    // one.
    std::string path = resolve(file, true).fullPath;
    if (!path.empty()) backend_->preloadEffect(path);
}

void AudioEngine::reset() {
    backend_->stopAllEffects();
    backend_->stopMusic();
    music_ = MusicState::Stopped;
    musicVolume_ = effectsVolume_ = 1;
    backend_->setMusicVolume(1);
    backend_->setEffectsVolume(1);
    // Ids may start over only because all effects were stopped above. The frame counter and
    // localised folder functions stay set.
    nextId_ = 1;
    calls_.clear();
}

}  // namespace eng
