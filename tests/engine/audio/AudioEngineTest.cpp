#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

using eng::AudioCall;
using eng::AudioEngine;

namespace {

// Writes down what reaches the backend, to show what the facade forwards.
class BackendLog : public eng::AudioBackend {
public:
    // Holds a reference because the engine takes ownership of the backend; the lines stay readable
    // by the test without a pointer to this object.
    explicit BackendLog(std::vector<std::string>& out) : out_(out) {}
    // The suffix appears only for a looping call, so an expected line without " loop" also asserts
    // that the flag arrived as false.
    void playMusic(const std::string& p, bool loop) override { add("playMusic " + p + (loop ? " loop" : "")); }
    void pauseMusic() override { add("pauseMusic"); }
    void resumeMusic() override { add("resumeMusic"); }
    void stopMusic() override { add("stopMusic"); }
    // Answers from a flag and writes no line, so asking whether music plays cannot disturb an
    // expected sequence.
    bool musicActive() const override { return active; }
    // std::to_string prints six decimals, so 0.5 is logged as "musicVolume 0.500000" and
    // expectations must spell it that way.
    void setMusicVolume(float v) override { add("musicVolume " + std::to_string(v)); }
    void playEffect(unsigned id, const std::string& p, bool loop) override {
        add("playEffect " + std::to_string(id) + " " + p + (loop ? " loop" : ""));
    }
    void stopEffect(unsigned id) override { add("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { add("stopAllEffects"); }
    void pauseAllEffects() override { add("pauseAllEffects"); }
    void resumeAllEffects() override { add("resumeAllEffects"); }
    void setEffectsVolume(float v) override { add("effectsVolume " + std::to_string(v)); }
    void preloadEffect(const std::string& p) override { add("preload " + p); }
    // Public so that a test can act out a track ending by itself, with no call made on the engine.
    bool active = true;

private:
    void add(const std::string& s) { out_.push_back(s); }
    std::vector<std::string>& out_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    // Detaches whatever backend an earlier test left and resets the engine before installing this
    // test's frame counter, so ids start at 1 and the record starts empty.
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/td-audio-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // The names keep their capitals and odd spaces, as in "EXCELLENT .mp3", so a lookup that
        // trimmed or normalised names would miss them. The content is not real audio; these tests
        // depend only on the files being found.
        for (const char* name : {"main music.mp3", "Other button.mp3", "EXCELLENT .mp3"})
            std::ofstream(dir_ + "/" + name) << "sound";
        eng::FileUtils::instance().setSearchPaths({dir_});
        audio().setBackend(nullptr);
        audio().reset();
        // The lambda captures the fixture, which makes its removal in TearDown necessary: a later
        // call would otherwise read a destroyed object.
        audio().setFrameCounter([this] { return frame_; });
    }
    // Undoes SetUp on the singletons while the fixture's members still exist, and deletes the
    // folder only once the search paths no longer name it.
    void TearDown() override {
        audio().setFrameCounter(nullptr);
        audio().setBackend(nullptr);
        audio().reset();
        eng::FileUtils::instance().setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
    // still counts once.
    size_t logCount(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : eng::logLines()) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string dir_;
    // Tests assign this to move time on; the engine sees the new number through the counter
    // lambda.
    long frame_ = 0;
    std::vector<std::string> seen_;  // outlives TearDown, which still talks to the backend
};

// Runs with no backend attached, which shows that recording does not depend on one.
TEST_F(AudioEngineTest, RecordsEveryCallInOrderWithFrameAndFields) {
    frame_ = 5;
    audio().setBackgroundMusicVolume(0.5f);
    audio().playBackgroundMusic("main music.mp3", true);
    frame_ = 60;
    // The first effect after a reset gets id 1, which is why the table below can hold a literal 1
    // for both the play and the stop.
    unsigned id = audio().playEffect("Other button.mp3");
    audio().stopEffect(id);
    frame_ = 61;
    audio().pauseBackgroundMusic();
    // Zero is a real volume and must be recorded as present, unlike a call that carries no volume.
    audio().setBackgroundMusicVolume(0);
    audio().setEffectsVolume(0);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    audio().preloadEffect("Other button.mp3");  // not a recorded call

    // One column per optional field serves two checks: its sentinel says whether the matching
    // has-flag should be set, and otherwise it is the value to compare.
    struct Expected {
        long frame;
        const char* call;
        const char* file;  // null: no file field
        int id;            // -1: no id field
        int loop;          // -1: no loop field
        float volume;      // < 0: no volume field
    };
    const Expected expected[] = {
        {5, "setBackgroundMusicVolume", nullptr, -1, -1, 0.5f},
        {5, "playBackgroundMusic", "main music.mp3", -1, 1, -1},
        {60, "playEffect", "Other button.mp3", 1, 0, -1},
        {60, "stopEffect", nullptr, 1, -1, -1},
        {61, "pauseBackgroundMusic", nullptr, -1, -1, -1},
        {61, "setBackgroundMusicVolume", nullptr, -1, -1, 0},
        {61, "setEffectsVolume", nullptr, -1, -1, 0},
        {61, "pauseAllEffects", nullptr, -1, -1, -1},
        {61, "resumeAllEffects", nullptr, -1, -1, -1},
        {61, "resumeBackgroundMusic", nullptr, -1, -1, -1},
        {61, "stopAllEffects", nullptr, -1, -1, -1},
        {61, "stopBackgroundMusic", nullptr, -1, -1, -1},
    };
    const auto& calls = audio().calls();
    // Fatal on purpose: the loop indexes the table by position in the record, so a longer record
    // would read past its end. Thirteen calls were made above and twelve rows are expected, since
    // the preload leaves none.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        const AudioCall& c = calls[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(std::to_string(i) + " " + e.call);
        EXPECT_EQ(c.frame, e.frame);
        EXPECT_EQ(c.call, e.call);
        EXPECT_EQ(c.hasFile, e.file != nullptr);
        if (e.file) {
            EXPECT_EQ(c.file, e.file);
        }
        EXPECT_EQ(c.hasId, e.id >= 0);
        // The value is compared only where the field should be present; the contents of an absent
        // field are left unspecified.
        if (e.id >= 0) {
            EXPECT_EQ(c.id, e.id);
        }
        EXPECT_EQ(c.hasLoop, e.loop >= 0);
        if (e.loop >= 0) {
            EXPECT_EQ(c.loop, e.loop == 1);
        }
        EXPECT_EQ(c.hasVolume, e.volume >= 0);
        if (e.volume >= 0) {
            EXPECT_EQ(c.volume, e.volume);
        }
    }
    audio().clearCalls();
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndGrowUntilReset) {
    EXPECT_EQ(audio().playEffect("Other button.mp3"), 1u);
    EXPECT_EQ(audio().playEffect("EXCELLENT .mp3", true), 2u);
    EXPECT_EQ(audio().playEffect("not there.mp3"), 3u) << "a missing file still takes an id";
    // Moves both volumes off 1 so that the checks after the reset can tell a restored value from
    // an untouched one.
    audio().setEffectsVolume(0.25f);
    audio().setBackgroundMusicVolume(0.5f);
    audio().reset();
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio().playEffect("Other button.mp3"), 1u);
}

TEST_F(AudioEngineTest, ForwardsResolvedPathsAndSkipsMissingFiles) {
    auto backend = std::make_unique<BackendLog>(seen_);
    // Set before the backend exists, so 0.5 can reach it only by being passed on when it is
    // attached. Music was not touched and arrives as 1.
    audio().setEffectsVolume(0.5f);
    audio().setBackend(std::move(backend));
    EXPECT_EQ(seen_, (std::vector<std::string>{"musicVolume 1.000000", "effectsVolume 0.500000"}))
        << "a new backend gets the current volumes";
    // Drops the two volume lines and the recorded setEffectsVolume, so both later checks count
    // only what follows.
    seen_.clear();
    audio().clearCalls();

    audio().playBackgroundMusic("main music.mp3", true);
    unsigned a = audio().playEffect("EXCELLENT .mp3", true);
    // The same missing name is asked for three times, twice to play and once to preload, yet only
    // one log line is expected.
    audio().playEffect("missing voice.mp3");
    audio().playEffect("missing voice.mp3");
    audio().preloadEffect("missing voice.mp3");
    audio().stopEffect(a);
    EXPECT_EQ(seen_, (std::vector<std::string>{"playMusic " + dir_ + "/main music.mp3 loop",
                                              "playEffect 1 " + dir_ + "/EXCELLENT .mp3 loop",
                                              "stopEffect 1"}));
    EXPECT_EQ(logCount("sound file not found: missing voice.mp3"), 1u) << "logged once, by name";
    // Five are the music, three effects and the stop; the preload is not recorded.
    EXPECT_EQ(audio().calls().size(), 5u) << "calls with a missing file are still recorded";
}

TEST_F(AudioEngineTest, EffectsPlayTheLocalisedFolderFileWhenThereIsOneAndRecordThePath) {
    std::filesystem::create_directories(dir_ + "/voice/ja");
    std::ofstream(dir_ + "/voice/ja/EXCELLENT .mp3") << "sound";
    // A localised copy of the music exists too, so getting the shared path for it below proves
    // that the folder was ignored and not merely lacking the file.
    std::ofstream(dir_ + "/voice/ja/main music.mp3") << "sound";
    std::string folder = "voice/ja";
    int asked = 0;
    // Captures locals by reference, so changing `folder` takes effect at the next lookup. It must
    // be removed before those locals go out of scope, as is done after the last call.
    audio().setLocalisedFolder([&] { ++asked; return folder; });
    audio().setBackend(std::make_unique<BackendLog>(seen_));
    // Attaching the backend sent it the current volumes; they are not part of this test's
    // sequence.
    seen_.clear();

    audio().playEffect("EXCELLENT .mp3");
    audio().playEffect("Other button.mp3");
    audio().playBackgroundMusic("main music.mp3", true);
    // Takes id 3 without reaching the backend, which is why the expected ids jump from 2 to 4.
    audio().playEffect("missing voice.mp3");
    folder = "voice/de";  // a language without its own file: the shared one
    audio().playEffect("EXCELLENT .mp3");
    folder = "";
    audio().playEffect("EXCELLENT .mp3");
    audio().playEffect("voice/ja/EXCELLENT .mp3");  // a nested name is its own file
    audio().setLocalisedFolder(nullptr);

    EXPECT_EQ(seen_, (std::vector<std::string>{"playEffect 1 " + dir_ + "/voice/ja/EXCELLENT .mp3",
                                              "playEffect 2 " + dir_ + "/Other button.mp3",
                                              "playMusic " + dir_ + "/main music.mp3 loop",
                                              "playEffect 4 " + dir_ + "/EXCELLENT .mp3",
                                              "playEffect 5 " + dir_ + "/EXCELLENT .mp3",
                                              "playEffect 6 " + dir_ + "/voice/ja/EXCELLENT .mp3"}))
        << "music is never localised";
    std::vector<std::pair<std::string, std::string>> recorded;
    for (const AudioCall& c : audio().calls()) {
        // Holds for the missing file too: its path is present but empty, so a failed lookup can be
        // told from a call that has no path field.
        EXPECT_TRUE(c.hasPath);
        recorded.emplace_back(c.file, c.path);
    }
    EXPECT_EQ(recorded, (std::vector<std::pair<std::string, std::string>>{
                            {"EXCELLENT .mp3", "voice/ja/EXCELLENT .mp3"},
                            {"Other button.mp3", "Other button.mp3"},
                            {"main music.mp3", "main music.mp3"},
                            {"missing voice.mp3", ""},
                            {"EXCELLENT .mp3", "EXCELLENT .mp3"},
                            {"EXCELLENT .mp3", "EXCELLENT .mp3"},
                            {"voice/ja/EXCELLENT .mp3", "voice/ja/EXCELLENT .mp3"}}))
        << "`file` stays the name asked for; `path` is the file played";
    // Six playEffect calls, including the missing file and the nested name; the one music call
    // adds nothing.
    EXPECT_EQ(asked, 6) << "the folder is asked afresh for every effect, never for music";
}

TEST_F(AudioEngineTest, MusicPlayingStateFollowsTheCalls) {
    auto owned = std::make_unique<BackendLog>(seen_);
    // Taken before the move empties `owned`; it stays usable because the engine keeps this backend
    // until TearDown.
    BackendLog* backend = owned.get();
    audio().setBackend(std::move(owned));

    // The backend already reports active music here, so false shows that the engine also needs its
    // own record of a started track.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("main music.mp3", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    backend->active = false;  // the track ended by itself
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // With the backend active again, the false after the stop can come only from the engine's
    // state.
    backend->active = true;
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume does not restart stopped music";
    audio().playBackgroundMusic("main music.mp3", true);
    audio().playBackgroundMusic("no such track.mp3", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "a missing track replaces the old one with silence";
}

TEST_F(AudioEngineTest, VolumesOutsideZeroToOneAreClampedAndLogged) {
    // The last row is the special one: NaN is neither below 0 nor above 1, so a clamp written with
    // those two comparisons alone would let it through.
    const struct {
        float given, applied;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {1.5f, 1}, {-0.2f, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Cleared for each case, so the count below belongs to one value.
        eng::clearLogLines();
        audio().setBackgroundMusicVolume(c.given);
        audio().setEffectsVolume(c.given);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.applied);
        EXPECT_EQ(audio().getEffectsVolume(), c.applied);
        // The record holds the volume applied, not the one given: 1.5 is recorded as 1. The last
        // entry is the effects call, made second.
        EXPECT_EQ(audio().calls().back().volume, c.applied);
        // Both comparisons are false for NaN, so it counts as out of range and must be logged.
        // Each of the two setters logs once, hence 2.
        bool inRange = c.given >= 0 && c.given <= 1;
        EXPECT_EQ(logCount("is outside 0..1"), inRange ? 0u : 2u);
    }
}

}  // namespace
