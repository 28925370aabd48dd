/*
 * Simulates a particle effect frame by frame. Each update first ages and moves the live particles,
 * then emits new ones, so a new particle keeps its starting state until the next update. Emission
 * draws the random start and end values once and turns their difference into per-second rates;
 * later steps apply those rates without further randomness. Emission time not yet spent carries
 * over between updates, so the rate does not depend on the frame length.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleDef def, uint64_t seed) : def_(std::move(def)), random_(seed) {
    particles_.reserve(size_t(def_.maxParticles));
}

// The random source is not reseeded, so a restarted run continues the sequence instead of
// repeating the first.
void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

// dt must not be negative: it is the upper bound of the clamp below.
void ParticleEmitter::update(float dt, Vec2 origin) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life > 0) {
            step(p, dt);
            ++i;
        } else {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this pass. Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_) return;
    float rate = def_.emissionRate();
    // Only the part of this step that lies within the duration emits.
    float emitting = def_.duration < 0 ? dt : std::clamp(def_.duration - elapsed_, 0.0f, dt);
    if (rate > 0) {
        size_t cap = size_t(def_.maxParticles);
        // With 100 particles and a lifespan of 2 s the interval is 0.02 s; a step of 0.05 s emits
        // two and carries 0.01 s over.
        float interval = 1.0f / rate;
        emitCounter_ += emitting;
        int made = 0;
        while (particles_.size() < cap && emitCounter_ >= interval && made < kMaxEmittedPerUpdate) {
            emit(origin);
            emitCounter_ -= interval;
            ++made;
        }
        if (made == kMaxEmittedPerUpdate) emitCounter_ = std::min(emitCounter_, interval);
        // A full system holds back at most the one particle due next, so a death is replaced
        // on time but a long full spell does not end in a burst.
        if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (def_.duration >= 0 && elapsed_ >= def_.duration) stop();
}

ParticleColor ParticleEmitter::varyColor(const ParticleColor& base, const ParticleColor& variance) {
    // Braces evaluate left to right, which fixes the order of the random draws.
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleDef& d = def_;
    Particle p;
    p.origin = origin;
    p.life = std::max(0.0f, vary(d.lifespan, d.lifespanVariance));
    // A zero lifespan gives zero rates instead of a division by zero; the next update drops the
    // particle.
    float perSecond = p.life > 0 ? 1.0f / p.life : 0.0f;
    p.pos = {vary(0, d.sourceVarianceX), vary(0, d.sourceVarianceY)};

    p.color = varyColor(d.startColor, d.startColorVariance);
    ParticleColor end = varyColor(d.finishColor, d.finishColorVariance);
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    // At -1 deltaSize stays 0 and no random number is drawn.
    if (d.finishSize != -1) p.deltaSize = (std::max(0.0f, vary(d.finishSize, d.finishSizeVariance)) - p.size) * perSecond;

    p.rotation = vary(d.rotationStart, d.rotationStartVariance);
    p.deltaRotation = (vary(d.rotationEnd, d.rotationEndVariance) - p.rotation) * perSecond;

    float direction = vary(d.angle, d.angleVariance) * kDegToRad;
    if (d.emitter == ParticleDef::Emitter::Gravity) {
        float speed = vary(d.speed, d.speedVariance);
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        p.radialAccel = vary(d.radialAcceleration, d.radialAccelVariance);
        p.tangentialAccel = vary(d.tangentialAcceleration, d.tangentialAccelVariance);
    } else {
        p.radius = vary(d.maxRadius, d.maxRadiusVariance);
        p.deltaRadius = (vary(d.minRadius, d.minRadiusVariance) - p.radius) * perSecond;
        p.angle = direction;
        p.angularSpeed = vary(d.rotatePerSecond, d.rotatePerSecondVariance) * kDegToRad;
        // Replaces the source-variance offset set above. Angle 0 with radius 10 starts at (-10,
        // 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleEmitter::step(Particle& p, float dt) const {
    if (def_.emitter == ParticleDef::Emitter::Gravity) {
        float len = p.pos.length();
        // A particle exactly on its origin has no outward direction, so only gravity accelerates
        // it.
        Vec2 radial = len > 0 ? p.pos / len : Vec2();
        Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        Vec2 accel = radial * p.radialAccel + tangential + Vec2(def_.gravityX, def_.gravityY);
        // Velocity changes before position, so this step's acceleration already affects the move.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace eng
