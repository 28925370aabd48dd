#pragma once
// Start-up shared by every way of running: resource and data directories, the user-defaults
// store and its --set overrides, the random seed, then the application's launch.
#include "engine/platform/LaunchOptions.h"

#include "engine/platform/ApplicationSettings.h"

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
    // Releases the scenes and caches, waits for pictures still being written and flushes the
    // store (end of a run).
    static void shutdown();
    // The host asks to leave the game (the desktop host when the title gets the back key). The
    // window closes on it; headless runs follow their script and ignore it.
    static void requestExit();
    static bool exitRequested();

    // Gives the application's font substitutes to the engine's font library (prepare does it;
    // tests that build screens without prepare call it themselves).
    static void applySettings(const ApplicationSettings& settings);

    // From applicationSettings(): the "assets" folder beside the program when it holds the
    // resources marker (else the build's asset folder), and the data folder by its name.
    static std::string defaultResourceDir();
    static std::string defaultDataDir();
};

}  // namespace eng
