#pragma once
// Support for the game's tests:
//  - GameTest: a fresh engine and game state per test, in process, with the fixture resources,
//    a store in a temporary directory and the recording desktop host;
//  - runGame(): the real tiaradash program, headless, under a script; each `dump -` of the script
//    comes back parsed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DesktopHost.h"
#include "Host.h"
#include "PrincessLook.h"
#include "StoryProgress.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace td::test {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string fixtureResources() { return std::string(TD_SOURCE_DIR) + "/tests/game/fixtures/resources"; }

// A fresh directory, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "td-game-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game launched in process as the program starts it headless: on the built assets, with its
// store in `dataDir` and frames drawn only when asked. False when the launcher refuses.
inline bool launchOnBuiltAssets(const std::string& dataDir) {
    eng::LaunchOptions options;
    options.headless = true;
    options.resources = std::string(TD_BINARY_DIR) + "/assets";
    options.dataDir = dataDir;
    eng::Director::instance().setDrawEveryFrame(false);
    if (!eng::GameLauncher::prepare(options, 1024, 768)) return false;
    eng::GameLauncher::launch();
    return true;
}

// Ends a game started by launchOnBuiltAssets, resets the engine's recorders and removes `dataDir`.
inline void shutDownBuiltAssetsGame(const std::string& dataDir) {
    eng::GameLauncher::shutdown();
    eng::AudioEngine::instance().reset();
    eng::UserDefaults::instance().reset();
    eng::clearLogLines();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        eng::forgetLoggedOnce();  // each test hears its own once-only lines, whatever ran before
        resetEngine();
        eng::Director::instance().setDesignResolutionSize(1024, 768);
        eng::Director::instance().setFrameSize(1024, 768);
        eng::AudioEngine::instance().reset();
        eng::LaunchOptions::current() = eng::LaunchOptions{};
        eng::GameLauncher::applySettings(eng::applicationSettings());
        Host::install(std::make_unique<DesktopHost>());
        Host::clearCalls();
        eng::FileUtils::instance().setSearchPaths({fixtureResources()});
        eng::FileUtils::instance().setWritablePath(dir.path());
        eng::UserDefaults::instance().reset();
        eng::UserDefaults::instance().open(dir.file("UserDefault.plist"));
        My_ScreenSize = eng::Size(1024, 768);
        musicBG = musicVocal = 1;
        LanguageID = 13;
        ScalePixels = 100;
        whichLevel = WhichMap = 0;
    }
    void TearDown() override {
        resetEngine();
        eng::UserDefaults::instance().reset();
    }
    static void resetEngine() {
        // A picture still being written lands before its directory goes.
        eng::ImageSaveQueue::instance().waitAll();
        eng::Director::instance().reset();
        eng::Scheduler::instance().clear();
        eng::ActionManager::instance().removeAllActions();
        eng::AutoreleasePool::instance().drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().step(kFrame);
    }
    static void wait(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The host calls named `call`, in order.
    static std::vector<Host::Call> hostCalls(const std::string& call) {
        std::vector<Host::Call> out;
        for (const Host::Call& c : Host::calls())
            if (c.call == call) out.push_back(c);
        return out;
    }
    static bool logged(const std::string& fragment) {
        for (const std::string& l : eng::logLines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
};

// One run of the tiaradash program.
struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;  // one per `dump -`, in order
    std::string stderrText;
};

// Replaces this (forked) process with the build's tiaradash and the arguments, under the
// build's emulator where its tests run under one (TD_RUN_PREFIX, e.g. qemu-user for a cross
// build): the shell line execs it, so the process id stays the game's.
[[noreturn]] inline void execGame(const std::vector<std::string>& args) {
    const std::string game = std::string(TD_BINARY_DIR) + "/tiaradash";
    const std::string line = std::string("exec ") + TD_RUN_PREFIX + "\"$0\" \"$@\"";
    std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(line.c_str()),
                               const_cast<char*>(game.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv("/bin/sh", argv.data());
    ::_exit(127);
}

// Runs `tiaradash --headless` with the script text, a fresh data directory (or `dataDir`), the
// fixture resources and the extra arguments.
inline GameRun runGame(const std::string& script, const std::vector<std::string>& args,
                       const std::string& dataDir = "") {
    TempDir work;
    std::string scriptFile = work.file("script.txt");
    std::ofstream(scriptFile) << script;
    auto quote = [](const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string cmd = std::string(TD_RUN_PREFIX) + quote(std::string(TD_BINARY_DIR) + "/tiaradash") + " --headless --script " + quote(scriptFile) +
                      " --data-dir " + quote(dataDir.empty() ? work.file("data") : dataDir) + " --resources " +
                      quote(fixtureResources());
    for (const std::string& a : args) cmd += " " + quote(a);
    cmd += " > " + quote(work.file("out.txt")) + " 2> " + quote(work.file("err.txt"));
    std::filesystem::create_directories(work.file("data"));
    GameRun run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stderrText = readFile(work.file("err.txt"));
    std::ifstream out(work.file("out.txt"));
    for (std::string line; std::getline(out, line);)
        if (!line.empty()) run.dumps.push_back(nlohmann::json::parse(line));
    return run;
}

// The `host` entries of a dump named `call`.
inline std::vector<nlohmann::json> hostCalls(const nlohmann::json& dump, const std::string& call) {
    std::vector<nlohmann::json> out;
    for (const auto& c : dump["host"])
        if (c["call"] == call) out.push_back(c);
    return out;
}

}  // namespace td::test
