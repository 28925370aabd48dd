/*
 * Runs SdlMixerBackend against real files on SDL's dummy audio driver, so no sound hardware is
 * needed. The fixture writes a long tone, a very short blip and a file that is not audio into a
 * new directory for each test. Most tests build the backend directly and ask it which effect ids
 * are still playing; one goes through the AudioEngine facade to check file lookup and logging. The
 * log is shared by the whole process and is itself part of the results, so it has to be empty when
 * a test starts.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

using eng::SdlMixerBackend;

namespace {

// Writes the bytes in the machine's own order; WAV fields are little-endian, so the header comes
// out right on a little-endian host.
void put32(std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); }

// A mono 16-bit PCM WAV of a 440 Hz tone.
void writeWav(const std::string& path, double seconds) {
    // The fraction is cut off: 0.05 s gives 1102.5, so 1102 samples, and 3.0 s gives 66150.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus two bytes per sample.
    // The 3 s tone has 132300 data bytes, so 132336 is written.
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, rate);
    // Bytes per second: 22050 frames of one 2-byte sample make 44100.
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    // The peak of 8000 stays well inside the int16_t range, so the cast cannot overflow.
    for (uint32_t i = 0; i < samples; ++i)
        put16(o, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    // The driver name has to be in the environment before a backend opens the device. This runs
    // once for the suite, so a test that changes the variable must put it back.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/td-sdl-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        tone_ = dir_ + "/tone.wav";
        blip_ = dir_ + "/blip.wav";
        writeWav(tone_, 3.0);
        writeWav(blip_, 0.05);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test reads it.
        std::ofstream(dir_ + "/broken.mp3") << "this is not audio";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Counts matching lines, not matches: a line that contains the text twice still adds one.
    size_t logCount(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : eng::logLines()) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string dir_, tone_, blip_;
};

TEST_F(SdlMixerBackendTest, PlaysEffectsAndMusicFromWavAndMp3Files) {
    SdlMixerBackend sdl;
    ASSERT_TRUE(sdl.isOpen()) << (eng::logLines().empty() ? "" : eng::logLines().back());
    std::vector<std::string> files = {tone_};
    // The game's sounds are MP3; lame makes one from the tone when it is installed.
    std::string mp3 = dir_ + "/tone.mp3";
    // A missing or failing lame gives a non-zero status, and the test then covers the WAV file
    // alone.
    if (std::system(("lame --quiet '" + tone_ + "' '" + mp3 + "' 2>/dev/null").c_str()) == 0) files.push_back(mp3);

    unsigned id = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Ids keep rising across files, 1 and 2 for the WAV, 3 and 4 for the MP3, so nothing left
        // from the first file can satisfy a check on the second.
        unsigned once = ++id, looped = ++id;
        sdl.setEffectsVolume(0.5f);
        sdl.playEffect(once, file, false);
        sdl.playEffect(looped, file, true);
        EXPECT_TRUE(sdl.isEffectPlaying(once));
        EXPECT_TRUE(sdl.isEffectPlaying(looped));
        sdl.stopEffect(once);
        EXPECT_FALSE(sdl.isEffectPlaying(once));
        EXPECT_TRUE(sdl.isEffectPlaying(looped)) << "stopping one id leaves the others";
        sdl.pauseAllEffects();
        sdl.resumeAllEffects();
        EXPECT_TRUE(sdl.isEffectPlaying(looped));
        sdl.stopAllEffects();
        EXPECT_FALSE(sdl.isEffectPlaying(looped));

        sdl.setMusicVolume(0.25f);
        sdl.playMusic(file, true);
        EXPECT_TRUE(sdl.musicActive());
        sdl.pauseMusic();
        sdl.resumeMusic();
        EXPECT_TRUE(sdl.musicActive());
        sdl.stopMusic();
        EXPECT_FALSE(sdl.musicActive());
    }
    // Every call above must have succeeded without a word in the log; front() is evaluated only
    // when the check fails, that is, when a line exists.
    EXPECT_TRUE(eng::logLines().empty()) << eng::logLines().front();
}

TEST_F(SdlMixerBackendTest, ShortEffectsEndAndTheirIdsDoNotStopLaterSounds) {
    SdlMixerBackend sdl;
    ASSERT_TRUE(sdl.isOpen());
    sdl.playEffect(1, blip_, false);
    // The limit turns an effect that never ends into a failed assertion instead of a hanging test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sdl.isEffectPlaying(1) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(sdl.isEffectPlaying(1)) << "a 50 ms effect must end";

    // Its channel is free again; whatever takes it must not answer to the old id.
    for (unsigned id = 2; id < 2 + static_cast<unsigned>(sdl.channelCount()); ++id) sdl.playEffect(id, tone_, true);
    // Id 1 has finished, so this must do nothing. If the backend still tied the id to its old
    // channel, one of the looped tones would stop here.
    sdl.stopEffect(1);
    for (unsigned id = 2; id < 2 + static_cast<unsigned>(sdl.channelCount()); ++id)
        EXPECT_TRUE(sdl.isEffectPlaying(id)) << id;
}

TEST_F(SdlMixerBackendTest, GrowsTheMixerWhenEveryChannelIsBusy) {
    SdlMixerBackend sdl;
    ASSERT_TRUE(sdl.isOpen());
    // Asks for eight sounds more than there are channels: 16 channels would mean 24 looped tones,
    // none of which ends by itself to make room.
    const unsigned count = static_cast<unsigned>(sdl.channelCount()) + 8;
    for (unsigned id = 1; id <= count; ++id) sdl.playEffect(id, tone_, true);
    EXPECT_GE(sdl.channelCount(), static_cast<int>(count));
    for (unsigned id = 1; id <= count; ++id) EXPECT_TRUE(sdl.isEffectPlaying(id)) << id;
}

TEST_F(SdlMixerBackendTest, MissingOrUndecodableFilesPlayNothingAndLogOnce) {
    auto& audio = eng::AudioEngine::instance();
    audio.reset();
    audio.setBackend(std::make_unique<SdlMixerBackend>());
    eng::FileUtils::instance().setSearchPaths({dir_});
    // Three rounds of four failing calls make twelve failures, yet each kind of failure may log
    // just one line.
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("gone.mp3");
        audio.playBackgroundMusic("gone music.mp3", true);
        audio.playEffect("broken.mp3");
        audio.playBackgroundMusic("broken.mp3", false);
    }
    EXPECT_EQ(logCount("sound file not found: gone.mp3"), 1u);
    EXPECT_EQ(logCount("sound file not found: gone music.mp3"), 1u);
    // The same broken file is reported twice in all, once as an effect and once as music, because
    // the two messages differ.
    EXPECT_EQ(logCount("cannot load sound " + dir_ + "/broken.mp3"), 1u);
    EXPECT_EQ(logCount("cannot play music " + dir_ + "/broken.mp3"), 1u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    unsigned id = audio.playEffect("tone.wav");
    auto* sdl = dynamic_cast<SdlMixerBackend*>(&audio.backend());
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(sdl->isEffectPlaying(id)) << "the facade's ids are the backend's";
    audio.stopEffect(id);
    EXPECT_FALSE(sdl->isEffectPlaying(id));

    // The engine and the file search path are singletons that outlive this test, so both are put
    // back before the directory is removed.
    audio.setBackend(nullptr);
    audio.reset();
    eng::FileUtils::instance().setSearchPaths({});
}

TEST_F(SdlMixerBackendTest, ADeviceThatCannotOpenFallsBackToSilence) {
    // The inner block destroys the backend before the dummy driver is restored for later tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixerBackend sdl;
        EXPECT_FALSE(sdl.isOpen());
        EXPECT_EQ(logCount("audio: no sound"), 1u);
        sdl.playMusic(tone_, true);
        sdl.playEffect(1, tone_, false);
        sdl.setEffectsVolume(0.5f);
        sdl.stopAllEffects();
        EXPECT_FALSE(sdl.musicActive());
        EXPECT_FALSE(sdl.isEffectPlaying(1));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
