#pragma once
// A scene node that runs a particle emitter (a Particle Designer property list) and draws one
// textured, turned, sized and tinted quad per particle with the file's blend function. It
// starts emitting when created and advances every frame while in a running scene. A finished
// system (duration over, every particle gone) stays in the tree and draws nothing, unless
// auto-remove is on.
//
// A missing or broken file, or a missing texture, gives an empty system: one log line, nothing
// emitted or drawn.
#include <memory>
#include <string>

#include "engine/anim/ParticleDef.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

class ParticleSystem : public Node {
public:
    // Where live particles are anchored when the emitter moves.
    enum class PositionType {
        Free,      // in the world: moving the emitter leaves a trail (the default)
        Relative,  // in the emitter's parent: they follow the parent, not the emitter
        Grouped,   // in the emitter itself: they move with it
    };

    static ParticleSystem* create(const std::string& plistFile);
    // From a definition already read; the texture is retained (null gives an empty system).
    static ParticleSystem* createWithDefinition(const ParticleDef& def, Texture* texture);
    // The systems made from now on draw the particles of the first ones made in the process:
    // every launch of the game in one process plays the same.
    static void restartSeeds();
    ~ParticleSystem() override;

    const char* className() const override { return "ParticleSystem"; }
    std::string inspectImage() const override { return plistFile_; }

    bool isLoaded() const { return emitter_ != nullptr; }
    const ParticleDef* definition() const { return emitter_ ? &emitter_->def() : nullptr; }
    Texture* getTexture() const { return texture_.get(); }

    // Starts emitting from the beginning; live particles are dropped.
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return emitter_ && emitter_->isActive(); }
    size_t getParticleCount() const { return emitter_ ? emitter_->count() : 0; }
    // Not emitting and no particle left.
    bool isFinished() const { return !isActive() && getParticleCount() == 0; }

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // When on, a finished system removes itself from its parent. Off by default.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Emits from entering a running scene on: update(dt) runs every frame.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;
    void listTextures(std::vector<Texture*>& out) const override { out.push_back(texture_.get()); }

protected:
    ParticleSystem() = default;

private:
    bool load();
    Texture* findTexture(const ParticleDef& def, const std::string& plistPath);
    void start(const ParticleDef& def, Texture* texture);
    Vec2 emissionOrigin() const;
    Affine particleSpace(const Affine& world) const;

    std::string plistFile_;
    std::unique_ptr<ParticleEmitter> emitter_;
    RefPtr<Texture> texture_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
};

}  // namespace eng
