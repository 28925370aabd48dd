#pragma once
// Start-up shared by the scene benchmarks: the game launched headless, once per process, on the
// built assets, with a data directory of its own so that a run never touches a player's store.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"

namespace bench {

// One displayed frame of game time.
constexpr double kFrame = 1.0 / 60.0;

// Launches the game the first time it is called (the data directory is a new one named after
// `tag`, under TMPDIR, removed at exit) and returns true; later calls do nothing and return false.
inline bool launchOnce(const std::string& tag) {
    static bool launched = false;
    if (launched) return false;
    launched = true;
    eng::setLogToStderr(false);
    static std::string dir;
    std::error_code tmpError;
    dir = (std::filesystem::temp_directory_path(tmpError) / (tag + "-bench-XXXXXX")).string();
    eng::LaunchOptions options;
    options.headless = true;
    options.resources = std::string(TD_BINARY_DIR) + "/assets";
    if (mkdtemp(dir.data())) {
        options.dataDir = dir;
        // The benchmark's data folder goes when the process ends: registered before the game's
        // singletons exist, this runs after they are torn down and have written what they keep.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
    } else {
        options.dataDir = "/tmp";
    }
    eng::Director::instance().setDrawEveryFrame(false);
    eng::GameLauncher::prepare(options, 1024, 768);
    eng::GameLauncher::launch();
    return true;
}

}  // namespace bench
