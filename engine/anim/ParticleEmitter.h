#pragma once
// The simulation behind a particle system, free of any node: emits particles at the
// definition's rate for its duration, moves, turns, resizes and recolours them over their
// life, and drops them when it ends. Randomness comes from its own EffectRandom, never from
// the game's random source.
#include <cstdint>
#include <vector>

#include "engine/anim/ParticleDef.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace eng {

struct Particle {
    Vec2 origin;  // where the emitter was when it emitted this particle (caller's space)
    Vec2 pos;     // offset from origin, in the emitter's own units
    ParticleColor color, deltaColor;  // per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees clockwise
    float life = 0;                         // seconds left
    // Gravity emitter.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial emitter (radians, radians per second).
    float angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    // At most this many particles are made in one update, whatever the file's rate: a lifespan
    // of a nanosecond would otherwise make (and lose) the whole system every frame.
    static constexpr int kMaxEmittedPerUpdate = 500;

    ParticleEmitter(ParticleDef def, uint64_t seed);

    const ParticleDef& def() const { return def_; }
    // Ages and moves the particles by dt seconds, then emits the particles due in that time
    // (within the duration) at `origin`. Emission stops once the duration has passed.
    void update(float dt, Vec2 origin);
    // Starts emitting again from the beginning; live particles are dropped.
    void reset();
    // Stops emitting; live particles play out.
    void stop();

    bool isActive() const { return active_; }
    float elapsed() const { return elapsed_; }
    size_t count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit(Vec2 origin);
    void step(Particle& p, float dt) const;
    float vary(float base, float variance) { return base + variance * random_.signedUnit(); }
    ParticleColor varyColor(const ParticleColor& base, const ParticleColor& variance);

    ParticleDef def_;
    EffectRandom random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;  // seconds of emission not yet turned into particles
};

}  // namespace eng
