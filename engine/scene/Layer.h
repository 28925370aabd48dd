#pragma once
// A full-screen node that can receive touches, the back key and the arrow keys. Each delivery is
// off until switched on, and only reaches layers in the running scene.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/render/DrawQuad.h"
#include "engine/scene/Touch.h"

namespace eng {

// Keys of a keyboard the game can react to besides the back key.
enum class KeyCode { Left, Right, Up, Down, PageUp, PageDown };

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
    // The platform's back key (Android back, Escape on the desktop).
    virtual void keyBackClicked() {}
    void setKeyboardEnabled(bool on) { keyboardEnabled_ = on; }
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    // A key went down (not its auto-repeat) / came up.
    virtual void onKeyPressed(KeyCode) {}
    virtual void onKeyReleased(KeyCode) {}
    // The mouse wheel turned by `notches` (positive: away from the user, to see what is above),
    // delivered like keys to the layers whose keyboard delivery is on.
    virtual void onMouseWheel(float /*notches*/) {}

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool keyboardEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color3B color, uint8_t opacity);
    static LayerColor* create(Color3B color, uint8_t opacity, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

private:
    BlendFunc blend_ = BlendFunc::normal();
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    // The screen this scene shows: its first child layer (the dump's "scene").
    virtual Node* screenLayer() const;
};

}  // namespace eng
