#pragma once
// The application object the platform drives: launched once, then sent to the background and
// brought back. The game derives its delegate from it and provides createApplication() and
// applicationSettings().
#include <string>

#include "engine/platform/ApplicationSettings.h"

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Defined by the game: the application delegate the platform runs.
Application* createApplication();
// Defined by the game: its name, folders and fonts, read before anything else starts.
ApplicationSettings applicationSettings();

}  // namespace eng
