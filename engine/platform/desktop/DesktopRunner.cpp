#include "engine/platform/desktop/DesktopRunner.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

// Mouse positions arrive in window coordinates; the director's frame size is the window's.
void syncFrameSize(const DesktopWindow& window) {
    int w = 0, h = 0;
    window.windowSize(w, h);
    if (w > 0 && h > 0) Director::instance().setFrameSize(float(w), float(h));
}

class DesktopLoop {
public:
    DesktopLoop(DesktopWindow& window, AutomationScript* script) : window_(window), script_(script) {}

    // Handles the pending events; false when the window was closed.
    bool pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        return true;
    }

private:
    void handle(const SDL_Event& e) {
        Director& d = Director::instance();
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    down_ = true;
                    d.touchesBegan({0}, {Vec2(float(e.button.x), float(e.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                if (down_) d.touchesMoved({0}, {Vec2(float(e.motion.x), float(e.motion.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && down_) {
                    down_ = false;
                    d.touchesEnded({0}, {Vec2(float(e.button.x), float(e.button.y))});
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    d.backKey();
                break;
            case SDL_WINDOWEVENT:
                handleWindow(e.window.event);
                break;
            default:
                break;
        }
    }

    void handleWindow(Uint8 event) {
        if (event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_RESIZED) syncFrameSize(window_);
        if (event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
            background_ = true;
            GameLauncher::enterBackground();
        }
        if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) && background_) {
            background_ = false;
            GameLauncher::enterForeground();
        }
    }

    DesktopWindow& window_;
    AutomationScript* script_;
    bool down_ = false;
    bool background_ = false;
};

}  // namespace

int runDesktop(const LaunchOptions& options) {
    AutomationScript script;
    bool scripted = !options.script.empty();
    if (scripted) {
        std::string error;
        if (!script.loadFile(options.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 2;
    }
    int code = 0;
    {
        DesktopWindow window;
        std::string error;
        if (!window.open("Tiara Dash", 1024, 768, error)) {
            std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
            SDL_Quit();
            return 2;
        }
        AudioEngine::instance().setBackend(std::make_unique<SdlMixerBackend>());
        Director& d = Director::instance();
        d.setDrawEveryFrame(true);
        int w = 1024, h = 768;
        window.windowSize(w, h);
        if (!GameLauncher::prepare(options, float(w), float(h))) {
            SDL_Quit();
            return 2;
        }
        GameLauncher::launch();
        script.setHooks({[]() { GameLauncher::enterBackground(); }, []() { GameLauncher::enterForeground(); },
                         [](const std::string& f) { return writeShot(f); }});
        DesktopLoop loop(window, &script);
        bool scriptRunning = scripted;
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        while (loop.pollEvents()) {
            if (scriptRunning && !script.beforeFrame()) {
                scriptRunning = false;
                if (script.failed()) {
                    std::fprintf(stderr, "%s\n", script.error().c_str());
                    code = 2;
                }
            }
            // The game steps a fixed 1/60 s per frame; the loop keeps to real time.
            d.step(1.0 / 60.0);
            window.present(d.frame());
            next += freq / 60;
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) SDL_Delay(Uint32((next - now) * 1000 / freq));
            else if (now - next > freq / 4) next = now;  // fell behind: do not race to catch up
        }
        GameLauncher::shutdown();
        AudioEngine::instance().setBackend(nullptr);
    }
    SDL_Quit();
    return code;
}

}  // namespace eng
