// The car ride's cost per frame: the game's own work while driving (road and drift drivers, the
// box tests of 50 bulbs and 50 nails, the rocking, rolling and flipping actions and the scheduler)
// and the CPU renderer drawing the ride's frame; also building the scene.
//
// The ride runs as in the game, launched headless on the built assets, with every road item out
// of the car's reach so that a run never ends in a flat tyre; the road is put back to its start
// before it would end, so every measured frame is a driving frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "CarRideView.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Random.h"
#include "engine/data/UserDefaults.h"
#include "bench/BenchLaunch.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Input.h"

namespace {
using bench::kFrame;

void launchOnce() {
    if (!bench::launchOnce("carride")) return;
    eng::UserDefaults::instance().setIntegerForKey("CarLevelNo", 1);
}

// Placement values for 50 bulbs and 50 nails (u, r each), all at height 320.
std::vector<uint32_t> unreachableItems() {
    std::vector<uint32_t> v(4 * CarRideView::kRoadItems, 0);
    for (size_t i = 1; i < v.size(); i += 2) v[i] = 190;
    return v;
}

CarRideView* runningRide() {
    eng::Scene* s = eng::Director::instance().getRunningScene();
    return s ? dynamic_cast<CarRideView*>(s->screenLayer()) : nullptr;
}

// A new ride, stepped until `untilRun` says stop (or 12 s).
CarRideView* openRide(bool untilRun) {
    launchOnce();
    eng::Random::game().feed(unreachableItems());
    eng::Director::instance().replaceScene(CarRideView::scene());
    eng::Director& d = eng::Director::instance();
    d.step(kFrame);
    CarRideView* ride = runningRide();
    for (int i = 0; ride && i < 12 * 60 && (untilRun ? ride->getIsPopupOpen() : i < 96); ++i) d.step(kFrame);
    return ride;
}

eng::Node* road(CarRideView* ride) { return ride->getChildByName("lyrBackground"); }

void BM_CarRideDrivingFrame(benchmark::State& state) {
    CarRideView* ride = openRide(true);
    if (!ride) {
        state.SkipWithError("the ride did not open");
        return;
    }
    eng::Node* lyrBackground = road(ride);
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        d.step(kFrame);
        if (lyrBackground->getPositionX() < -22000) {
            state.PauseTiming();
            lyrBackground->setPosition(0, 0);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarRideDrivingFrame)->Unit(benchmark::kMicrosecond);

// Drawing: the ride while driving (road, car, arrows, counter, settings panel, bulbs and nails
// on the road), and with the welcome popup fully open over it.
void BM_CarRideDrawDriving(benchmark::State& state) {
    CarRideView* ride = openRide(true);
    if (!ride) {
        state.SkipWithError("the ride did not open");
        return;
    }
    eng::Director::instance().step(kFrame);
    for (auto _ : state) eng::Director::instance().drawScene();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarRideDrawDriving)->Unit(benchmark::kMillisecond);

void BM_CarRideDrawWelcome(benchmark::State& state) {
    CarRideView* ride = openRide(false);
    if (!ride) {
        state.SkipWithError("the ride did not open");
        return;
    }
    for (auto _ : state) eng::Director::instance().drawScene();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarRideDrawWelcome)->Unit(benchmark::kMillisecond);

// The end of a drive: the completion popup growing and turning over the road with the burst of
// particles at the centre, the play button tapped, and the fade to the next scene drawing both
// (the wait before the popup is not timed). The time is for all the frames of one ending;
// longest_grow_ms and longest_fade_ms are the main thread's CPU time of the costliest frame of
// the popup's growth and of the rest (the next scene's building included).
double threadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void tap(eng::Vec2 at) {
    eng::Director& d = eng::Director::instance();
    eng::Input::down(at);
    d.step(kFrame);
    d.drawScene();
    eng::Input::up(at);
}

void BM_CarRideCompletion(benchmark::State& state) {
    eng::Director& d = eng::Director::instance();
    long frames = 0;
    double longestGrow = 0, longestFade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CarRideView* ride = openRide(true);
        if (!ride) {
            state.SkipWithError("the ride did not open");
            return;
        }
        ride->levelComplete();
        for (int i = 0; i < 3 * 60 - 1; ++i) d.step(kFrame);  // the popup waits 3 s
        state.ResumeTiming();
        auto frame = [&](double& longest) {
            const double start = threadCpuMs();
            d.step(kFrame);
            d.drawScene();
            longest = std::max(longest, threadCpuMs() - start);
            ++frames;
        };
        for (int i = 0; i < 75; ++i) frame(longestGrow);  // grown and open to touches after 1.2 s
        tap({536, 108});
        frames += 1;
        for (int i = 0; i < 75; ++i) frame(longestFade);
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["longest_grow_ms"] = longestGrow;
    state.counters["longest_fade_ms"] = longestFade;
}
BENCHMARK(BM_CarRideCompletion)->Unit(benchmark::kMillisecond)->Iterations(4);

// Building the scene: 60 tiles, 100 road items, three popups and twelve text lookups.
void BM_CarRideBuild(benchmark::State& state) {
    launchOnce();
    for (auto _ : state) {
        eng::Random::game().feed(unreachableItems());
        eng::Scene* scene = CarRideView::scene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        eng::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CarRideBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
