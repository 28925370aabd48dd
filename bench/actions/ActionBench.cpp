// Per-frame cost of the action manager (and the scheduler beside it) with a scene's worth of
// running actions: 500 nodes, 1,000 actions, one fixed 1/60 s frame per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace eng::bench {
namespace {

constexpr int kNodes = 500;
constexpr float kFrame = 1.0f / 60.0f;

// A looping tween of one of four kinds, as the scenes' idle animations are.
FiniteTimeAction* tween(int kind) {
    switch (kind % 4) {
        case 0: return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)));
        case 1: return Sequence::create(ScaleTo::create(0.4f, 1.2f), ScaleTo::create(0.4f, 1.0f));
        case 2: return Sequence::create(RotateTo::create(0.6f, -2), RotateTo::create(0.6f, 2));
        default: return Sequence::create(FadeTo::create(0.3f, 100), EaseBackOut::create(FadeTo::create(0.3f, 255)));
    }
}

// 500 running nodes; each runs a looping tween and either a per-frame driver (a repeat-forever
// call) or a rolling wheel (repeat-forever rotate-to 740).
class Scene {
public:
    Scene() {
        for (int i = 0; i < kNodes; ++i) {
            RefPtr<Node> n = Node::create();
            n->onEnter();
            n->runAction(RepeatForever::create(tween(i)));
            if (i % 2 == 0)
                n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([this] { ++calls; }))));
            else
                n->runAction(RepeatForever::create(RotateTo::create(1, 740)));
            nodes_.push_back(n);
        }
        AutoreleasePool::instance().drain();
    }
    ~Scene() {
        nodes_.clear();
        AutoreleasePool::instance().drain();
    }
    long calls = 0;

    void addTimers() {
        for (RefPtr<Node>& n : nodes_) {
            n->scheduleUpdate();
            n->schedule([this](float) { ++calls; }, 0.5f, "tick");
        }
    }

private:
    std::vector<RefPtr<Node>> nodes_;
};

void BM_ActionManagerFrame(benchmark::State& state) {
    Scene scene;
    ActionManager& manager = ActionManager::instance();
    for (auto _ : state) manager.update(kFrame);
    benchmark::DoNotOptimize(scene.calls);
    state.counters["actions"] = 2 * kNodes;
    state.SetLabel("ns per frame, 1,000 actions on 500 nodes");
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kNanosecond);

// The same frame with the scheduler's share: every node also has a per-frame update and a 0.5 s
// interval timer.
void BM_ActionsAndSchedulerFrame(benchmark::State& state) {
    Scene scene;
    scene.addTimers();
    for (auto _ : state) {
        ActionManager::instance().update(kFrame);
        Scheduler::instance().update(kFrame);
    }
    benchmark::DoNotOptimize(scene.calls);
    state.SetLabel("ns per frame, plus 500 updates and 500 timers");
}
BENCHMARK(BM_ActionsAndSchedulerFrame)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace eng::bench

BENCHMARK_MAIN();
