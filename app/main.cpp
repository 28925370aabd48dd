// The tiaradash program: the game in a desktop window, or headless under a script.
#include <cstdio>

#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#ifdef TD_HAVE_DESKTOP
#include "engine/platform/desktop/DesktopRunner.h"
#endif

int main(int argc, char** argv) {
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tiaradash: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: tiaradash [--headless] [--script FILE|-] [--data-dir DIR] [--resources DIR]\n"
                     "                 [--lang CODE] [--seed N] [--set KEY=VALUE]... [--option NAME=VALUE]...\n");
        return 2;
    }
    if (options.headless) return eng::runHeadless(options);
#ifdef TD_HAVE_DESKTOP
    return eng::runDesktop(options);
#else
    std::fprintf(stderr, "tiaradash: built without a window; use --headless\n");
    return 2;
#endif
}
