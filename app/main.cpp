// The tiaradash program: the game in a desktop window, or headless under a script.
#include <cstdio>

#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#ifdef TD_HAVE_DESKTOP
#include "engine/platform/desktop/DesktopRunner.h"
#endif

// The exit status is 2 for a bad command line, or for a windowed run in a build without a window,
// and 0 for help; otherwise it is the runner's result.
int main(int argc, char** argv) {
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tiaradash: %s\n%s", error.c_str(), eng::LaunchOptions::usage());
        return 2;
    }
    // Help is handled before a runner is chosen, so it also works in builds without a window.
    if (options.help) {
        std::fputs(eng::LaunchOptions::usage(), stdout);
        return 0;
    }
    if (options.headless) return eng::runHeadless(options);
#ifdef TD_HAVE_DESKTOP
    return eng::runDesktop(options);
#else
    std::fprintf(stderr, "tiaradash: built without a window; use --headless\n");
    return 2;
#endif
}
