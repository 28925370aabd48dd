// The story map's cost per frame: updating and drawing it as a player sees it, once its path is
// drawn and its new place lit (the four picture quadrants, the paths, the labels and the hint
// hand), on the CPU renderer. Also the drawing alone.
//
// The map runs as in the game, launched headless on the built assets. It is opened anew every
// five seconds of game time (outside the timing), so every measured frame is a settled map frame
// before its sparkles start.
#include <benchmark/benchmark.h>

#include "LevelScreen.h"
#include "bench/BenchLaunch.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"

namespace {
using bench::kFrame;

constexpr int kSettleFrames = 3 * 60;  // the path drawn, the salon faded in and squashed
constexpr int kOpenFrames = 5 * 60;    // sparkles start at 7 s

// A new map on the first path (home to the salon), stepped until it has settled.
void openMap() {
    bench::launchOnce("map");
    eng::UserDefaults::instance().setIntegerForKey("LevelNo", 1);
    eng::Director& d = eng::Director::instance();
    d.replaceScene(LevelScreen::scene());
    for (int i = 0; i < kSettleFrames; ++i) d.step(kFrame);
    d.drawScene();
}

template <bool Update>
void mapFrames(benchmark::State& state) {
    openMap();
    eng::Director& d = eng::Director::instance();
    int frames = 0;
    for (auto _ : state) {
        if (Update) d.step(kFrame);
        d.drawScene();
        if (Update && ++frames == kOpenFrames - kSettleFrames) {
            state.PauseTiming();
            openMap();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MapFrame(benchmark::State& state) { mapFrames<true>(state); }
void BM_MapDraw(benchmark::State& state) { mapFrames<false>(state); }
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
