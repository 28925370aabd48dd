/*
 * Forwards each backend call by name to the page's audio object, with at most one path and two
 * numbers. The class keeps no state of its own; whether music is running is asked from the page
 * each time.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

// Each call goes to the page's audio object when the page has one (a page without sound, or a
// test under node, simply plays nothing).
EM_JS(void, td_audio_call, (const char* name, const char* path, double a, double b), {
    var audio = Module["tdAudio"];
    if (audio && audio[UTF8ToString(name)]) audio[UTF8ToString(name)](path ? UTF8ToString(path) : "", a, b);
});
// Without an audio object or its musicActive function the answer is 0, so the engine then reports
// no music playing.
EM_JS(int, td_audio_music_active, (), {
    var audio = Module["tdAudio"];
    return audio && audio.musicActive ? (audio.musicActive() ? 1 : 0) : 0;
});

namespace eng {
namespace {
// The meaning of a and b depends on the method called. A double holds any 32-bit id and any float
// volume exactly, so one signature serves them all.
void call(const char* name, const std::string& path = {}, double a = 0, double b = 0) {
    td_audio_call(name, path.c_str(), a, b);
}
}  // namespace

void WebAudioBackend::playMusic(const std::string& path, bool loop) { call("playMusic", path, loop ? 1 : 0); }
void WebAudioBackend::pauseMusic() { call("pauseMusic"); }
void WebAudioBackend::resumeMusic() { call("resumeMusic"); }
void WebAudioBackend::stopMusic() { call("stopMusic"); }
bool WebAudioBackend::musicActive() const { return td_audio_music_active() != 0; }
void WebAudioBackend::setMusicVolume(float volume) { call("setMusicVolume", {}, volume); }

void WebAudioBackend::playEffect(unsigned id, const std::string& path, bool loop) {
    // The id travels in a and the loop flag in b, whereas playMusic puts its loop flag in a.
    call("playEffect", path, id, loop ? 1 : 0);
}
void WebAudioBackend::stopEffect(unsigned id) { call("stopEffect", {}, id); }
void WebAudioBackend::stopAllEffects() { call("stopAllEffects"); }
void WebAudioBackend::pauseAllEffects() { call("pauseAllEffects"); }
void WebAudioBackend::resumeAllEffects() { call("resumeAllEffects"); }
void WebAudioBackend::setEffectsVolume(float volume) { call("setEffectsVolume", {}, volume); }
void WebAudioBackend::preloadEffect(const std::string& path) { call("preloadEffect", path); }

}  // namespace eng
