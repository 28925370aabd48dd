// The makeup and the dress-up: building each screen with a cold texture cache (every picture
// decoded) and a warm one, and their heaviest frame, while an item column animates in: the
// game's frame step and the CPU renderer drawing the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "DressUpView.h"
#include "Phase6_Makeup.h"
#include "SavedPicture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "bench/BenchLaunch.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace {
using bench::kFrame;

void launchOnce() { bench::launchOnce("salon"); }

// Building the scene; with `shown`, until its first frame is drawn as well (pictures are
// decoded by then, which a cold cache makes the larger part).
template <class T>
void build(benchmark::State& state, bool cold, bool shown = false) {
    launchOnce();
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            d.replaceScene(eng::Scene::create());
            d.step(kFrame);
            eng::AutoreleasePool::instance().drain();
            eng::TextureCache::instance().removeAll();
            state.ResumeTiming();
        }
        eng::Scene* scene = T::scene();
        benchmark::DoNotOptimize(scene);
        if (shown) {
            d.replaceScene(scene);
            d.step(kFrame);
            d.drawScene();
        }
        state.PauseTiming();
        eng::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

void BM_MakeupBuildCold(benchmark::State& state) { build<Phase6_Makeup>(state, true); }
void BM_MakeupBuildWarm(benchmark::State& state) { build<Phase6_Makeup>(state, false); }
void BM_DressUpBuildCold(benchmark::State& state) { build<DressUpView>(state, true); }
void BM_DressUpBuildWarm(benchmark::State& state) { build<DressUpView>(state, false); }
void BM_MakeupFirstFrameCold(benchmark::State& state) { build<Phase6_Makeup>(state, true, true); }
void BM_DressUpFirstFrameCold(benchmark::State& state) { build<DressUpView>(state, true, true); }
BENCHMARK(BM_MakeupFirstFrameCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DressUpFirstFrameCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeupBuildCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeupBuildWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DressUpBuildCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DressUpBuildWarm)->Unit(benchmark::kMillisecond);

template <class T>
T* openScreen() {
    launchOnce();
    eng::Director& d = eng::Director::instance();
    d.replaceScene(T::scene());
    for (int i = 0; i < 150; ++i) d.step(kFrame);  // in, settled, panels in place
    eng::Scene* s = d.getRunningScene();
    return s ? dynamic_cast<T*>(s->screenLayer()) : nullptr;
}

// One frame (step + draw) in the middle of a column's entrance, with the column rebuilt before
// each measured frame: the heaviest moment of each screen.
void BM_MakeupColumnFrame(benchmark::State& state) {
    Phase6_Makeup* m = openScreen<Phase6_Makeup>();
    if (!m) {
        state.SkipWithError("the makeup did not open");
        return;
    }
    eng::Director& d = eng::Director::instance();
    int c = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m->CreateSubPanel(c = c == 0 ? 5 : 0);  // hair and lipstick, the longest columns
        for (int i = 0; i < 10; ++i) d.step(kFrame);
        state.ResumeTiming();
        d.step(kFrame);
        d.drawScene();
    }
}
BENCHMARK(BM_MakeupColumnFrame)->Unit(benchmark::kMillisecond);

void BM_DressUpColumnFrame(benchmark::State& state) {
    DressUpView* v = openScreen<DressUpView>();
    if (!v) {
        state.SkipWithError("the dress-up did not open");
        return;
    }
    eng::Director& d = eng::Director::instance();
    int c = 0;
    for (auto _ : state) {
        state.PauseTiming();
        v->mainLabelAction(v->getCategoryButton(c = (c + 1) % DressUpView::kCategories));
        for (int i = 0; i < 12; ++i) d.step(kFrame);
        state.ResumeTiming();
        d.step(kFrame);
        d.drawScene();
    }
}
BENCHMARK(BM_DressUpColumnFrame)->Unit(benchmark::kMillisecond);

// Saving the dress-up's picture as its save icon does: the tap's share of the work on the main
// thread (the CPU time shown is this thread's), then, untimed, the frames up to the share.
void BM_DressUpSavePicture(benchmark::State& state) {
    DressUpView* v = openScreen<DressUpView>();
    if (!v) {
        state.SkipWithError("the dress-up did not open");
        return;
    }
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        SavedPicture::saveAndShare(d.getRunningScene(), {}, "bench");
        state.PauseTiming();
        for (int i = 0; i < 20; ++i) d.step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressUpSavePicture)->Unit(benchmark::kMillisecond);

// Encoding the dress-up's frame as the saved picture (fast) and as a shot (small) is.
void BM_DressUpPictureEncode(benchmark::State& state) {
    DressUpView* v = openScreen<DressUpView>();
    if (!v) {
        state.SkipWithError("the dress-up did not open");
        return;
    }
    eng::Director::instance().drawScene();
    const eng::Image& frame = eng::Director::instance().frame();
    const auto speed = state.range(0) ? eng::PngSpeed::Fast : eng::PngSpeed::Small;
    std::vector<uint8_t> bytes;
    for (auto _ : state) eng::encodePng(frame, bytes, speed);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DressUpPictureEncode)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
