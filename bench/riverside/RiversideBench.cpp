// The riverside's cost per frame, the game's work (update, water driver, rocking, bobbing,
// the man's skeleton, the snow) and the CPU renderer's drawing together, as one displayed frame:
//  - Search: the candle held, the darkness over everything, snow falling, waves, stones, log
//    and box moving, the boat rocking out of sight with the man idling;
//  - Celebration: the 2 s after levelComplete, the stage-complete sparkles over the couple;
//  - Ending: the couple rocking in view once the sparkles are gone, the panel out and pulsing.
// Also building the scene. Launched headless on the built assets, as the game runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "MobileView.h"
#include "RiverSideBoat.h"
#include "RiverSideHiddenObject.h"
#include "SceneOverlays.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/UserDefaults.h"
#include "bench/BenchLaunch.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Input.h"

namespace {
using bench::kFrame;

void launchOnce() { bench::launchOnce("riverside"); }

eng::Director& director() { return eng::Director::instance(); }

void steps(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) director().step(kFrame);
}

void touch(void (*event)(eng::Vec2, int), eng::Vec2 p) { event(p, 0); }

// A new riverside with the last message closed and the candle taken up; null if it did not open.
RiverSideHiddenObject* openSearching() {
    launchOnce();
    eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 4);
    director().replaceScene(RiverSideHiddenObject::scene());
    director().step(kFrame);
    eng::Scene* s = director().getRunningScene();
    auto* river = s ? dynamic_cast<RiverSideHiddenObject*>(s->screenLayer()) : nullptr;
    if (!river) return nullptr;
    steps(4.3);
    touch(&eng::Input::down, {507, 155});
    director().step(kFrame);
    touch(&eng::Input::up, {507, 155});
    steps(2.5);
    touch(&eng::Input::down, {512, 364});
    director().step(kFrame);
    return river->getIsSearching() ? river : nullptr;
}

// One displayed frame: the game's step and the drawing.
void frameLoop(benchmark::State& state) {
    for (auto _ : state) {
        director().step(kFrame);
        director().drawScene();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RiversideSearchFrame(benchmark::State& state) {
    if (!openSearching()) return state.SkipWithError("the riverside did not open");
    frameLoop(state);
}
BENCHMARK(BM_RiversideSearchFrame)->Unit(benchmark::kMillisecond);

// Says yes to the proposal and lets `seconds` pass; null when the boat is not in view by then.
RiverSideHiddenObject* openEnded(double seconds) {
    RiverSideHiddenObject* river = openSearching();
    if (!river) return nullptr;
    touch(&eng::Input::move, {900, 400});
    touch(&eng::Input::up, {900, 400});
    steps(2);
    touch(&eng::Input::down, {525, 110});
    director().step(kFrame);
    touch(&eng::Input::up, {525, 110});
    steps(seconds);
    return river->lyrBoat->getPositionX() == 0 ? river : nullptr;
}

// From levelComplete on: the celebration's 300 sparkles over the couple, for 2 s of play.
void BM_RiversideCelebrationFrame(benchmark::State& state) {
    if (!openEnded(7)) return state.SkipWithError("the boat did not sail in");
    frameLoop(state);
}
BENCHMARK(BM_RiversideCelebrationFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

// The story's last picture: the couple rocking in view, the panel out, the replay button.
void BM_RiversideEndingFrame(benchmark::State& state) {
    if (!openEnded(14)) return state.SkipWithError("the boat did not sail in");
    frameLoop(state);
}
BENCHMARK(BM_RiversideEndingFrame)->Unit(benchmark::kMillisecond);

// Building the scene: overlays, landscape, popup, the couple from the look and the skeleton.
void BM_RiversideBuild(benchmark::State& state) {
    launchOnce();
    for (auto _ : state) {
        eng::Scene* scene = RiverSideHiddenObject::scene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        eng::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RiversideBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
