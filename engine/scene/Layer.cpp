/*
 * Records the steps of a touch and builds layers, colour-filled layers and scenes. Each create()
 * runs init(), which takes the size from the Director's window, and returns the node autoreleased.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace eng {

void Touch::setLocation(Vec2 design, bool first) {
    if (first) {
        // All three points start equal, so a new touch has no movement yet; later calls leave
        // `start_` alone and shift `now_` into `previous_`.
        start_ = previous_ = now_ = design;
    } else {
        previous_ = now_;
        now_ = design;
    }
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color3B color, uint8_t opacity) {
    Size s = Director::instance().getWinSize();
    return create(color, opacity, s.width, s.height);
}

LayerColor* LayerColor::create(Color3B color, uint8_t opacity, float width, float height) {
    auto* l = new LayerColor();
    l->init();
    // Must follow init(), which sets the window's size.
    l->setContentSize(Size(width, height));
    l->setColor(color);
    l->setOpacity(opacity);
    l->autorelease();
    return l;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    renderer.drawSolid(world, getContentSize(), color, opacity, blend_);
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

Node* Scene::screenLayer() const {
    // Classes derived from Layer match too. Without a layer the first child is given, and null for
    // an empty scene.
    for (Node* c : getChildren())
        if (dynamic_cast<Layer*>(c)) return c;
    return getChildren().empty() ? nullptr : getChildren().front();
}

}  // namespace eng
