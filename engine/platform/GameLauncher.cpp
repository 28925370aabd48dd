/*
 * Brings the engine up and down around one application object. A run calls prepare, then launch,
 * passes background and foreground changes on, and ends with shutdown. The application pointer and
 * the exit flag are shared by these static methods, and shutdown resets both.
 */
#include "engine/platform/GameLauncher.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/text/FontLibrary.h"

namespace eng {
namespace {
// Owned here: launch sets it and shutdown deletes it, so callers of launch must not delete what
// they get.
Application* g_app = nullptr;
bool g_exitRequested = false;

std::string executableDir() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    // "/opt/game/run" gives "/opt/game".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}
}  // namespace

std::string GameLauncher::defaultResourceDir() {
    std::string beside = executableDir() + "/assets";
    const std::string marker = applicationSettings().resourcesMarker;
    // An empty marker proves nothing about the folder, so it skips the check.
    if (!marker.empty() && FileUtils::fileExists(beside + "/" + marker)) return beside;
#ifdef TD_DEFAULT_ASSET_DIR
    return TD_DEFAULT_ASSET_DIR;
#else
    return beside;
#endif
}

std::string GameLauncher::defaultDataDir() {
    std::string name = applicationSettings().dataFolderName;
    if (name.empty()) name = "game";
    // A variable that is set but empty counts as unset; otherwise the folder would land at the
    // root as "/name".
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + name;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + name;
    return "./" + name + "-data";
}

void GameLauncher::applySettings(const ApplicationSettings& settings) {
    FontLibrary::shared().setSubstitutes(settings.fontSubstitutes);
}

bool GameLauncher::prepare(const LaunchOptions& o, float frameWidth, float frameHeight) {
    applySettings(applicationSettings());
    FileUtils& fu = FileUtils::instance();
    fu.setSearchPaths({o.resources.empty() ? defaultResourceDir() : o.resources});
    fu.setWritablePath(o.dataDir.empty() ? defaultDataDir() : o.dataDir);
    // A data directory that cannot be written still starts the game: the store is read and
    // says that nothing will be saved.
    UserDefaults::instance().open(fu.writablePath() + "UserDefault.plist");
    ImageSaveQueue::removeStaleTempFiles(fu.writablePath());
    applyDefaultsOverrides(o.sets);
    Random::game().seed(o.seed);
    ParticleSystem::restartSeeds();
    Director& d = Director::instance();
    d.setFrameSize(frameWidth, frameHeight);
    // The lambda asks the Director at each call, so the audio engine reads the current count
    // rather than a copy from start-up.
    AudioEngine::instance().setFrameCounter([]() { return Director::instance().getFrameCount(); });
    return true;
}

Application* GameLauncher::launch() {
    g_app = createApplication();
    // createApplication may give null; the launch step is then skipped and the caller receives the
    // null.
    if (g_app) g_app->applicationDidFinishLaunching();
    AutoreleasePool::instance().drain();
    return g_app;
}

void GameLauncher::enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void GameLauncher::enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

void GameLauncher::requestExit() { g_exitRequested = true; }
bool GameLauncher::exitRequested() { return g_exitRequested; }

void GameLauncher::shutdown() {
    // The scenes go before the actions, scheduler and textures, and the application object is
    // deleted last, after pending pictures and the store are done.
    Director::instance().reset();
    ActionManager::instance().removeAllActions();
    Scheduler::instance().clear();
    TextureCache::instance().removeAll();
    AutoreleasePool::instance().drain();
    // A picture still being written is finished, not cut off.
    ImageSaveQueue::instance().waitAll();
    UserDefaults::instance().flush();
    delete g_app;
    g_app = nullptr;
    // Without this a later launch in the same process would see an exit already requested.
    g_exitRequested = false;
}

}  // namespace eng
