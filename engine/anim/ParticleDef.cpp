/*
 * Fills a ParticleDef from a property-list dictionary: emitter type, particle count, plain
 * numbers, blend factors and, last, the texture. The number reader does not stop at a bad value;
 * it returns 0 and notes the key in a per-thread string. fromValueMap clears that string at the
 * start and tests it once after the last number, so any further numeric key has to be read before
 * that test.
 */
#include "engine/anim/ParticleDef.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Base64.h"
#include "engine/render/ImageCodec.h"

namespace eng {
namespace {

// No particle setting is meaningful beyond this; larger values overflow what is computed from them.
constexpr double kMaxMagnitude = 1e9;

// The first key whose number is NaN, infinite or too large, for the file's error.
thread_local std::string badNumberKey;

float number(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end()) return 0.0f;
    double v = it->second.asDouble();
    // Written as a negated test because comparisons with NaN are false, so NaN lands here along
    // with infinity and oversized values.
    if (!(std::fabs(v) <= kMaxMagnitude)) {
        // Keeps the first bad key. The string copies the name, which matters because color passes
        // pointers into temporaries.
        if (badNumberKey.empty()) badNumberKey = key;
        return 0.0f;
    }
    return float(v);
}

std::string text(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}

// Appends the channel to the prefix, so "startColor" reads startColorRed, startColorGreen and so
// on.
ParticleColor color(const ValueMap& m, const std::string& prefix) {
    return {number(m, (prefix + "Red").c_str()), number(m, (prefix + "Green").c_str()),
            number(m, (prefix + "Blue").c_str()), number(m, (prefix + "Alpha").c_str())};
}

// GL blend enums: ZERO, ONE, and SRC_COLOR (768) through SRC_ALPHA_SATURATE (776).
bool blendFactor(int gl, BlendFactor& out) {
    // The cast below takes the GL number as the enum value unchanged, so this test is what keeps
    // other numbers out of the enum.
    if (gl != 0 && gl != 1 && (gl < 768 || gl > 776)) return false;
    out = BlendFactor(gl);
    return true;
}

bool embeddedImage(const std::string& base64, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> bytes = Base64::decode(base64);
    // Nothing decoded counts as having no embedded image, which is not an error; out is left as it
    // was.
    if (bytes.empty()) return true;
    // Data without gzip wrapping is taken as the image file itself.
    if (!isGzip(bytes)) {
        out = std::move(bytes);
        return true;
    }
    if (!gunzip(bytes, out)) {
        error = "textureImageData does not inflate";
        return false;
    }
    return true;
}

}  // namespace

bool ParticleDef::fromValueMap(const ValueMap& m, ParticleDef& d, std::string& error) {
    d = ParticleDef{};
    // The string outlives a call on the same thread, so a key left by an earlier failed file would
    // make this one fail too.
    badNumberKey.clear();
    // The conversion to int cuts off any fraction, and the 1e9 limit in number keeps the value
    // within int range. A bad number reads as 0 here and is reported further down.
    int type = int(number(m, "emitterType"));
    if (type != 0 && type != 1) {
        error = "unknown emitterType " + std::to_string(type);
        return false;
    }
    d.emitter = Emitter(type);
    // Any count reads (and is capped below); only NaN is an error.
    auto count = m.find("maxParticles");
    double asked = count == m.end() ? 0.0 : count->second.asDouble();
    // NaN has to be caught before the conversion, since turning it into an integer is undefined.
    if (std::isnan(asked)) badNumberKey = "maxParticles";
    else d.requestedParticles = (long long)std::clamp(asked, 0.0, 1e18);
    // A count of 25000 keeps 25000 as requested and runs 10000. A negative count gives 0, and
    // infinity is requested as 1e18, which still fits a long long.
    d.maxParticles = int(std::min<long long>(d.requestedParticles, kMaxParticles));
    d.duration = number(m, "duration");
    d.lifespan = number(m, "particleLifespan");
    d.lifespanVariance = number(m, "particleLifespanVariance");
    d.angle = number(m, "angle");
    d.angleVariance = number(m, "angleVariance");
    d.sourceX = number(m, "sourcePositionx");
    d.sourceY = number(m, "sourcePositiony");
    d.sourceVarianceX = number(m, "sourcePositionVariancex");
    d.sourceVarianceY = number(m, "sourcePositionVariancey");
    d.startSize = number(m, "startParticleSize");
    d.startSizeVariance = number(m, "startParticleSizeVariance");
    d.finishSize = number(m, "finishParticleSize");
    d.finishSizeVariance = number(m, "finishParticleSizeVariance");
    d.rotationStart = number(m, "rotationStart");
    d.rotationStartVariance = number(m, "rotationStartVariance");
    d.rotationEnd = number(m, "rotationEnd");
    d.rotationEndVariance = number(m, "rotationEndVariance");
    d.startColor = color(m, "startColor");
    d.startColorVariance = color(m, "startColorVariance");
    d.finishColor = color(m, "finishColor");
    d.finishColorVariance = color(m, "finishColorVariance");
    d.speed = number(m, "speed");
    d.speedVariance = number(m, "speedVariance");
    d.gravityX = number(m, "gravityx");
    d.gravityY = number(m, "gravityy");
    d.radialAcceleration = number(m, "radialAcceleration");
    d.radialAccelVariance = number(m, "radialAccelVariance");
    d.tangentialAcceleration = number(m, "tangentialAcceleration");
    d.tangentialAccelVariance = number(m, "tangentialAccelVariance");
    d.maxRadius = number(m, "maxRadius");
    d.maxRadiusVariance = number(m, "maxRadiusVariance");
    d.minRadius = number(m, "minRadius");
    d.minRadiusVariance = number(m, "minRadiusVariance");
    d.rotatePerSecond = number(m, "rotatePerSecond");
    d.rotatePerSecondVariance = number(m, "rotatePerSecondVariance");
    int src = int(number(m, "blendFuncSource")), dst = int(number(m, "blendFuncDestination"));
    // Comes before the blend check because a bad blend number has been read as 0, which is a valid
    // factor and would pass unnoticed.
    if (!badNumberKey.empty()) {
        error = "\"" + badNumberKey + "\" is not a usable number";
        return false;
    }
    if (!blendFactor(src, d.blend.src) || !blendFactor(dst, d.blend.dst)) {
        error = "unknown blend factor " + std::to_string(src) + " / " + std::to_string(dst);
        return false;
    }
    d.textureFileName = text(m, "textureFileName");
    return embeddedImage(text(m, "textureImageData"), d.textureImageData, error);
}

}  // namespace eng
