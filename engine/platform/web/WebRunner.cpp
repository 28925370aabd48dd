#include "engine/platform/web/WebRunner.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/text/FontLibrary.h"

namespace eng {
namespace {

constexpr double kFixedStep = 1.0 / 60.0;
std::unique_ptr<AutomationScript> g_script;
bool g_started = false;
std::function<void()> g_prepare;
std::vector<uint32_t> g_shown;  // the frame as the page was last given it
int g_changed[4] = {0, 0, 0, 0};

enum TouchPhase { kBegan, kMoved, kEnded, kCancelled };

// A hidden page may never be shown again (a phone's browser drops it): the game goes to the
// background, where it writes its store; the page then saves the data folder (page.js).
void pageHidden() { GameLauncher::enterBackground(); }

}  // namespace

bool startWeb(const LaunchOptions& options) {
    Director& d = Director::instance();
    d.setDrawEveryFrame(true);
    if (!GameLauncher::prepare(options, d.getWinSize().width, d.getWinSize().height)) return false;
    GameLauncher::launch();
    g_started = true;
    return true;
}

void setWebPrepare(std::function<void()> prepare) { g_prepare = std::move(prepare); }

}  // namespace eng

using eng::Director;

extern "C" {

// One frame of `dt` seconds, drawn.
EMSCRIPTEN_KEEPALIVE void td_web_frame(double dt) {
    if (eng::g_started) Director::instance().step(dt);
}

// The frame as the page shows it: opaque, as the desktop window shows it (the frame's alpha is
// what the drawing left, below 255 where a picture wrote its own; the colours are premultiplied).
EMSCRIPTEN_KEEPALIVE const uint32_t* td_web_pixels() {
    static std::vector<uint32_t> shown;
    const std::vector<uint32_t>& frame = Director::instance().frame().pixels;
    shown.resize(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) shown[i] = frame[i] | 0xFF000000u;
    return shown.data();
}
EMSCRIPTEN_KEEPALIVE int td_web_width() { return Director::instance().frame().width; }
EMSCRIPTEN_KEEPALIVE int td_web_height() { return Director::instance().frame().height; }

// The frame as td_web_pixels gives it, brought up to date only where frames were drawn since the
// last call (a frame at a render scale holds millions of pixels; most frames change a part).
// td_web_changed then holds the rectangle to copy: x, y, width, height (0 wide: nothing new).
EMSCRIPTEN_KEEPALIVE const uint32_t* td_web_changed_pixels() {
    const eng::Image& frame = Director::instance().frame();
    eng::PixelRegion changed = eng::Renderer::instance().takeDamage();
    if (eng::g_shown.size() != frame.pixels.size()) {
        eng::g_shown.assign(frame.pixels.size(), 0);
        changed = eng::PixelRegion::whole(frame.width, frame.height);
    }
    changed.clipTo(frame.width, frame.height);
    int x0 = frame.width, y0 = frame.height, x1 = 0, y1 = 0;
    for (const eng::PixelRect& r : changed.disjointRects()) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const uint32_t* from = frame.row(y) + r.x;
            uint32_t* to = eng::g_shown.data() + size_t(y) * frame.width + r.x;
            for (int x = 0; x < r.w; ++x) to[x] = from[x] | 0xFF000000u;
        }
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    eng::g_changed[0] = x0, eng::g_changed[1] = y0, eng::g_changed[2] = x1 - x0, eng::g_changed[3] = y1 - y0;
    return eng::g_shown.data();
}
EMSCRIPTEN_KEEPALIVE const int* td_web_changed() { return eng::g_changed; }

// Draws the frame at `scale` pixels a design point (a dense screen's canvas), its pixels the
// view's: touches then come in them. Scale 1 is the design frame.
EMSCRIPTEN_KEEPALIVE void td_web_set_scale(float scale) {
    Director& d = Director::instance();
    d.setRenderScale(scale);
    d.setFrameSize(float(d.frame().width), float(d.frame().height));
}

// A finger's event at (x, y) in pixels of the frame (the canvas's), origin top-left.
EMSCRIPTEN_KEEPALIVE void td_web_touch(int phase, int id, float x, float y) {
    if (!eng::g_started) return;
    Director& d = Director::instance();
    std::vector<int> ids{id};
    std::vector<eng::Vec2> points{eng::Vec2(x, y)};
    switch (phase) {
        case eng::kBegan: d.touchesBegan(ids, points); break;
        case eng::kMoved: d.touchesMoved(ids, points); break;
        case eng::kEnded: d.touchesEnded(ids, points); break;
        default: d.touchesCancelled(ids, points); break;
    }
}

EMSCRIPTEN_KEEPALIVE void td_web_back() {
    if (eng::g_started) Director::instance().backKey();
}
EMSCRIPTEN_KEEPALIVE void td_web_background() {
    if (eng::g_started) eng::pageHidden();
}
EMSCRIPTEN_KEEPALIVE void td_web_foreground() {
    if (eng::g_started) eng::GameLauncher::enterForeground();
}

// Starts a script of the headless commands; td_web_script_frame then runs it frame by frame.
EMSCRIPTEN_KEEPALIVE void td_web_script_load(const char* text) {
    eng::g_script = std::make_unique<eng::AutomationScript>();
    eng::g_script->loadText(text ? text : "");
    eng::g_script->setHooks({[]() { eng::pageHidden(); },
                             []() { eng::GameLauncher::enterForeground(); },
                             [](const std::string& file) { return eng::writeShot(file); }});
}

// Runs the script up to its next frame and steps that frame on the fixed clock: 1 when a frame
// ran, 0 when the script is over, -1 when it stopped on an error (written to standard error),
// 2 when the game waits for fonts the page is fetching: the page steps the frame with
// td_web_script_step once it has handed them over, so the clock stands still meanwhile.
EMSCRIPTEN_KEEPALIVE int td_web_script_frame() {
    if (!eng::g_script || !eng::g_started) return 0;
    if (!eng::g_script->beforeFrame()) {
        bool failed = eng::g_script->failed();
        if (failed) std::fprintf(stderr, "%s\n", eng::g_script->error().c_str());
        std::fflush(stdout);
        eng::g_script.reset();
        return failed ? -1 : 0;
    }
    if (eng::FontLibrary::shared().expectingFonts()) return 2;
    Director::instance().step(eng::kFixedStep);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void td_web_script_step() {
    if (eng::g_started) Director::instance().step(eng::kFixedStep);
}

}  // extern "C"

extern "C" {

// Fonts the page wrote into the file system after start-up, one path a line.
EMSCRIPTEN_KEEPALIVE void td_web_fonts_added(const char* paths) {
    std::vector<std::string> list;
    std::string all = paths ? paths : "";
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) list.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    eng::FontLibrary::shared().addFontFiles(list);
}

// Arrow keys as the window gives them (the car ride steers with them): code 0-3 = left, right,
// up, down.
EMSCRIPTEN_KEEPALIVE void td_web_key(int code, int down) {
    if (!eng::g_started || code < 0 || code > 3) return;
    static const eng::KeyCode keys[] = {eng::KeyCode::Left, eng::KeyCode::Right, eng::KeyCode::Up, eng::KeyCode::Down};
    if (down) Director::instance().keyPressed(keys[code]);
    else Director::instance().keyReleased(keys[code]);
}

}  // extern "C"

extern "C" {
EMSCRIPTEN_KEEPALIVE void td_web_prepare() {
    if (!eng::g_started || !eng::g_prepare) return;
    std::function<void()> prepare;
    prepare.swap(eng::g_prepare);
    prepare();
}

// Whether the game started (the page shows an error otherwise).
EMSCRIPTEN_KEEPALIVE int td_web_started() { return eng::g_started ? 1 : 0; }
}
