// The car ride's cost per frame: the game's own work while driving (road and drift drivers, the
// box tests of 50 bulbs and 50 nails, the rocking, rolling and flipping actions and the scheduler)
// and the CPU renderer drawing the ride's frame; also building the scene.
//
// The ride runs as in the game, launched headless on the built assets, with every road item out
// of the car's reach so that a run never ends in a flat tyre; the road is put back to its start
// before it would end, so every measured frame is a driving frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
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
