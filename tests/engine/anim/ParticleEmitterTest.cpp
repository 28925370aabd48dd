// The particle simulation: emission over time, stop and reset, motion and change over a
// particle's life, and its own randomness.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleEmitter.h"
#include "engine/base/Random.h"

using namespace eng;

namespace {

// Steps of 1/8 s keep every sum exact, so counts land on whole particles.
constexpr float kStep = 0.125f;

ParticleDef def(int maxParticles, float lifespan, float duration) {
    ParticleDef d;
    d.maxParticles = maxParticles;
    d.lifespan = lifespan;
    d.duration = duration;
    d.startSize = 4;
    d.finishSize = -1;
    d.startColor = {1, 1, 1, 1};
    d.finishColor = {1, 1, 1, 1};
    return d;
}

void run(ParticleEmitter& e, float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) e.update(kStep, Vec2());
}

}  // namespace

TEST(ParticleEmitter, EmitsMaxParticlesPerLifespanWithinTheDuration) {
    struct Case {
        const char* what;
        int maxParticles;
        float lifespan, duration, at;
        size_t count;
        bool active;
    };
    const Case cases[] = {
        // 8 per 2 s = one every 0.25 s.
        {"endless, early", 8, 2, -1, 0.5f, 2, true},
        {"endless, one lifespan", 8, 2, -1, 2, 8, true},
        {"endless, steady: as many die as are born", 8, 2, -1, 5, 8, true},
        {"half-second burst", 8, 2, 0.5f, 0.5f, 2, false},
        {"burst outlived by its particles", 8, 2, 0.5f, 2.125f, 2, false},
        {"burst played out", 8, 2, 0.5f, 2.5f, 0, false},
        {"zero duration emits nothing", 8, 2, 0, 1, 0, false},
        {"zero lifespan emits nothing", 8, 0, -1, 1, 0, true},
        // 4 per 0.5 s = one per step, each living 4 steps.
        {"capped by maxParticles", 4, 0.5f, -1, 3, 4, true},
    };
    for (const Case& c : cases) {
        ParticleEmitter e(def(c.maxParticles, c.lifespan, c.duration), 7);
        run(e, c.at);
        EXPECT_EQ(e.count(), c.count) << c.what;
        EXPECT_EQ(e.isActive(), c.active) << c.what;
        EXPECT_LE(e.count(), size_t(c.maxParticles)) << c.what;
    }
}

TEST(ParticleEmitter, StopLetsParticlesPlayOutAndResetStartsAfresh) {
    ParticleEmitter e(def(8, 2, -1), 7);
    run(e, 1);
    ASSERT_EQ(e.count(), 4u);
    e.stop();
    EXPECT_FALSE(e.isActive());
    run(e, 1);
    EXPECT_EQ(e.count(), 4u);  // no new ones, the old ones still live
    run(e, 1);
    EXPECT_EQ(e.count(), 0u);

    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_FLOAT_EQ(e.elapsed(), 0);
    run(e, 0.5f);
    EXPECT_EQ(e.count(), 2u);
    e.reset();
    EXPECT_EQ(e.count(), 0u);  // a reset drops live particles
}

TEST(ParticleEmitter, GravityEmitterAcceleratesParticles) {
    ParticleDef d = def(8, 2, -1);
    d.speed = 10;
    d.angle = 0;
    d.gravityY = -8;
    ParticleEmitter e(d, 7);
    run(e, 0.25f);  // the first particle is born at 0.25 s
    ASSERT_EQ(e.count(), 1u);
    run(e, 0.5f);
    const Particle& p = e.particles()[0];
    EXPECT_FLOAT_EQ(p.pos.x, 5);      // 10 per second along the angle
    EXPECT_FLOAT_EQ(p.pos.y, -1.25f);  // velocity -1, -2, -3, -4 over four steps of 1/8 s
}

TEST(ParticleEmitter, RadialEmitterTurnsWhileTheRadiusShrinks) {
    ParticleDef d = def(8, 2, -1);
    d.emitter = ParticleDef::Emitter::Radial;
    d.maxRadius = 40;
    d.minRadius = 0;
    d.rotatePerSecond = 90;
    ParticleEmitter e(d, 7);
    run(e, 0.25f);
    ASSERT_EQ(e.count(), 1u);
    EXPECT_NEAR(e.particles()[0].pos.x, -40, 1e-4);
    run(e, 1);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.radius, 20, 1e-4);
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    EXPECT_NEAR(p.pos.y, -20, 1e-3);
}

TEST(ParticleEmitter, SizeColourAndRotationMoveTowardsTheirFinishOverALife) {
    ParticleDef grow = def(8, 2, -1);
    grow.startSize = 10;
    grow.finishSize = 30;
    grow.startColor = {1, 0, 0, 1};
    grow.finishColor = {0, 0, 1, 0};
    grow.rotationEnd = 90;
    ParticleDef keep = grow;
    keep.finishSize = -1;
    ParticleEmitter e(grow, 7), k(keep, 7);
    run(e, 1.25f);
    run(k, 1.25f);
    const Particle& p = e.particles()[0];  // born at 0.25 s, half its life gone
    EXPECT_FLOAT_EQ(p.size, 20);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.rotation, 45);
    EXPECT_FLOAT_EQ(k.particles()[0].size, 10);  // finish size -1: the start size throughout
}

TEST(ParticleEmitter, VariancesUseTheEffectGeneratorNotTheGames) {
    Random::game().seed(99);
    ParticleDef d = def(100, 1, -1);
    d.lifespanVariance = 0.5f;
    d.speed = 50;
    d.speedVariance = 20;
    d.angleVariance = 180;
    d.startSizeVariance = 3;
    ParticleEmitter a(d, 11), b(d, 11), other(d, 12);
    run(a, 2);
    run(b, 2);
    run(other, 2);
    EXPECT_EQ(Random::game().draws(), 0u);

    ASSERT_GT(a.count(), 10u);
    float minSize = 1e9f, maxSize = 0;
    bool sameAsB = a.count() == b.count(), sameAsOther = a.count() == other.count();
    for (size_t i = 0; i < a.count(); ++i) {
        const Particle& p = a.particles()[i];
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
        EXPECT_LE(p.life, 1.5f);
        if (i < b.count()) sameAsB = sameAsB && p.pos == b.particles()[i].pos;
        if (i < other.count()) sameAsOther = sameAsOther && p.pos == other.particles()[i].pos;
    }
    EXPECT_GE(minSize, 1);
    EXPECT_LE(maxSize, 7);
    EXPECT_LT(minSize, maxSize);  // the variance does vary
    EXPECT_TRUE(sameAsB);         // same seed, same particles
    EXPECT_FALSE(sameAsOther);
}
