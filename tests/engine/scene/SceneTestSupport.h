#pragma once
// Helpers for scene tests: a fresh director state per test and a fixed 1/60 s clock.
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Input.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
        Director::instance().reset();
        Director::instance().setRenderScale(1);
        Director::instance().setDesignResolutionSize(1024, 768);
        Director::instance().setFrameSize(1024, 768);
    }
    void TearDown() override {
        Director::instance().reset();
        Director::instance().setRenderScale(1);
        Scheduler::instance().clear();
        ActionManager::instance().removeAllActions();
        AutoreleasePool::instance().drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(kFrame);
    }
    // Runs `scene` as the first scene.
    static void run(Scene* scene) { Director::instance().runWithScene(scene); }
    static void tap(Vec2 designPoint) {
        Input::down(designPoint);
        Input::up(designPoint);
    }
};

// A sprite showing `img` (the sprite holds the only reference to its texture).
inline Sprite* spriteOf(const Image& img) {
    auto* texture = new Texture(img);
    Sprite* s = Sprite::createWithTexture(texture);
    texture->release();
    return s;
}

// Draws its children inside a window of design points, as a scroll view does.
class ClipNode : public Node {
public:
    static ClipNode* create(Rect window) {
        auto* n = new ClipNode();
        n->init();
        n->window = window;
        n->autorelease();
        return n;
    }
    Rect window;
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) override {
        renderer.pushScissor(window);
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        renderer.popScissor();
    }
};

}  // namespace eng::test
