// Runs the headless runner on a small application of its own, in forked children so that every
// run starts from the same state, and checks the script commands and the dump.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/StateRegistry.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"

namespace {

// The tests fork before the application runs, so only a child ever changes these counters. They
// stay 0 in the parent, each run starts from 0, and the parent learns their values solely from the
// "globals" part of a dump.
int g_taps = 0;
int g_drawn = 0;
int g_backs = 0;
int g_moves = 0;

class ProbeLayer : public eng::Layer {
public:
    static ProbeLayer* create() {
        auto* l = new ProbeLayer();
        l->init();
        l->autorelease();
        return l;
    }
    const char* className() const override { return "ProbeLayer"; }
    bool init() override {
        eng::Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        auto* box = eng::LayerColor::create(eng::Color3B{255, 0, 0}, 255, 100, 100);
        box->setName("box");
        box->setPosition(eng::Vec2(100, 100));
        addChild(box, 3, 7);
        // The move gives a position that can be worked out for any moment of the first second: x
        // starts at 100, is 250 after 0.5 s and rests at 400 from 1 s on.
        box->runAction(eng::MoveBy::create(1.0f, eng::Vec2(300, 0)));
        auto* item = eng::MenuItem::create([](eng::Node*) { ++g_taps; });
        item->setContentSize(eng::Size(80, 80));
        item->setPosition(eng::Vec2(900, 700));
        auto* menu = eng::Menu::create({item});
        // With the menu at the origin, the item's position is also its place in the layer, so a
        // script can tap 900 700 directly.
        menu->setPosition(eng::Vec2(0, 0));
        addChild(menu, 10);
        // Due at 0.5 s, so a script has to queue its value with "random" before waiting that long.
        // A queued 123456 leaves 456 here.
        scheduleOnce([](float) { g_drawn = int(eng::Random::game().next() % 1000); }, 0.5f, "draw");
        eng::AudioEngine::instance().playEffect("pop.mp3");
        return true;
    }
    // Counts calls, not touches, so the total shows how many frames a drag was spread over.
    void onTouchesMoved(const std::vector<eng::Touch*>&) override { ++g_moves; }
    void keyBackClicked() override {
        ++g_backs;
        // The fade lasts 1 s, long enough for a script to dump the state while the transition is
        // still running.
        eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0f, eng::Scene::create()));
    }
};

class ProbeApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director::instance().setDesignResolutionSize(1024, 768);
        // The registry is handed addresses, which stay valid because the counters have static
        // storage.
        eng::StateRegistry::instance().registerInt("taps", &g_taps);
        eng::StateRegistry::instance().registerInt("drawn", &g_drawn);
        eng::StateRegistry::instance().registerInt("backs", &g_backs);
        eng::StateRegistry::instance().registerInt("moves", &g_moves);
        eng::Scene* s = eng::Scene::create();
        s->addChild(ProbeLayer::create());
        eng::Director::instance().runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::instance().startAnimation(); }
};

std::string tempDir() {
    // mkdtemp writes the chosen name over the X's, so the template must be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/td-runner-XXXXXX";
    return mkdtemp(tmpl);
}

// Runs the script in a child process; returns its exit code.
int runChild(const std::string& script, const std::string& dir, std::vector<std::string> extraArgs = {}) {
    // The result is ignored because the directory often exists already; only callers that pass a
    // new subdirectory need it made.
    mkdir(dir.c_str(), 0700);
    std::string scriptPath = dir + "/script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the child opens it.
    std::ofstream(scriptPath) << script;
    pid_t pid = fork();
    if (pid == 0) {
        eng::setLogToStderr(false);
        std::vector<std::string> args = {"tiaradash", "--headless", "--script", scriptPath, "--data-dir", dir + "/data"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        // These pointers refer to the strings inside args, so this has to come after the insert:
        // growing the vector later would leave them dangling.
        for (auto& a : args) argv.push_back(a.data());
        eng::LaunchOptions o;
        std::string err;
        // Code 3 keeps rejected options apart from the 2 that the tests expect for a bad script.
        if (!o.parse(int(argv.size()), argv.data(), err)) _exit(3);
        // _exit ends the child at once, so it neither returns into the test suite nor flushes
        // output buffers copied from the parent.
        _exit(eng::runHeadless(o));
    }
    int status = 0;
    // Waiting here means the dumps and shots are complete by the time the caller reads them.
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no normal exit code (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first match as a pointer into dump, so dump must outlive it; nullptr means no node
// has that name.
const nlohmann::json* nodeNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& n : dump["nodes"])
        if (n["name"] == name) return &n;
    return nullptr;
}

}  // namespace

eng::Application* eng::createApplication() { return new ProbeApp(); }
eng::ApplicationSettings eng::applicationSettings() { return {"Probe", "probe", "probe.marker", {}}; }

TEST(HeadlessRunner, ScriptDrivesTheGameAndTheDumpDescribesIt) {
    std::string dir = tempDir();
    const std::string script =
        "# comments and blank lines are ignored\n"
        "\n"
        "random 123456\n"
        "wait 0.5\n"
        "dump " + dir + "/a.json\n"
        "tap 900 700\n"
        "drag 500 300 600 300 0.25\n"
        "wait 1\n"
        "shot " + dir + "/a.png\n"
        "dump " + dir + "/b.json\n";
    ASSERT_EQ(runChild(script, dir, {"--set", "LevelNo=3", "--set", "Flag=true", "--set", "Ratio=0.5"}), 0);
    auto a = nlohmann::json::parse(readFile(dir + "/a.json"));
    auto b = nlohmann::json::parse(readFile(dir + "/b.json"));

    // Half a second at 60 frames a second.
    EXPECT_EQ(a["frame"], 30);
    EXPECT_NEAR(a["time"].get<double>(), 0.5, 1e-9);
    // The running scene is a plain eng::Scene; the name reported is that of the layer inside it.
    EXPECT_EQ(a["scene"], "ProbeLayer");
    EXPECT_EQ(a["transition"], false);
    EXPECT_EQ(a["globals"]["drawn"], 456) << "the queued value comes out of the game's random source first";
    EXPECT_EQ(a["defaults"]["LevelNo"], 3);
    EXPECT_EQ(a["defaults"]["Flag"], true);
    EXPECT_NEAR(a["defaults"]["Ratio"].get<double>(), 0.5, 1e-6);
    const auto* box = nodeNamed(a, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["class"], "LayerColor");
    EXPECT_EQ((*box)["tag"], 7);
    EXPECT_EQ((*box)["z"], 3);
    EXPECT_EQ((*box)["shown"], true);
    EXPECT_NEAR((*box)["x"].get<double>(), 250, 1e-3) << "half way through a 1 s move of 300";
    EXPECT_EQ((*box)["actions"], 1);
    ASSERT_EQ(a["audio"].size(), 1u);
    EXPECT_EQ(a["audio"][0]["call"], "playEffect");
    EXPECT_EQ(a["audio"][0]["file"], "pop.mp3");
    EXPECT_TRUE(a["audio"][0].contains("path")) << "the file played, null when there is none";
    EXPECT_EQ(a["audio"][0]["id"], 1);

    EXPECT_EQ(b["globals"]["taps"], 1);
    EXPECT_EQ(b["globals"]["moves"], 15) << "one move a frame for 0.25 s";
    box = nodeNamed(b, "box");
    // The tap, the drag and the last wait add 1 + 15 + 60 frames to the first 30, well past the
    // end of the move, so the box rests at 100 + 300 and its action is gone.
    EXPECT_NEAR((*box)["x"].get<double>(), 400, 1e-3);
    EXPECT_EQ((*box)["actions"], 0);
    EXPECT_NEAR((*box)["box"][0].get<double>(), 400, 1e-3);
    std::string png = readFile(dir + "/a.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with an 8-byte signature whose second to fourth bytes are these letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(HeadlessRunner, TwoRunsOfTheSameScriptGiveIdenticalDumps) {
    std::string dir = tempDir();
    // No value is queued here, so the draw at 0.5 s must also come out the same in both runs. The
    // dump falls half a second into the 1 s fade.
    const std::string script = "wait 0.7\ntap 900 700\nback\nwait 0.5\ndump " + dir + "/out.json\n";
    ASSERT_EQ(runChild(script, dir + "/1"), 0);
    // Both runs write the same out.json, so the first result has to be read before the second run
    // replaces it.
    std::string first = readFile(dir + "/out.json");
    ASSERT_EQ(runChild(script, dir + "/2"), 0);
    std::string second = readFile(dir + "/out.json");
    // The data directory differs; nothing in the dump depends on it.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["transition"], true);
    EXPECT_EQ(j["globals"]["backs"], 1);
}

TEST(HeadlessRunner, BackgroundStopsGameTimeAndABadScriptFails) {
    std::string dir = tempDir();
    const std::string script =
        "background\nwait 1\nforeground\nwait 0.5\ndump " + dir + "/bg.json\n";
    ASSERT_EQ(runChild(script, dir), 0);
    auto j = nlohmann::json::parse(readFile(dir + "/bg.json"));
    const auto* box = nodeNamed(j, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR((*box)["x"].get<double>(), 250, 1e-3) << "no game time passes in the background";
    // Frames are still counted in the background: 60 there and 30 after it, though the box moved
    // for only the last 30.
    EXPECT_EQ(j["frame"], 90);

    // The first line is valid, so the unknown verb on the second must still fail the whole run.
    EXPECT_EQ(runChild("wait 0.1\nfly 1 2\n", dir), 2);
    EXPECT_EQ(runChild("tap 1\n", dir), 2);
    EXPECT_EQ(runChild("random -1\n", dir), 2);
}

// The platform takes the data folder's name from the application, under XDG_DATA_HOME or HOME.
TEST(HeadlessRunner, DefaultFoldersAreNamedByTheApplication) {
    const std::string dir = tempDir();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because changing the environment can invalidate the pointer from getenv. This test
    // runs in the parent process, so the old value is put back at the end.
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(eng::GameLauncher::defaultDataDir(), dir + "/probe");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(eng::GameLauncher::defaultDataDir(), std::string(home) + "/.local/share/probe");
    }
    if (!savedXdg.empty()) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
