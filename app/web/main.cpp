// The game in a browser page: the page passes its options as arguments (`--headless` for
// automation mode), then drives the frames through the td_web_* functions.
#include <cstdio>
#include <memory>

#include "Classes/bridge/web/WebHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/web/WebRunner.h"

int main(int argc, char** argv) {
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tiaradash: %s\n", error.c_str());
        return 2;
    }
    Host::install(std::make_unique<WebHost>(options.headless));
    // Automation plays no sound, as headless runs do, so its runs do not depend on the browser.
    if (!options.headless) eng::AudioEngine::instance().setBackend(std::make_unique<eng::WebAudioBackend>());
    return eng::startWeb(options) ? 0 : 2;
}
