#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Each system draws its own sequence, so one system's particle count never shifts another's.
uint64_t g_systemsMade = 0;
uint64_t nextSeed() { return 0x5DEECE66Dull * ++g_systemsMade; }

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The area a system covers in one frame, in screen-sized units: particles past it are not drawn.
// A celebration covers about one screen; a file asking for thousands of screen-sized particles
// would otherwise cost fifty frames' drawing time in one.
constexpr double kMaxScreensCovered = 8;
constexpr double kScreenArea = 1024.0 * 768.0;

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Our images hold premultiplied colour, which already carries the SRC_ALPHA factor that files
// written for straight-alpha textures ask for; applying it again would darken every edge.
BlendFunc forPremultiplied(BlendFunc b) {
    if (b.src == BlendFactor::SrcAlpha) b.src = BlendFactor::One;
    return b;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    p->plistFile_ = plistFile;
    p->init();
    p->load();
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDef& def, Texture* texture) {
    auto* p = new ParticleSystem();
    p->init();
    if (texture) p->start(def, texture);
    p->autorelease();
    return p;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::load() {
    std::string path = FileUtils::instance().fullPathFor(plistFile_);
    if (path.empty()) {
        logOnce("particles:" + plistFile_, "ParticleSystem \"" + plistFile_ + "\": missing file");
        return false;
    }
    Value root = loadPlistFile(plistFile_);  // logs its own line when the file is broken
    if (root.isNull()) return false;
    if (root.type() != Value::Type::Map) {
        logOnce("particles:" + plistFile_ + ":root", "ParticleSystem \"" + plistFile_ + "\": not a dictionary");
        return false;
    }
    ParticleDef def;
    std::string error;
    if (!ParticleDef::fromValueMap(root.asMap(), def, error)) {
        logOnce("particles:" + plistFile_ + ":" + error, "ParticleSystem \"" + plistFile_ + "\": " + error);
        return false;
    }
    if (def.emissionRate() > ParticleEmitter::kMaxEmittedPerUpdate * 60.0f)
        logOnce("particles:" + plistFile_ + ":rate",
                "ParticleSystem \"" + plistFile_ + "\": emits " + std::to_string(def.emissionRate()) +
                    " particles a second; at most " + std::to_string(ParticleEmitter::kMaxEmittedPerUpdate) +
                    " are made a frame");
    if (def.requestedParticles > def.maxParticles)
        logOnce("particles:" + plistFile_ + ":cap", "ParticleSystem \"" + plistFile_ + "\": maxParticles " +
                                                       std::to_string(def.requestedParticles) + " capped at " +
                                                       std::to_string(def.maxParticles));
    Texture* texture = findTexture(def, path);
    if (!texture) {
        logOnce("particles:" + plistFile_ + ":texture",
                "ParticleSystem \"" + plistFile_ + "\": missing texture \"" + def.textureFileName + "\"");
        return false;
    }
    start(def, texture);
    return true;
}

// The named file beside the plist, then through the search paths; else the embedded image,
// decoded once and cached under the file's name (or the plist's when it names none).
Texture* ParticleSystem::findTexture(const ParticleDef& def, const std::string& plistPath) {
    TextureCache& cache = TextureCache::instance();
    const std::string& name = def.textureFileName;
    if (!name.empty()) {
        std::string beside = directoryOf(plistPath) + name;
        if (FileUtils::fileExists(beside)) return cache.addImage(beside);
        if (FileUtils::instance().exists(name)) return cache.addImage(name);
    }
    std::string key = name.empty() ? plistPath + "#textureImageData" : name;
    if (Texture* cached = cache.find(key)) return cached;
    if (def.textureImageData.empty()) return nullptr;
    Image image;
    if (!decodeImage(def.textureImageData, image)) return nullptr;
    auto* t = new Texture(std::move(image), key);
    cache.addTexture(key, t);
    t->release();  // the cache keeps it
    return t;
}

void ParticleSystem::restartSeeds() { g_systemsMade = 0; }

void ParticleSystem::start(const ParticleDef& def, Texture* texture) {
    texture_ = texture;
    emitter_ = std::make_unique<ParticleEmitter>(def, nextSeed());
    // The file's source position is where the emitter first stands.
    setPosition(def.sourceX, def.sourceY);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (emitter_) scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    if (emitter_) emitter_->reset();
}

void ParticleSystem::stopSystem() {
    if (emitter_) emitter_->stop();
}

Vec2 ParticleSystem::emissionOrigin() const {
    switch (positionType_) {
        case PositionType::Free: return nodeToWorldTransform().apply(Vec2());
        case PositionType::Relative: return getPosition();
        case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::update(float dt) {
    if (!emitter_) return;
    emitter_->update(dt, emissionOrigin());
    if (autoRemove_ && isFinished() && getParent()) {
        // Keep this node alive until the frame's pool drain; the scheduler is still calling it.
        retain();
        removeFromParent();
        autorelease();
    }
}

// Maps a particle's origin into the world: free origins are already there, relative ones sit
// in the parent's space, grouped ones in the emitter's.
Affine ParticleSystem::particleSpace(const Affine& world) const {
    switch (positionType_) {
        case PositionType::Free: return Affine::identity();
        case PositionType::Relative: return world * nodeToParentTransform().inverted();
        case PositionType::Grouped: break;
    }
    return world;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    if (!emitter_ || emitter_->count() == 0 || opacity == 0) return;
    const Image& image = texture_->image();
    Rect source(0, 0, float(image.width), float(image.height));
    Affine space = particleSpace(world);
    Affine linear = world;
    linear.tx = linear.ty = 0;
    BlendFunc blend = forPremultiplied(emitter_->def().blend);
    const double scale = std::fabs(double(linear.a) * linear.d - double(linear.b) * linear.c);
    double covered = 0;
    for (const Particle& p : emitter_->particles()) {
        if (p.size <= 0) continue;
        if (covered > kMaxScreensCovered * kScreenArea) {
            logOnce("particles:" + plistFile_ + ":area",
                    "ParticleSystem \"" + plistFile_ + "\": its particles cover more than " +
                        std::to_string(int(kMaxScreensCovered)) + " screens; the rest of this frame's are not drawn");
            break;
        }
        covered += double(p.size) * p.size * scale;
        Vec2 centre = space.apply(p.origin) + linear.applyVector(p.pos);
        float rad = p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        Affine spin;  // clockwise, about the quad's centre
        spin.a = cs; spin.b = -sn; spin.c = sn; spin.d = cs;
        Affine quad = Affine::translation(centre.x, centre.y) * linear * spin *
                      Affine::translation(-p.size / 2, -p.size / 2);
        Color3B tint{toByte(p.color.r * color.r / 255.0f), toByte(p.color.g * color.g / 255.0f),
                     toByte(p.color.b * color.b / 255.0f)};
        uint8_t alpha = toByte(p.color.a * opacity / 255.0f);
        if (alpha == 0) continue;
        renderer.drawImage(image, source, quad, Size(p.size, p.size), alpha, tint, blend);
    }
}

}  // namespace eng
