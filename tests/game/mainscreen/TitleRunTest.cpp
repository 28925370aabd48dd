// The title screen through the real program, headless, from launch. The splash hands over at
// frame 30, so the title is created in frame 30 and its timers count from there.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/GameTestSupport.h"
#include "TitleResources.h"

namespace {
using nlohmann::json;
using td::test::hostCalls;
using namespace mainscreen_test;

// Drives the whole program with small text scripts and checks the JSON state it dumps along the
// way. Each test joins commands such as "wait", "frames", taps and "dump -" into one script,
// TitleRun::run executes it with the test pictures, and node, audio and audioCallsSince pick
// values out of the dumps. Frames are counted from launch at 60 a second, so times on the title
// are measured from this constant: 0.6 s after creation is frame 30 + 36 = 66.
constexpr int kCreated = 30;

// Ends with a newline so that commands can simply be joined; anything added after it starts a new
// script line.
std::string tapAt(float x, float y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// Returns the first node with this name as a reference into the dump, so the dump must outlive the
// result. A missing name fails the test without stopping it.
const json& node(const json& dump, const std::string& name) {
    for (const json& n : dump["nodes"])
        if (n["name"] == name) return n;
    // Static because a reference to it is returned.
    static const json none;
    ADD_FAILURE() << "no node named " << name;
    return none;
}

// Audio calls named `call` (and for `file`, when given) made in frames [from, to).
std::vector<json> audio(const json& dump, const std::string& call, const std::string& file = "", long from = 0,
                        long to = 1L << 40) {
    std::vector<json> out;
    for (const json& a : dump["audio"])
        if (a["call"] == call && (file.empty() || a["file"] == file) && a["frame"] >= from && a["frame"] < to)
            out.push_back(a);
    return out;
}

std::vector<std::string> audioCallsSince(const json& dump, long from) {
    std::vector<std::string> out;
    // Calls without a file keep the separating space, which is why expected entries such as
    // "stopAllEffects " end in one.
    for (const json& a : dump["audio"])
        if (a["frame"] >= from) out.push_back(a["call"].get<std::string>() + " " + (a["file"].is_string() ? a["file"].get<std::string>() : ""));
    return out;
}

class TitleRun : public ::testing::Test {
protected:
    // A failed exit code is reported with the program's error text, but the run is still returned,
    // so tests check the number of dumps before indexing them.
    td::test::GameRun run(const std::string& script, std::vector<std::string> args = {}) {
        // The resource folder goes in front, and a test's own options follow it.
        args.insert(args.begin(), {"--resources", resources.path()});
        td::test::GameRun r = td::test::runGame(script, args);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        return r;
    }
    TitleResources resources;
};

TEST_F(TitleRun, TakesOverFromTheSplashAndPlaysItsEntry) {
    // The dumps fall on the splash's last frame, the title's first, then 2.6 s and 3.2 s after
    // creation: before and after the idle loops start at 3 s.
    td::test::GameRun r = run("frames 29\ndump -\nframes 1\ndump -\nwait 2.6\ndump -\nwait 0.6\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_EQ(r.dumps[0]["scene"], "SplashScreen");
    const json& start = r.dumps[1];
    EXPECT_EQ(start["scene"], "MainScreen");
    EXPECT_EQ(start["transition"], false);

    // Everything starts out of sight: buttons at scale 0, title above the top, princess off the left.
    for (const char* b : {"languageButton", "voiceButton", "musicButton", "playButton"}) EXPECT_EQ(node(start, b)["scale_x"], 0.0) << b;
    EXPECT_EQ(node(start, "voiceButton")["image"], "MS_vocal_on.png");
    EXPECT_EQ(node(start, "musicButton")["image"], "MS_sound_on.png");
    EXPECT_EQ(node(start, "titleImage")["y"], 2000.0);
    EXPECT_EQ(node(start, "titleImage")["image"], "title.png");
    EXPECT_EQ(node(start, "titleLabel")["visible"], false);
    const json& princess = node(start, "princess");
    EXPECT_EQ(princess["class"], "SkeletonAnimation");
    EXPECT_EQ(princess["image"], "tiara dash.json");
    EXPECT_EQ(princess["z"], 5);
    EXPECT_EQ(princess["x"], -1000.0);

    const json& entered = r.dumps[2];
    for (const char* b : {"languageButton", "voiceButton", "musicButton", "playButton"}) EXPECT_EQ(node(entered, b)["scale_x"], 1.0) << b;
    EXPECT_EQ(node(entered, "princess")["x"], 240.0);
    EXPECT_EQ(node(entered, "princess")["y"], -25.0);
    const json& title = node(entered, "titleImage");
    EXPECT_EQ(title["shown"], true);
    EXPECT_EQ(title["x"], 708.0);
    EXPECT_EQ(title["y"], 584.0);
    // At 2.6 s the entry has finished and the wobble has not begun, so no action is running.
    EXPECT_EQ(node(entered, "playButton")["actions"], 0);

    // From 3 s on the title bobs and every button wobbles, for good.
    const json& idle = r.dumps[3];
    // At 3.2 s even the play button is still waiting for its turn, but the waiting loop already
    // counts as its one action.
    for (const char* n : {"titleImage", "languageButton", "voiceButton", "musicButton", "playButton"}) EXPECT_EQ(node(idle, n)["actions"], 1) << n;

    // The timers, in frames after creation: voice 0.6 s, music 1 s, promotion 2 s.
    auto voice = audio(idle, "playEffect", "tiara dash.mp3");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_EQ(voice[0]["frame"], kCreated + 36);
    auto music = audio(idle, "playBackgroundMusic", "main music.mp3");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["frame"], kCreated + 60);
    EXPECT_EQ(music[0]["loop"], true);
    std::vector<std::string> hostSince;
    // Frames are rewritten relative to creation, and the splash's earlier calls are dropped.
    for (const json& h : idle["host"])
        if (h["frame"] >= kCreated) hostSince.push_back(h["call"].get<std::string>() + "@" + std::to_string(h["frame"].get<int>() - kCreated));
    // The main screen never says it is not the main screen.
    EXPECT_EQ(hostSince, (std::vector<std::string>{"sendScreen@0", "showMore@120", "mainScreenTrue@120"}));
}

TEST_F(TitleRun, IdleLoopsBobTheTitleAndWobbleEachButtonInTurn) {
    // The loops start 3 s after creation (frame 210). The title is up at 600 half a second later;
    // each button waits its own time, then is at -a 0.6 s into its wobble and at +a 0.6 s after.
    constexpr int kLoops = kCreated + 180;
    struct Wobble {
        const char* button;
        int wait;  // seconds
        double angle;
    };
    // With the loops starting at frame 210, the play button is sampled at 210 + 60 + 36 = 306 and
    // at 342, and the language button, which waits 4 s, at 486 and 522.
    const Wobble wobbles[] = {{"playButton", 1, 10}, {"voiceButton", 2, 5}, {"musicButton", 3, 5}, {"languageButton", 4, 5}};
    std::vector<int> at{kLoops + 30};
    for (const Wobble& w : wobbles) at.insert(at.end(), {kLoops + 60 * w.wait + 36, kLoops + 60 * w.wait + 72});
    // A script can only move forward, so the frames must ascend whatever order the table has.
    std::sort(at.begin(), at.end());
    std::string script;
    int frame = 0;
    for (int f : at) {
        // Each command takes the distance from the previous dump: 240 first, then 306 - 240 = 66,
        // then 36.
        script += "frames " + std::to_string(f - frame) + "\ndump -\n";
        frame = f;
    }
    td::test::GameRun r = run(script);
    ASSERT_EQ(r.dumps.size(), at.size());
    // Finds a dump by its frame number, because after sorting its position no longer tells which
    // button it belongs to. When none matches it records a failure and returns the first, so the
    // caller still has a valid reference.
    auto dumpAt = [&](int f) -> const json& {
        for (const json& d : r.dumps)
            if (d["frame"] == f) return d;
        ADD_FAILURE() << "no dump at frame " << f;
        return r.dumps[0];
    };
    EXPECT_NEAR(node(dumpAt(kLoops + 30), "titleImage")["y"].get<double>(), 600.0, 1e-3);
    for (const Wobble& w : wobbles) {
        SCOPED_TRACE(w.button);
        const int start = kLoops + 60 * w.wait;
        EXPECT_NEAR(node(dumpAt(start + 36), w.button)["rotation"].get<double>(), -w.angle, 1e-3);
        EXPECT_NEAR(node(dumpAt(start + 72), w.button)["rotation"].get<double>(), w.angle, 1e-3);
    }
}

TEST_F(TitleRun, TouchesAndTheBackKeyInTheFirstTwoSecondsDoNothing) {
    // The taps begin 110 frames after creation, about 1.83 s, so still inside the two seconds.
    // Every control is tried, and the back key as well.
    std::string early = "frames 140\n" + tapAt(kPlayX, kPlayY) + tapAt(kVoiceX, kVoiceY) + tapAt(kMusicX, kMusicY) +
                        tapAt(kLanguageX, kLanguageY) + tapAt(kTitleX, kTitleY) + "back\nframes 1\ndump -\n";
    td::test::GameRun r = run(early + "frames 5\n" + tapAt(kVoiceX, kVoiceY) + "dump -\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& d = r.dumps[0];
    EXPECT_EQ(d["scene"], "MainScreen");
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["globals"]["musicVocal"], 1);
    EXPECT_EQ(d["globals"]["musicBG"], 1);
    // Only the title's own voice and music have played.
    EXPECT_EQ(audioCallsSince(d, kCreated), (std::vector<std::string>{"playEffect tiara dash.mp3", "playBackgroundMusic main music.mp3"}));
    // The back key reaches the host through getInstance, so an empty list means that the key was
    // ignored.
    EXPECT_TRUE(hostCalls(d, "getInstance").empty());
    EXPECT_EQ(hostCalls(d, "hideMore").size(), 1u);  // the splash's
    EXPECT_EQ(node(d, "playButton")["actions"], 0);
    // Just after 2 s the same screen answers.
    EXPECT_EQ(r.dumps[1]["globals"]["musicVocal"], 0);
}

TEST_F(TitleRun, PlayChangesTheSceneOnceEvenWhenPressedTwice) {
    std::string press = "down 708 354\nup 708 354\n";
    // Two presses follow each other with no frame command between them, then another tap and the
    // back key come during the fade. The last wait outlasts the fade, so the second dump shows the
    // next scene.
    td::test::GameRun r = run("wait 2.6\n" + press + press + "frames 2\n" + tapAt(kPlayX, kPlayY) + "back\nframes 1\ndump -\nwait 1.6\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& fading = r.dumps[0];
    EXPECT_EQ(fading["transition"], true);
    long pressed = 0;
    // The press is located by its hideMore call; the splash made its own no later than creation,
    // so it is skipped. Zero is left when no press was found, which the assertion below catches.
    for (const json& h : fading["host"])
        if (h["call"] == "hideMore" && h["frame"] > kCreated) pressed = h["frame"];
    ASSERT_GT(pressed, 0);
    EXPECT_EQ(hostCalls(fading, "hideMore").size(), 2u);  // the splash's and one press
    // The title has let go of the back key too.
    EXPECT_TRUE(hostCalls(fading, "getInstance").empty());
    // The order matters: effects are stopped first, or the sparkle sound would be cut off as well.
    // A second accepted press would have added its own pair.
    EXPECT_EQ(audioCallsSince(fading, pressed), (std::vector<std::string>{"stopAllEffects ", "playEffect particleSound.mp3"}));

    const json& room = r.dumps[1];
    EXPECT_EQ(room["scene"], "HiddenView1");
    EXPECT_EQ(room["transition"], false);
    int rooms = 0;
    // Adds one for each report of this scene, so a scene entered twice would give 2.
    for (const json& s : hostCalls(room, "sendScreen")) rooms += s["args"][0] == "tiaradash_HiddenView1";
    EXPECT_EQ(rooms, 1);
}

TEST_F(TitleRun, PlayBurstsSparklesAtTheButtonAndRoundFades) {
    // The frame after the press, before the fade has drawn a step: the burst is in the title.
    td::test::GameRun r = run("wait 2.6\ndown 708 354\nup 708 354\ndump -\n");
    const json& d = r.dumps.at(0);
    const json& burst = node(d, "playParticle");
    EXPECT_EQ(burst["class"], "ParticleSystem");
    EXPECT_EQ(burst["image"], "eventPartical1.plist");
    EXPECT_EQ(burst["x"], 714.0);
    // The burst sits 6 to the right of the button's centre and 4 below it.
    EXPECT_EQ(burst["y"], 350.0);
    EXPECT_EQ(burst["z"], 300);
    // The second run brackets the end of the fade: it is still going after 1.45 s and over six
    // frames, a tenth of a second, later.
    td::test::GameRun later = run("wait 2.6\n" + tapAt(kPlayX, kPlayY) + "frames 1\ndump -\nwait 1.45\ndump -\nframes 6\ndump -\n");
    ASSERT_EQ(later.dumps.size(), 3u);
    EXPECT_EQ(later.dumps[0]["transition"], true);
    EXPECT_EQ(later.dumps[1]["transition"], true);
    EXPECT_EQ(later.dumps[2]["transition"], false);
}

TEST_F(TitleRun, VoiceAndMusicSwitchesAndTheLanguageButtonOpensTheChooser) {
    std::string script = "wait 2.6\n";
    // Voice and music are each pressed twice, off and on again, and the language button comes last
    // because the chooser then covers the title. One dump follows each tap.
    for (auto [x, y] : {std::pair{kVoiceX, kVoiceY}, {kVoiceX, kVoiceY}, {kMusicX, kMusicY}, {kMusicX, kMusicY}, {kLanguageX, kLanguageY}})
        script += tapAt(x, y) + "dump -\n";
    td::test::GameRun r = run(script);
    ASSERT_EQ(r.dumps.size(), 5u);
    // What one tap should leave behind: the switch's new value, the button's picture and the audio
    // calls in order.
    struct Step {
        const char* button;
        const char* global;
        int value;
        const char* image;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        // Switching voice off makes no click.
        {"voiceButton", "musicVocal", 0, "MS_vocal_off.png", {"setEffectsVolume "}},
        {"voiceButton", "musicVocal", 1, "MS_vocal_on.png", {"playEffect Other button.mp3", "setEffectsVolume "}},
        {"musicButton", "musicBG", 0, "MS_sound_off.png", {"playEffect Other button.mp3", "setBackgroundMusicVolume "}},
        {"musicButton", "musicBG", 1, "MS_sound_on.png", {"playEffect Other button.mp3", "setBackgroundMusicVolume "}},
    };
    // Runs parallel to the steps: the volume carried by the last audio call of each one.
    const float volumes[] = {0, 1, 0, 1};
    long from = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const json& d = r.dumps[i];
        EXPECT_EQ(d["globals"][steps[i].global], steps[i].value);
        EXPECT_EQ(node(d, steps[i].button)["image"], steps[i].image);
        if (i == 0) {
            EXPECT_EQ(node(d, steps[i].button)["actions"], 1);  // the press
            // The first window opens two frames before the dump, which takes in the tap but not
            // the entry voice and music. Later windows open at the previous dump.
            from = d["frame"].get<long>() - 2;
        }
        EXPECT_EQ(audioCallsSince(d, from), steps[i].calls);
        // Setting the volume is the last call in every step, so the newest entry carries it.
        EXPECT_EQ(d["audio"].back()["volume"], volumes[i]);
        from = d["frame"].get<long>();
    }
    // The language button clicks and bounces, opens the chooser and hides the promotion button.
    const json& lang = r.dumps[4];
    EXPECT_EQ(audioCallsSince(lang, from), (std::vector<std::string>{"playEffect Other button.mp3"}));
    EXPECT_EQ(node(lang, "languageButton")["actions"], 1);
    EXPECT_EQ(lang["globals"]["isMultiLanguagePopupOpen"], true);
    EXPECT_EQ(node(lang, "scrollView")["class"], "VEScrollView");
    EXPECT_EQ(hostCalls(lang, "hideMore").size(), 2u);  // the splash's and the button's
}

TEST_F(TitleRun, ANewTitleShowsTheSwitchesAsTheyWereLeft) {
    // Switches both off, leaves through play and returns with the back key, so the pictures come
    // from a newly built title in the same run.
    td::test::GameRun r = run("wait 2.6\n" + tapAt(kVoiceX, kVoiceY) + tapAt(kMusicX, kMusicY) + tapAt(kPlayX, kPlayY) +
                              "wait 4\nback\nwait 1.6\ndump -\n");
    const json& d = r.dumps.at(0);
    ASSERT_EQ(d["scene"], "MainScreen");
    EXPECT_EQ(node(d, "voiceButton")["image"], "MS_vocal_off.png");
    EXPECT_EQ(node(d, "musicButton")["image"], "MS_sound_off.png");
}

TEST_F(TitleRun, BackKeyAsksTheHostAndStaysOnTheTitle) {
    td::test::GameRun r = run("wait 2.6\nback\nframes 1\nback\nframes 1\ndump -\n" + tapAt(kVoiceX, kVoiceY) + "dump -\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& d = r.dumps[0];
    EXPECT_EQ(d["scene"], "MainScreen");
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(hostCalls(d, "getInstance").size(), 2u);
    // Leaving through play stops the effects, so the absence of that call is another sign that the
    // title was not left.
    EXPECT_TRUE(audio(d, "stopAllEffects").empty());
    // The title stays alive: its buttons still answer.
    EXPECT_EQ(r.dumps[1]["globals"]["musicVocal"], 0);
}

TEST_F(TitleRun, TheFirstVisitRestartsTheStoredProgress) {
    // The stored values survive until frame 29, while the splash is up, and are reset by frame 30,
    // when the title is created.
    td::test::GameRun r = run("frames 29\ndump -\nframes 1\ndump -\n",
                              {"--set", "LevelNo=3", "--set", "CarLevelNo=2", "--set", "MobileLevelNo=4"});
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& splash = r.dumps[0]["defaults"];
    EXPECT_EQ(std::vector<int>({splash["LevelNo"], splash["CarLevelNo"], splash["MobileLevelNo"]}), (std::vector<int>{3, 2, 4}));
    const json& title = r.dumps[1]["defaults"];
    EXPECT_EQ(std::vector<int>({title["LevelNo"], title["CarLevelNo"], title["MobileLevelNo"]}), (std::vector<int>{1, 1, 1}));
}

TEST_F(TitleRun, TitleTapSpinsAndSpeaksOncePerOneAndAHalfSeconds) {
    // The second tap comes 0.5 s after the first and is ignored. The third comes 1.6 s after the
    // first but only 1.1 s after the second, so it also shows that an ignored tap does not extend
    // the wait.
    td::test::GameRun r = run("wait 3.5\n" + tapAt(kTitleX, kTitleY) + "dump -\nwait 0.5\n" + tapAt(kTitleX, kTitleY) +
                              "wait 1.1\n" + tapAt(kTitleX, kTitleY) + "dump -\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(node(r.dumps[0], "titleImage")["actions"], 2);  // the bob and the spin
    EXPECT_EQ(audio(r.dumps[1], "playEffect", "tiara dash.mp3").size(), 3u);  // creation, first and third tap
}

// One launch and the title it should give. The first two letters of the name must be the code of
// the language whose text is expected, because the test cuts them out to build that text.
struct LanguageCase {
    const char* name;
    std::vector<std::string> args;
    int languageId;
    const char* shown;
    const char* image;  // the title picture (shown or not)
    double fontSize;    // the label's
};

// Found by the test framework through the argument's namespace, so a failure prints the case's
// name instead of its raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class TitleLanguage : public TitleRun, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TitleLanguage, TitleIsThePictureOrTheLabel) {
    const LanguageCase& c = GetParam();
    td::test::GameRun r = run("wait 2.6\ndump -\n", c.args);
    const json& d = r.dumps.at(0);
    EXPECT_EQ(d["globals"]["LanguageID"], c.languageId);
    // The expected node decides the other one: exactly one of picture and label may be seen, and
    // both stand at the same point.
    const bool label = std::string(c.shown) == "titleLabel";
    const json& shown = node(d, c.shown);
    const json& hidden = node(d, label ? "titleImage" : "titleLabel");
    EXPECT_EQ(shown["shown"], true);
    EXPECT_EQ(shown["x"], 708.0);
    EXPECT_EQ(shown["y"], 584.0);
    EXPECT_EQ(hidden["visible"], false);
    EXPECT_EQ(node(d, "titleImage")["image"], c.image);
    const json& text = node(d, "titleLabel");
    // The label gets its text, font and size even while the picture is shown, so these checks hold
    // for every case.
    EXPECT_EQ(text["font_size"], c.fontSize);
    EXPECT_EQ(text["font"], "Aparajita");
    // The dump widens a float, so the float literal is needed; 0.7 as a double differs in the
    // later digits and would not be equal.
    EXPECT_EQ(text["scale_x"].get<double>(), 0.7f);
    // "en_for_ms" gives "tiara dash [en]" and "ja_chosen" gives "tiara dash [ja]".
    EXPECT_EQ(text["text"], "tiara dash [" + std::string(c.name).substr(0, 2) + "]");
}

// The last argument names each test after its case, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Languages, TitleLanguage,
    ::testing::Values(
        LanguageCase{"en", {"--lang", "en"}, 13, "titleImage", "title.png", 95},
        // The label's lookup turns launch's English back into Italian.
        LanguageCase{"it", {"--lang", "it"}, 25, "titleLabel", "title.png", 70},
        LanguageCase{"el", {"--lang", "el"}, 11, "titleLabel", "title.png", 45},
        LanguageCase{"de", {"--lang", "de"}, 10, "titleImage", "German.png", 75},
        // Malay is in no table: English.
        LanguageCase{"en_for_ms", {"--lang", "ms"}, 13, "titleImage", "title.png", 95},
        // A chosen language wins over the device's.
        LanguageCase{"ja_chosen", {"--lang", "it", "--set", "IsLocalAppLanguage=true", "--set", "MyMultiLanguageID=26"}, 26,
                     "titleImage", "Japanese.png", 62}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// Uses no fixture, since TitleRun would supply a folder with the skeleton in it. Reaching the next
// scene through play shows that touch still works without the princess.
TEST(TitleMissingArt, AMissingPrincessIsLoggedAndTheTitleGoesOn) {
    TitleResources noSkeleton(false);
    td::test::GameRun r = td::test::runGame("wait 2.6\n" + tapAt(kPlayX, kPlayY) + "wait 1.6\ndump -\n",
                                            {"--resources", noSkeleton.path()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& d = r.dumps.at(0);
    bool logged = false;
    for (const json& line : d["log"]) logged = logged || line.get<std::string>().find("tiara dash.json") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(d["scene"], "HiddenView1");
}

}  // namespace
