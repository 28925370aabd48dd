// Voice lines in the player's language, played as a player plays, on the built assets: from the
// title to the first drive in Japanese, Arabic, Hindi and German every voice line the game starts
// is that language's own file; and a language chosen in the chooser on an English title speaks
// from the next line on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "AppDelegate.h"
#include "StoryWalk.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace walk {
namespace {

// The voice lines of the sound list.
std::set<std::string> voiceLines() {
    std::ifstream in(std::string(TD_SOURCE_DIR) + "/Resources/sounds/sounds.json");
    nlohmann::json list = nlohmann::json::parse(in);
    std::set<std::string> out;
    for (const auto& s : list["sounds"])
        if (s["kind"] == "voice") out.insert(s["name"].get<std::string>());
    return out;
}

// The voice lines started since call `from`: (file asked for, path played).
std::vector<std::pair<std::string, std::string>> voicesPlayed(size_t from = 0) {
    static const std::set<std::string> voices = voiceLines();
    std::vector<std::pair<std::string, std::string>> out;
    const auto& calls = eng::AudioEngine::instance().calls();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].call == "playEffect" && voices.count(calls[i].file)) out.emplace_back(calls[i].file, calls[i].path);
    return out;
}

class VoiceLanguageWalk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::clearLogLines(); }
};

TEST_P(VoiceLanguageWalk, FromTheTitleToTheFirstDriveEveryVoiceLineIsTheLanguagesOwn) {
    const std::string code = GetParam();
    WalkOptions o;
    o.lang = code;
    Player p(o);
    ASSERT_TRUE(p.launch());
    const std::vector<Step> table = storySteps();
    ASSERT_EQ(play(p, table, 0, 3), 3u) << p.error();  // title, first room, map
    ASSERT_TRUE(p.waitForScreen("CarRideView")) << p.error();
    p.wait(5);  // the ride's three spoken instructions
    ASSERT_TRUE(p.ok()) << p.error();

    const auto played = voicesPlayed();
    std::set<std::string> files;
    for (const auto& [file, path] : played) {
        SCOPED_TRACE(file);
        EXPECT_EQ(path, "voice/" + code + "/" + file);
        EXPECT_TRUE(eng::FileUtils::fileExists(o.resources + "/" + path));
        files.insert(file);
    }
    for (const char* must : {"tiara dash.mp3", "msg1.mp3", "TIME TO DO THE CAR RACING.mp3",
                             "USE THE ARROW KEYS TO PLAY .mp3", "COLLECT THE LIGHT BULBS BUT WATCH OUT FOR THE NAILS.mp3"})
        EXPECT_TRUE(files.count(must)) << must << " was not spoken";
}

INSTANTIATE_TEST_SUITE_P(Languages, VoiceLanguageWalk, ::testing::Values("ja", "ar", "hi", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// German chosen in the chooser on an English title: the title spoken at launch is English, the
// title line of the new main screen (the next voice line) is German.
TEST(VoiceLanguageChoice, TheNextLineAfterChoosingGermanIsGerman) {
    eng::setLogToStderr(false);
    WalkOptions o;
    o.lang = "en";
    Player p(o);
    ASSERT_TRUE(p.launch());
    p.wait(2.6);
    auto before = voicesPlayed();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0], std::make_pair(std::string("tiara dash.mp3"), std::string("tiara dash.mp3")));

    p.tap({57, 540});  // the language button
    p.frames(2);
    // Rows are 90 high under a window whose top is at 668: row 10 (German) to the centre.
    for (float d : {500.0f, 161.0f}) {
        p.down({512, 130});
        p.frame();
        p.move({512, 130 + d});
        p.frame();
        p.move({512, 130 + d});
        p.frame();
        p.up({512, 130 + d});
        p.frame();
    }
    const size_t chosenAt = eng::AudioEngine::instance().calls().size();
    p.tap({512, 384});
    p.wait(1.5);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(LanguageID, 10);
    auto after = voicesPlayed(chosenAt);
    ASSERT_FALSE(after.empty()) << "the new title speaks";
    EXPECT_EQ(after[0], std::make_pair(std::string("tiara dash.mp3"), std::string("voice/de/tiara dash.mp3")));
    eng::clearLogLines();
}

}  // namespace
}  // namespace walk
