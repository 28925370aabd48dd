#pragma once
// A particle emitter as a Particle Designer property list describes it. Plain data: a
// ParticleSystem node runs a copy of it. Every value with a variance is drawn per particle as
// base + variance * r, r uniform in [-1, 1]. Angles are degrees; the emission angle turns
// counter-clockwise from +x, particle rotation clockwise (as node rotation). Colours 0..1.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "engine/render/DrawQuad.h"

namespace eng {

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDef {
    enum class Emitter { Gravity = 0, Radial = 1 };

    Emitter emitter = Emitter::Gravity;
    // Never more than kMaxParticles; the file's own figure, when larger, is in requestedParticles.
    static constexpr int kMaxParticles = 10000;
    int maxParticles = 0;
    long long requestedParticles = 0;
    float duration = 0;  // seconds of emission; negative (-1) = endless
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    float sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // finishSize -1: the start size throughout
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    ParticleColor startColor, startColorVariance, finishColor, finishColorVariance;

    // Gravity emitter.
    float speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radial emitter: particles start at maxRadius and move to minRadius while they turn.
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendFunc blend = BlendFunc::normal();

    std::string textureFileName;
    // The embedded image file (PNG or TIFF), base64-decoded and un-gzipped; empty when none.
    std::vector<uint8_t> textureImageData;

    // Particles per second: maxParticles / lifespan, 0 for a lifespan of 0.
    float emissionRate() const { return lifespan > 0 ? float(maxParticles) / lifespan : 0.0f; }

    // Reads a property-list dictionary. Missing numeric keys read 0. Returns false (with
    // `error`) for what cannot run: an unknown emitter type or blend factor, embedded texture
    // data that does not inflate.
    // A number that is NaN, infinite or beyond +-1e9 is an error too.
    static bool fromValueMap(const ValueMap& map, ParticleDef& out, std::string& error);
};

}  // namespace eng
