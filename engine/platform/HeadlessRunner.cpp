/*
 * Runs the game without a window: it loads the script, prepares and launches the engine, steps the
 * director once for each frame the script asks for, then shuts down. The exit code is 2 for a
 * script or preparation error and 0 otherwise.
 */
#include "engine/platform/HeadlessRunner.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"

namespace eng {

bool writeShot(const std::string& path) {
    Director& d = Director::instance();
    // Steps do not draw in a headless run, so the picture must be drawn here before it is saved.
    d.drawScene();
    return savePng(d.frame(), path);
}

int runHeadless(const LaunchOptions& options) {
    AutomationScript script;
    if (!options.script.empty()) {
        std::string error;
        // Loading comes before prepare(), so an unreadable script ends the run before the store is
        // opened.
        if (!script.loadFile(options.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    Director& d = Director::instance();
    d.setDrawEveryFrame(false);
    if (!GameLauncher::prepare(options, d.getWinSize().width, d.getWinSize().height)) return 2;
    GameLauncher::launch();
    script.setHooks({[]() { GameLauncher::enterBackground(); }, []() { GameLauncher::enterForeground(); },
                     [](const std::string& file) { return writeShot(file); }});
    const double dt = 1.0 / 60.0;  // headless time is fixed: a run is reproducible frame for frame
    while (script.beforeFrame()) d.step(dt);
    int code = script.failed() ? 2 : 0;
    if (script.failed()) std::fprintf(stderr, "%s\n", script.error().c_str());
    GameLauncher::shutdown();
    return code;
}

}  // namespace eng
