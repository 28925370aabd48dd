/*
 * Plays music and effects through SDL_mixer, with one music track and a growing set of effect
 * channels. The constructor opens the device and sets open_; without it the playing methods do
 * nothing. An effect goes from chunkFor(), which caches the decoded file, to startOnFreeChannel(),
 * and then into two tables that must agree: channelOwner_ maps channel to id, channelOfId_ maps id
 * to channel.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {
namespace {
constexpr int kInitialChannels = 32;
}

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logOnce("sdl-audio-init", std::string("audio: no sound, SDL audio init failed: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logOnce("sdl-audio-open", std::string("audio: no sound, cannot open the device: ") + Mix_GetError());
        // Undoes the steps that succeeded; open_ stays false, so the destructor will not undo them
        // again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by the count the mixer really allocated. Owner 0 means none, which works because
    // effect ids start at 1.
    channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Playback stops before music and chunks are freed, as the mixer reads from them while
    // playing.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::toMixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, and adding 0.5 rounds to nearest: 0.7 gives 90.1 and so 90.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // Frees the previous track too, so if the new file fails to load there is silence.
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logOnce("sdl-music:" + path, "audio: cannot play music " + path + ": " + Mix_GetError());
        return;
    }
    // SDL_mixer counts plays: -1 repeats forever, 1 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logOnce("sdl-music-play:" + path, "audio: cannot play music " + path + ": " + Mix_GetError());
}

void SdlMixerBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerBackend::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlMixerBackend::musicActive() const { return open_ && music_ && Mix_PlayingMusic(); }

void SdlMixerBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(toMixerVolume(volume));
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logOnce("sdl-chunk:" + path, "audio: cannot load sound " + path + ": " + Mix_GetError());
    chunks_[path] = chunk;  // a file that failed stays null, so it is not read again
    return chunk;
}

int SdlMixerBackend::startOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    // Channels count extra repeats, unlike music: 0 plays once. The first -1 asks for any free
    // channel.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) return channel;
    // Every channel is busy: grow the mixer rather than drop the sound.
    int count = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
    // playEffect() indexes this table by channel, so it has to grow with the mixer, for instance
    // from 32 to 64.
    channelOwner_.resize(static_cast<size_t>(count), 0);
    return Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

void SdlMixerBackend::playEffect(unsigned id, const std::string& path, bool loop) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    int channel = startOnFreeChannel(chunk, loop);
    if (channel < 0) {
        logOnce("sdl-channel", std::string("audio: no free channel: ") + Mix_GetError());
        return;
    }
    // Set for each sound, because a channel added by growth has not been given the current volume.
    Mix_Volume(channel, toMixerVolume(effectsVolume_));
    unsigned& owner = channelOwner_[static_cast<size_t>(channel)];
    // A sound that ended by itself leaves its entries behind. If id 3 finished on channel 0 and id
    // 9 now takes it, id 3 must be forgotten, or stopEffect(3) would cut off id 9.
    if (owner) channelOfId_.erase(owner);
    owner = id;
    channelOfId_[id] = channel;
}

// Gives -1 for an unknown id. A channel returned here may have fallen silent already, as entries
// stay until the channel is reused or stopped.
int SdlMixerBackend::channelOf(unsigned id) const {
    auto it = channelOfId_.find(id);
    return it == channelOfId_.end() ? -1 : it->second;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (!open_ || channel < 0) return;
    Mix_HaltChannel(channel);
    channelOwner_[static_cast<size_t>(channel)] = 0;
    channelOfId_.erase(id);
}

void SdlMixerBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    channelOfId_.clear();
}

void SdlMixerBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    // Kept as well as applied, since playEffect() reads it for later sounds.
    effectsVolume_ = volume;
    if (open_) Mix_Volume(-1, toMixerVolume(volume));
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
    if (open_) chunkFor(path);
}

bool SdlMixerBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // Asks the mixer too, because a finished effect can still have its channel entry.
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace eng
