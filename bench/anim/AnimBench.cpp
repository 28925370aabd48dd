// Cost per frame of the animation module: posing a skeleton, stepping particles, and drawing
// both into a frame through the CPU renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderer.h"

using namespace eng;

namespace {

// Builds the skeleton that both skeleton benchmarks use, with two looping animations on separate
// tracks so that each update has to combine them. The caller owns one reference and must release
// it.
SkeletonNode* fixtureSkeleton() {
    setLogToStderr(false);
    FileUtils::instance().setSearchPaths({std::string(TD_SOURCE_DIR) + "/tests/engine/anim/fixtures"});
    SkeletonNode* node = SkeletonNode::create("skeleton38.json", "skeleton38.atlas");
    node->retain();
    node->setPosition(512, 384);
    node->setAnimation(0, "ease", true);
    node->setAnimation(1, "blink", true);
    return node;
}

// A busy fountain: 500 live particles once warm.
ParticleSystem* fountain() {
    ParticleDef d;
    d.maxParticles = 500;
    d.lifespan = 2;
    d.lifespanVariance = 0.5f;
    d.duration = -1;
    d.angle = 90;
    d.angleVariance = 30;
    d.speed = 200;
    d.speedVariance = 50;
    d.gravityY = -150;
    d.radialAcceleration = 10;
    d.tangentialAcceleration = 5;
    d.startSize = 24;
    d.startSizeVariance = 8;
    d.finishSize = 4;
    d.rotationEnd = 180;
    d.startColor = {1, 0.8f, 0.2f, 1};
    d.finishColor = {1, 0.2f, 0.6f, 0};
    // Additive blending: each particle's colour, scaled by its alpha, is added to what is already
    // in the frame.
    d.blend = {BlendFactor::SrcAlpha, BlendFactor::One};
    auto* tex = new Texture(Image(32, 32, packRGBA(255, 255, 255, 255)), "bench-white");
    ParticleSystem* p = ParticleSystem::createWithDefinition(d, tex);
    // The creating reference is given up once the particle system has the texture, which leaves
    // the system to keep it alive.
    tex->release();
    p->retain();
    p->setPosition(512, 200);
    // These 180 steps are 3 s of game time, longer than the longest life of 2 + 0.5 s, so the
    // start-up phase is over before timing begins.
    for (int i = 0; i < 180; ++i) p->update(1 / 60.0f);
    return p;
}

void BM_SkeletonUpdate(benchmark::State& state) {
    SkeletonNode* node = fixtureSkeleton();
    for (auto _ : state) {
        node->update(1 / 60.0f);
        // Reading a result of the posing keeps the compiler from discarding the work being
        // measured.
        benchmark::DoNotOptimize(node->skeleton()->bones().back().worldX);
    }
    // The reference taken by fixtureSkeleton() goes first; draining the pool then drops the
    // pending ones, so nothing carries over into the next benchmark.
    node->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SkeletonUpdate);

void BM_SkeletonDraw(benchmark::State& state) {
    SkeletonNode* node = fixtureSkeleton();
    // The enlarged skeleton covers more pixels, which gives the renderer more filling to do.
    node->setScale(8);
    Image frame(1024, 768);
    Renderer& r = Renderer::instance();
    // Nothing is updated inside the loop, so each iteration draws the same pose and the time is
    // that of drawing alone.
    for (auto _ : state) {
        r.beginFrame(frame);
        node->visit(r, Affine::identity(), 255, Color3B{});
        r.endFrame();
    }
    node->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SkeletonDraw);

void BM_ParticlesUpdate(benchmark::State& state) {
    ParticleSystem* p = fountain();
    for (auto _ : state) {
        p->update(1 / 60.0f);
        benchmark::DoNotOptimize(p->getParticleCount());
    }
    // Taken after the loop, this is the number alive at the last step, not an average over the
    // run.
    state.counters["particles"] = double(p->getParticleCount());
    p->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_ParticlesUpdate);

void BM_ParticlesDraw(benchmark::State& state) {
    ParticleSystem* p = fountain();
    Image frame(1024, 768);
    Renderer& r = Renderer::instance();
    // The particles stay frozen as the warm-up left them, so every iteration draws the same set.
    for (auto _ : state) {
        r.beginFrame(frame);
        p->visit(r, Affine::identity(), 255, Color3B{});
        r.endFrame();
    }
    state.counters["particles"] = double(p->getParticleCount());
    p->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_ParticlesDraw);

}  // namespace

BENCHMARK_MAIN();
