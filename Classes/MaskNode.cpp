/*
 * Cuts the shape of a mask out of a picture inside an off-screen texture. initWithObject stores
 * the inputs and builds the texture; full drawing then goes through drawInputs, while reDrawMask
 * applies the mask alone, and both finish in drawMaskAlpha. canDraw is asked before the texture is
 * opened, so begin and end stay paired.
 */
#include "MaskNode.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace {
// Where the mask is opaque the texture's alpha goes to 0; where it is clear nothing changes.
constexpr eng::BlendFunc kCutBlend{eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha};
// Cutting leaves the colour channels as they were, so the result is no longer premultiplied:
// it is shown weighted by its own alpha.
constexpr eng::BlendFunc kShowBlend{eng::BlendFactor::SrcAlpha, eng::BlendFactor::OneMinusSrcAlpha};
}  // namespace

// The result of initWithObject is not passed on, so a node comes back even when an input is
// missing. It is autoreleased: the caller must add it to a parent or retain it.
MaskNode* MaskNode::createMaskForObject(eng::Node* background, eng::Node* object, eng::Sprite* mask) {
    auto* node = new MaskNode();
    node->init();
    node->initWithObject(background, object, mask);
    node->autorelease();
    return node;
}

// The inputs go in this order, before the node's own children.
MaskNode::~MaskNode() {
    mask_ = nullptr;
    object_ = nullptr;
    background_ = nullptr;
    masked_ = nullptr;
}

bool MaskNode::initWithObject(eng::Node* background, eng::Node* object, eng::Sprite* mask) {
    ENG_ASSERT(object != nullptr, "Invalid sprite for object");
    ENG_ASSERT(mask != nullptr, "Invalid sprite for mask");
    background_ = background;
    object_ = object;
    setMask(mask);

    eng::Size win = eng::Director::instance().getWinSize();
    // The cast drops fractions: a width of 1365.5 gives 1365 pixels.
    eng::RenderTexture* rt = eng::RenderTexture::create(int(win.width), int(win.height));
    rt->setName("masked");
    rt->getSprite()->setBlendFunc(kShowBlend);
    rt->setPosition(win.width / 2, win.height / 2);
    masked_ = rt;
    addChild(rt);
    return object != nullptr && mask != nullptr;
}

void MaskNode::setObject(eng::Node* object) { object_ = object; }

// The blend is set on the sprite itself, so it also applies wherever else that sprite is drawn.
void MaskNode::setMask(eng::Sprite* mask) {
    mask_ = mask;
    if (mask_) mask_->setBlendFunc(kCutBlend);
}

void MaskNode::setMasked(eng::RenderTexture* masked) {
    if (masked_ == masked) return;
    eng::RefPtr<eng::RenderTexture> old = std::move(masked_);  // kept alive until it has left the tree
    masked_ = masked;
    if (masked_ && !masked_->getParent()) {
        eng::Size win = eng::Director::instance().getWinSize();
        masked_->setPosition(win.width / 2, win.height / 2);
        addChild(masked_.get());
    }
    // A texture that hangs under another parent is left there.
    if (old && old->getParent() == this) removeChild(old.get());
}

// The background is not tested because it is optional.
bool MaskNode::canDraw() const {
    if (object_ && mask_ && masked_) return true;
    if (!reportedIncomplete_) {
        eng::log("MaskNode: no object, mask or texture to draw; nothing is masked");
        reportedIncomplete_ = true;
    }
    return false;
}

void MaskNode::maskWithClear(float r, float g, float b, float a) { drawInputs(true, r, g, b, a); }

void MaskNode::mask() { maskWithClear(0, 0, 0, 0); }

void MaskNode::maskWithoutClear() { drawInputs(false, 0, 0, 0, 0); }

// Cuts add up: each pass multiplies alpha by one minus the mask's alpha, so a mask at 0.5 takes 1
// to 0.5, then 0.25.
void MaskNode::reDrawMask() {
    if (!canDraw()) return;
    masked_->begin();
    drawMaskAlpha();
    masked_->end();
}

void MaskNode::drawInputs(bool clear, float r, float g, float b, float a) {
    if (!canDraw()) return;
    if (clear)
        masked_->beginWithClear(r, g, b, a);
    else
        masked_->begin();
    if (background_) background_->visitStandalone();
    object_->visitStandalone();
    drawMaskAlpha();
    masked_->end();
}

void MaskNode::drawMaskAlpha() {
    eng::Renderer& renderer = eng::Renderer::instance();
    // Without this the cut blend would darken the colours too. The renderer is shared, so the full
    // mask must be restored afterwards.
    renderer.setColorMask(eng::ColorMask::alphaOnly());
    mask_->visitStandalone(renderer);
    renderer.setColorMask(eng::ColorMask::all());
}
