#include "engine/platform/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"

namespace eng {
namespace {

// Frames larger than this many times the design cost more to draw than a frame's time allows.
constexpr float kMaxWindowScale = 2;

// Mouse positions arrive in window coordinates; the director's frame size is the window's.
// A window larger than the design (or on a dense screen) has the frame drawn at its own pixels,
// up to twice the design; a scripted run keeps the design frame, whose shots its checks compare.
void syncFrameSize(const DesktopWindow& window, bool scripted) {
    int w = 0, h = 0;
    window.windowSize(w, h);
    if (w > 0 && h > 0) Director::instance().setFrameSize(float(w), float(h));
    if (scripted) return;
    const Size design = Director::instance().getWinSize();
    window.drawableSize(w, h);
    if (w <= 0 || h <= 0 || design.width <= 0 || design.height <= 0) return;
    const float fit = std::min(float(w) / design.width, float(h) / design.height);
    Director::instance().setRenderScale(std::clamp(fit, 1.0f, kMaxWindowScale));
}

std::optional<KeyCode> arrowKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        default: return std::nullopt;
    }
}

bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without an X or Wayland display SDL would fall back to an invisible window; a video driver
// named explicitly (a console, for instance) is the user's choice.
bool displayAvailable() {
    return hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY") || hasEnv("SDL_VIDEODRIVER");
}

// Frames per second the loop keeps to: the game steps a fixed 1/60 s per frame.
constexpr int kFrameRate = 60;

class DesktopLoop {
public:
    DesktopLoop(DesktopWindow& window, AutomationScript* script, bool scripted)
        : window_(window), script_(script), scripted_(scripted) {}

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
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    d.backKey();
                else if (auto key = arrowKey(e.key.keysym.sym)) setHeld(*key, true);
                break;
            case SDL_KEYUP:
                if (auto key = arrowKey(e.key.keysym.sym)) setHeld(*key, false);
                break;
            case SDL_MOUSEWHEEL: {
                float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                d.mouseWheel(notches);
                break;
            }
            case SDL_WINDOWEVENT:
                handleWindow(e.window.event);
                break;
            default:
                break;
        }
    }

    // Arrow keys reach the game as presses and releases, each press once until its release.
    void setHeld(KeyCode key, bool down) {
        bool& held = held_[static_cast<int>(key)];
        if (held == down) return;
        held = down;
        if (down) Director::instance().keyPressed(key);
        else Director::instance().keyReleased(key);
    }

    // A window that loses the keyboard gets no key-up for the keys still held.
    void releaseAllKeys() {
        for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::PageUp, KeyCode::PageDown})
            setHeld(key, false);
    }

    void handleWindow(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllKeys();
        // The window shows again, or at another size: it is given the whole frame.
        if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED ||
            event == SDL_WINDOWEVENT_MAXIMIZED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event == SDL_WINDOWEVENT_RESIZED)
            window_.invalidate();
        if (event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_RESIZED)
            syncFrameSize(window_, scripted_);
        if (event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
            background_ = true;
            GameLauncher::enterBackground();
        }
        if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) && background_) {
            background_ = false;
            GameLauncher::enterForeground();
        }
    }

public:
    bool minimised() const { return background_; }

private:
    DesktopWindow& window_;
    AutomationScript* script_;
    bool scripted_;
    bool down_ = false;
    bool background_ = false;
    bool held_[6] = {};
};

// Sleeps until the next frame is due (1/60 s after the last), however fast the display
// presents; returns the time of the frame after. A loop that fell far behind starts over from
// now instead of racing to catch up.
Uint64 waitForFrame(Uint64 due, Uint64 freq) {
    due += freq / kFrameRate;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now > due) return now - due > freq / 4 ? now : due;
    // Whole milliseconds, rounded down: a frame that starts a little early is made up by the
    // next one, which is due 1/60 s after this one's due time, not after its start.
    SDL_Delay(Uint32((due - now) * 1000 / freq));
    return due;
}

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
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "%s: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it with --headless (and --script FILE) to play without a window.\n",
                     program_invocation_short_name);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s: cannot start SDL: %s\nTry --headless to play without a window.\n",
                     program_invocation_short_name, SDL_GetError());
        return 2;
    }
    int code = 0;
    {
        DesktopWindow window;
        std::string error;
        if (!window.open(applicationSettings().windowTitle, 1024, 768, error)) {
            std::fprintf(stderr, "%s: cannot open a window: %s\nTry --headless to play without a window.\n",
                         program_invocation_short_name, error.c_str());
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
        syncFrameSize(window, scripted);
        GameLauncher::launch();
        script.setHooks({[]() { GameLauncher::enterBackground(); }, []() { GameLauncher::enterForeground(); },
                         [](const std::string& f) { return writeShot(f); }});
        DesktopLoop loop(window, &script, scripted);
        bool scriptRunning = scripted;
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        while (loop.pollEvents() && !GameLauncher::exitRequested()) {
            if (scriptRunning && !script.beforeFrame()) {
                scriptRunning = false;
                if (script.failed()) {
                    std::fprintf(stderr, "%s\n", script.error().c_str());
                    code = 2;
                }
            }
            // A minimised window is not drawn; the game goes on stepping.
            d.setDrawEveryFrame(!loop.minimised());
            d.step(1.0 / kFrameRate);
            // Only what the frame redrew since the last one shown goes to the window.
            if (!loop.minimised()) {
                const PixelRegion changed = Renderer::instance().takeDamage();
                window.present(d.frame(), &changed);
            }
            next = waitForFrame(next, freq);
        }
        GameLauncher::shutdown();
        AudioEngine::instance().setBackend(nullptr);
    }
    SDL_Quit();
    return code;
}

}  // namespace eng
