#pragma once
// Scene transitions. While one runs it is the director's running scene: the outgoing scene is
// drawn first, then the incoming one, each under its part of the effect; when it ends the
// incoming scene takes over. No touch reaches the game meanwhile.
#include <memory>

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"

namespace eng {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    const char* className() const override { return "TransitionScene"; }
    Node* screenLayer() const override;

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float progress() const;

    // Called by the director when the transition becomes the running scene.
    void setOutScene(Scene* out);
    // A picture of the outgoing scene (design size) to darken in its place: the scene goes on
    // running but is not drawn (see Director::freezeShownScene).
    void setOutPicture(std::shared_ptr<const Image> picture);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) override;

protected:
    bool initWithDuration(float seconds, Scene* in);
    // Draws the effect over the scene shown at `p` (0..1).
    virtual void drawEffect(Renderer& renderer, float p) = 0;

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    std::shared_ptr<const Image> outPicture_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

// Fades the old scene to black, then the new one in from black.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* scene);
    const char* className() const override { return "TransitionFade"; }

protected:
    void drawEffect(Renderer& renderer, float p) override;
};

// A closing then opening circle of black around the centre (an iris).
class TransitionRoundFade : public TransitionScene {
public:
    static TransitionRoundFade* create(float seconds, Scene* scene);
    const char* className() const override { return "TransitionRoundFade"; }

protected:
    void drawEffect(Renderer& renderer, float p) override;
};

}  // namespace eng
