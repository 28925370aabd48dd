#pragma once
// Start-up shared by every way of running: resource and data directories, the user-defaults
// store and its --set overrides, the random seed, then the application's launch.
#include "engine/platform/LaunchOptions.h"

namespace eng {

class Application;

class GameLauncher {
public:
    // Prepares the engine from the options; false when the data directory cannot be used.
    static bool prepare(const LaunchOptions& options, float frameWidth, float frameHeight);
    // Creates the game's application and runs its launch.
    static Application* launch();
    // Background / foreground, as the platform reports them.
    static void enterBackground();
    static void enterForeground();
    // Releases the scenes and caches and flushes the store (end of a run).
    static void shutdown();

    static std::string defaultResourceDir();
    static std::string defaultDataDir();
};

}  // namespace eng
