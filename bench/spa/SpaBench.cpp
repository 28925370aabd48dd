// The spa's heaviest frames:
//  - a painting move of 60 points in one frame (60 brush stamps into the 1024 x 768 render
//    texture), the frame's game logic and the CPU renderer drawing it;
//  - a frame of game logic with the shower held over the masks after 10 s of moving it there,
//    when one rinse timer runs per move event (600 of them).
// The spa runs as in the game, launched headless on the built assets, touched through the
// director as a player's finger would.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Phase1_Spa.h"
#include "SpaLayout.h"
#include "engine/base/Log.h"
#include "bench/BenchLaunch.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Input.h"

namespace {
using bench::kFrame;

void launchOnce() { bench::launchOnce("spa"); }

void down(eng::Vec2 p) { eng::Input::down(p); }
void move(eng::Vec2 p) { eng::Input::move(p); }
void up(eng::Vec2 p) { eng::Input::up(p); }
void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().step(kFrame);
}

// A fresh spa, past its opening, with the finger down on `at` (a tool on page 0).
Phase1_Spa* openSpaHolding(eng::Vec2 at) {
    launchOnce();
    eng::Director::instance().replaceScene(Phase1_Spa::scene());
    frames(1);
    frames(3 * 60);
    down(at);
    frames(1);
    return Phase1_Spa::running();
}

eng::Node* child(eng::Node* parent, const std::string& name) { return parent->getChildByName(name); }

void BM_SpaPaintingFrame(benchmark::State& state) {
    using namespace SpaLayout;
    Phase1_Spa* spa = openSpaHolding(kPanel[kBlueCream].onPage + kCreamHandleOffset);
    if (!spa || spa->playState().currentTool != kBlueCream) {
        state.SkipWithError("the cream was not picked up");
        return;
    }
    // Strokes of 60.5 points to and fro over the chin: 60 stamps each, and too few cells ever
    // to finish the mask.
    const eng::Vec2 a = eng::Vec2(480, 300) - kBlueBrushOffset, b = a + eng::Vec2(60.5f, 0);
    move(a);
    frames(1);
    bool toB = true;
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        move(toB ? b : a);
        toB = !toB;
        d.step(kFrame);
        d.drawScene();
    }
    if (spa->playState().currentTool != kBlueCream) state.SkipWithError("the cream left the hand");
    state.counters["coverage"] = spa->playState().coverageCount();
    up(a);
    frames(60);
}
BENCHMARK(BM_SpaPaintingFrame)->Unit(benchmark::kMillisecond);

// The parts of that frame: the move's 60 stamps and logic alone, and the drawing alone.
void BM_SpaPaintingMoveOnly(benchmark::State& state) {
    using namespace SpaLayout;
    Phase1_Spa* spa = openSpaHolding(kPanel[kBlueCream].onPage + kCreamHandleOffset);
    if (!spa || spa->playState().currentTool != kBlueCream) {
        state.SkipWithError("the cream was not picked up");
        return;
    }
    const eng::Vec2 a = eng::Vec2(480, 300) - kBlueBrushOffset, b = a + eng::Vec2(60.5f, 0);
    move(a);
    frames(1);
    bool toB = true;
    for (auto _ : state) {
        move(toB ? b : a);
        toB = !toB;
        eng::Director::instance().step(kFrame);
    }
    up(a);
    frames(60);
}
BENCHMARK(BM_SpaPaintingMoveOnly)->Unit(benchmark::kMillisecond);

void BM_SpaDrawFrame(benchmark::State& state) {
    using namespace SpaLayout;
    Phase1_Spa* spa = openSpaHolding(kPanel[kBlueCream].onPage + kCreamHandleOffset);
    if (!spa) {
        state.SkipWithError("the spa did not open");
        return;
    }
    for (auto _ : state) eng::Director::instance().drawScene();
    up(kPanel[kBlueCream].onPage);
    frames(60);
}
BENCHMARK(BM_SpaDrawFrame)->Unit(benchmark::kMillisecond);

// The masks are kept opaque so that the rinse never finishes and its timers keep running.
void keepMasksOpaque(Phase1_Spa* spa) {
    for (const char* mask : {"imgFaceMask", "imgDotMask"}) child(spa->getContentLayer(), mask)->setOpacity(255);
}

void BM_SpaRinseFrameLogic(benchmark::State& state) {
    using namespace SpaLayout;
    Phase1_Spa* spa = openSpaHolding(kPanel[kShower1].onPage);
    if (!spa || spa->playState().currentTool != kShower1) {
        state.SkipWithError("the shower was not picked up");
        return;
    }
    for (int i = 0; i < 600; ++i) {
        move(eng::Vec2(520.0f + float(i % 2) * 4, 300));
        keepMasksOpaque(spa);
        frames(1);
    }
    eng::Node* stream = child(spa->getContentLayer(), "imgShowerStream");
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        d.step(kFrame);
        state.PauseTiming();
        keepMasksOpaque(spa);
        state.ResumeTiming();
    }
    state.counters["timers"] = stream->getNumberOfRunningActions();
    up(eng::Vec2(520, 300));
    frames(60);
}
BENCHMARK(BM_SpaRinseFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
