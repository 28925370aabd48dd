// td_monkey: the headless game started from a chosen screen and driven by a script, for the
// monkey runner (tools/monkey.py). Takes tiaradash's options plus
//   --start NAME   the screen to start from (see --list-starts); default the title as launched
//   --list-starts  prints the start points, one a line
// The title is launched as usual; once it runs, the start screen replaces it at once.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MonkeyStarts.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

const MonkeyStart* findStart(const std::string& name) {
    for (const MonkeyStart& s : monkeyStarts())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string start;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--list-starts")) {
            for (const MonkeyStart& s : monkeyStarts()) std::printf("%s\n", s.name.c_str());
            return 0;
        }
        if (!std::strcmp(argv[i], "--start") && i + 1 < argc) start = argv[++i];
        else rest.push_back(argv[i]);
    }
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    std::string error;
    if (!options.parse(int(rest.size()), rest.data(), error)) {
        std::fprintf(stderr, "td_monkey: %s\n", error.c_str());
        return 2;
    }
    const MonkeyStart* from = start.empty() ? nullptr : findStart(start);
    if (!start.empty() && !from) {
        std::fprintf(stderr, "td_monkey: no start point \"%s\" (see --list-starts)\n", start.c_str());
        return 2;
    }
    eng::AutomationScript script;
    if (!options.script.empty() && !script.loadFile(options.script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    eng::Director& d = eng::Director::instance();
    d.setDrawEveryFrame(false);
    if (!eng::GameLauncher::prepare(options, d.getWinSize().width, d.getWinSize().height)) return 2;
    eng::GameLauncher::launch();
    const double dt = 1.0 / 60.0;
    if (from) {
        for (int i = 0; i < 45; ++i) d.step(dt);  // the splash hands over to the title after 0.5 s
        if (from->reach) {
            if (!from->reach()) return 2;
        } else {
            from->prepare();
            eng::Scene* scene = from->scene();
            if (!scene) return 2;
            d.replaceScene(scene);
            d.step(dt);
        }
    }
    script.setHooks({[] { eng::GameLauncher::enterBackground(); }, [] { eng::GameLauncher::enterForeground(); },
                     [](const std::string& file) { return eng::writeShot(file); }});
    // Frames are not drawn headless unless shot; a monkey draws every 10th so that what its
    // events do to the scene reaches the renderer too.
    for (long frame = 1; script.beforeFrame(); ++frame) {
        d.step(dt);
        if (frame % 10 == 0) d.drawScene();
    }
    int code = script.failed() ? 2 : 0;
    if (script.failed()) std::fprintf(stderr, "%s\n", script.error().c_str());
    eng::GameLauncher::shutdown();
    return code;
}
