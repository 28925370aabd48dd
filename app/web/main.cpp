// The game in a browser page: the page passes its options as arguments (`--headless` for
// automation mode), then drives the frames through the td_web_* functions.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>

#include "Classes/OrbMultiLanguageString.h"
#include "Classes/ScreenKit.h"
#include "Classes/bridge/web/WebHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/web/WebRunner.h"
#include "engine/text/TextRenderer.h"

int main(int argc, char** argv) {
    // The page writes the fonts it fetched for the start-up languages now that the packed files
    // are in place (some replace packed faces cut to the language names).
    EM_ASM({
        var page = Module["tdPage"];
        if (page && page.beforeMain) page.beforeMain();
    });
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tiaradash: %s\n", error.c_str());
        return 2;
    }
    Host::install(std::make_unique<WebHost>(options.headless));
    // Automation plays no sound, as headless runs do, so its runs do not depend on the browser.
    if (!options.headless) eng::AudioEngine::instance().setBackend(std::make_unique<eng::WebAudioBackend>());
    // The title is the first screen with texts: its file of texts, the line-breaking rules and its
    // fonts' first shaping cost tens of milliseconds in the browser, spent while the splash shows.
    eng::setWebPrepare([] {
        preloadMultiLanguageTexts();
        for (const char* font : {ScreenKit::kLabelFont, "Arial", "Arial Bold"}) {
            eng::TextStyle style;
            style.fontName = font;
            style.fontSize = 30;
            eng::measureText("Tiara 1", style);
        }
    });
    return eng::startWeb(options) ? 0 : 2;
}
