// Launch through the real headless runner: design frame, progress keys, language resolution,
// banner keys, the splash and the hand-over to the main screen.
#include "GameTestSupport.h"

namespace {
using td::test::hostCalls;
using td::test::runGame;

// Keeps the first argument of each call_multilang in call order, so a case checks the values and
// how often the host was told. The host hears strings while LanguageID is a number, hence "13"
// beside 13 in the table.
std::vector<std::string> toldIndices(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& c : hostCalls(dump, "call_multilang")) out.push_back(c["args"][0]);
    return out;
}

// told and languageId are kept apart because they can differ: on an Italian device the host hears
// "25" while the game runs in language 13.
struct LanguageCase {
    const char* what;
    const char* lang;
    std::vector<std::string> sets;
    std::vector<std::string> told;  // the indices call_multilang hears, in order
    int languageId;                 // LanguageID when launch ends
};

// Each case is a launch of its own. A stored language counts only together with its flag: 10 with
// IsLocalAppLanguage=true beats the device's "en" and ends as 10, while the same 10 without the
// flag leaves "it" at 25 for the host and 13 for the game.
TEST(Startup, LanguageResolutionAndWhatTheHostIsTold) {
    const LanguageCase cases[] = {
        {"English device", "en", {}, {"13"}, 13},
        {"Italian device: told its own index, then English", "it", {}, {"25"}, 13},
        {"German device: a title language keeps its index", "de", {}, {"10"}, 10},
        {"Malay is in no table entry", "ms", {}, {"13"}, 13},
        {"\"em\" is a place holder but still a code of the table", "em", {}, {"12"}, 13},
        {"German chosen on an English device: told twice", "en",
         {"IsLocalAppLanguage=true", "MyMultiLanguageID=10"}, {"10", "10"}, 10},
        {"a stored choice outside 0-54 reads as English", "it",
         {"IsLocalAppLanguage=true", "MyMultiLanguageID=77"}, {"13", "13"}, 13},
        {"a stored index without the chosen flag is ignored", "it", {"MyMultiLanguageID=10"}, {"25"}, 13},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--lang", c.lang};
        // Every setting needs its own --set in front, so the two settings of the chosen German
        // case add four arguments.
        for (const std::string& s : c.sets) args.insert(args.end(), {"--set", s});
        td::test::GameRun run = runGame("dump -\n", args);
        // A failing ASSERT leaves the whole test, so later cases do not run; the EXPECTs further
        // down let the loop go on.
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.dumps.size(), 1u);
        const nlohmann::json& d = run.dumps[0];
        EXPECT_EQ(toldIndices(d), c.told);
        EXPECT_EQ(d["globals"]["LanguageID"], c.languageId);
    }
}

// No --set is passed, so the values checked here come from launch itself. The environment variable
// is cleared first because it is another source of the tracking id.
TEST(Startup, FirstLaunchSeedsTheStoreAndTheDesignFrame) {
    ::unsetenv("TIARADASH_TRACKING_ID");
    td::test::GameRun run = runGame("dump -\n", {"--lang", "en"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json& d = run.dumps.at(0);
    EXPECT_EQ(d["defaults"]["LevelNo"], 1);
    EXPECT_EQ(d["defaults"]["CarLevelNo"], 1);
    EXPECT_EQ(d["defaults"]["MobileLevelNo"], 1);
    EXPECT_EQ(d["defaults"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(d["defaults"]["Ad_Gravity_Bottom"], true);
    // The whole object is compared, so an extra or missing member fails too. The JSON library
    // compares numbers by value, so 1024 and 1024.0 are equal.
    EXPECT_EQ(d["globals"]["My_ScreenSize"], (nlohmann::json{{"height", 768.0}, {"width", 1024.0}}));
    const nlohmann::json& g = d["globals"];
    EXPECT_EQ(g["musicBG"], 1);
    EXPECT_EQ(g["musicVocal"], 1);
    EXPECT_EQ(g["ScalePixels"], 100.0);
    EXPECT_EQ(g["whichLevel"], 0);
    EXPECT_EQ(g["WhichMap"], 0);
    EXPECT_EQ(g["hair_var"], 9);
    for (const char* ten : {"EyeBall_var", "dress_var", "handPursce_var", "sandle_var", "hairband_var"}) EXPECT_EQ(g[ten], 10) << ten;
    for (const char* zero : {"LipStick_var", "EyeShadow_var", "EyeLash_var", "blush_var"}) EXPECT_EQ(g[zero], 0) << zero;
    for (const char* flag : {"isFirstView", "isRiverViewReady", "isMultiLanguagePopupOpen"}) EXPECT_EQ(g[flag], false) << flag;
    // The key must be present and hold null. contains comes first because reading a missing key
    // from a const JSON object is undefined.
    for (const char* overlay : {"setObj1", "mobileViewObject", "particalmap", "hintRiver", "mblRiverObj", "MultiLangObj1"})
        EXPECT_TRUE(g.contains(overlay) && g[overlay].is_null()) << overlay;

    // The music is set to half volume at launch; nothing plays yet.
    ASSERT_FALSE(d["audio"].empty());
    EXPECT_EQ(d["audio"][0]["call"], "setBackgroundMusicVolume");
    EXPECT_EQ(d["audio"][0]["volume"], 0.5);

    // No tracking id was given: the host gets an empty one and the log says so.
    auto tracker = hostCalls(d, "setTrackerWithTrackingId");
    ASSERT_EQ(tracker.size(), 1u);
    EXPECT_EQ(tracker[0]["args"], nlohmann::json::array({""}));
    bool said = false;
    // The text may stand anywhere in a log line, and a hit is kept once found.
    for (const auto& line : d["log"]) said = said || line.get<std::string>().find("no tracking id") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(d["host"][0]["call"], "setTrackerWithTrackingId");  // the first thing launch does
}

TEST(Startup, TrackingIdComesFromTheOptionOrTheEnvironment) {
    td::test::GameRun byOption = runGame("dump -\n", {"--option", "tracking_id=UA-1234-5"});
    ASSERT_EQ(byOption.exitCode, 0) << byOption.stderrText;
    EXPECT_EQ(hostCalls(byOption.dumps.at(0), "setTrackerWithTrackingId").at(0)["args"][0], "UA-1234-5");

    ::setenv("TIARADASH_TRACKING_ID", "UA-9-9", 1);
    // The variable is removed right after this run, before the assertions: a failing ASSERT
    // returns from the test and would leave the id set for later tests in this process.
    td::test::GameRun byEnv = runGame("dump -\n", {});
    ::unsetenv("TIARADASH_TRACKING_ID");
    ASSERT_EQ(byEnv.exitCode, 0) << byEnv.stderrText;
    EXPECT_EQ(hostCalls(byEnv.dumps.at(0), "setTrackerWithTrackingId").at(0)["args"][0], "UA-9-9");
}

TEST(Startup, RelaunchKeepsStoredProgress) {
    td::test::GameRun run = runGame("dump -\n", {"--set", "LevelNo=3", "--set", "CarLevelNo=2", "--set", "MobileLevelNo=0"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json& d = run.dumps.at(0);
    EXPECT_EQ(d["defaults"]["LevelNo"], 3);
    EXPECT_EQ(d["defaults"]["CarLevelNo"], 2);
    EXPECT_EQ(d["defaults"]["MobileLevelNo"], 1);  // 0 counts as absent
}

// The dumps are taken after frames 29, 30 and 31. At 60 frames a second the half second ends with
// frame 30, so the first dump is the last sight of the splash and the second the first of the main
// screen. LevelNo starts at 3 so that the restart to 1 is visible.
TEST(Startup, SplashGivesWayToTheMainScreenAfterHalfASecondWithoutTransition) {
    td::test::GameRun run = runGame("frames 29\ndump -\nframes 1\ndump -\nframes 1\ndump -\n",
                                    {"--lang", "en", "--set", "LevelNo=3"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 3u);
    const nlohmann::json& splash = run.dumps[0];
    EXPECT_EQ(splash["scene"], "SplashScreen");
    EXPECT_EQ(splash["transition"], false);
    // The splash hides the promotion button and popup and sends no analytics name.
    EXPECT_EQ(hostCalls(splash, "hideMore").size(), 1u);
    EXPECT_EQ(hostCalls(splash, "mainScreenFalse").size(), 1u);
    EXPECT_TRUE(hostCalls(splash, "sendScreen").empty());
    bool sprite = false;
    // The picture must sit at 512, 384, the centre of the 1024 by 768 design frame. The flag
    // starts false, so a missing picture fails as well.
    for (const auto& n : splash["nodes"])
        if (n["image"] == "Default~ipad 2.png") sprite = n["x"] == 512.0 && n["y"] == 384.0;
    EXPECT_TRUE(sprite);

    for (int i : {1, 2}) {
        const nlohmann::json& d = run.dumps[i];
        EXPECT_EQ(d["scene"], "MainScreen");
        EXPECT_EQ(d["transition"], false);
    }
    auto sent = hostCalls(run.dumps[2], "sendScreen");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["args"][0], "tiaradash_MainScreen");
    EXPECT_EQ(sent[0]["frame"], 30);
    // The main screen starts the story again.
    EXPECT_EQ(run.dumps[2]["defaults"]["LevelNo"], 1);
}

TEST(Startup, BackgroundSilencesAndForegroundRestoresWhatTheSwitchesAllow) {
    td::test::GameRun run = runGame("frames 2\nbackground\nframes 2\ndump -\nforeground\nframes 1\ndump -\n", {});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Turns each audio record into its call name, followed by the volume if there is one. dump()
    // writes a floating zero as "0.0", which the expected strings rely on.
    auto calls = [](const nlohmann::json& d) {
        std::vector<std::string> out;
        for (const auto& a : d["audio"])
            out.push_back(a["call"].get<std::string>() + (a["volume"].is_null() ? "" : " " + a["volume"].dump()));
        return out;
    };
    EXPECT_EQ(calls(run.dumps.at(0)),
              (std::vector<std::string>{"setBackgroundMusicVolume 0.5", "pauseBackgroundMusic",
                                        "setBackgroundMusicVolume 0.0", "setEffectsVolume 0.0"}));
    // Timers stood still in the background: the splash is still showing.
    EXPECT_EQ(run.dumps[0]["scene"], "SplashScreen");
    // Audio records pile up from launch: this dump repeats the four earlier entries and adds the
    // three of the return. The music comes back at 1.0, not at the 0.5 set by launch.
    EXPECT_EQ(calls(run.dumps.at(1)),
              (std::vector<std::string>{"setBackgroundMusicVolume 0.5", "pauseBackgroundMusic",
                                        "setBackgroundMusicVolume 0.0", "setEffectsVolume 0.0",
                                        "resumeBackgroundMusic", "setBackgroundMusicVolume 1.0",
                                        "setEffectsVolume 1.0"}));
}

// Works in process instead of through the runner, so a test can set the sound switches directly.
class Lifecycle : public td::test::GameTest {};

TEST_F(Lifecycle, ForegroundLeavesASwitchedOffSoundSilent) {
    struct Case {
        int music, vocal;
        float musicVolume, effectsVolume;
    };
    // musicBG decides the music volume and musicVocal the effects volume, independently: 0 and 1
    // give volumes 0 and 1. Both switches on is the case of the runner test above.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 0, 1, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "musicBG " << c.music << ", musicVocal " << c.vocal);
        // The engine is one shared instance, so it is reset to keep one case's volumes out of the
        // next.
        eng::AudioEngine::instance().reset();
        musicBG = c.music;
        musicVocal = c.vocal;
        AppDelegate app;
        app.applicationDidEnterBackground();
        EXPECT_FALSE(eng::Director::instance().isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(eng::Director::instance().isAnimating());
        EXPECT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), c.musicVolume);
        EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), c.effectsVolume);
    }
}

}  // namespace
