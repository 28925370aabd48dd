#include "engine/scene/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Rect r = texture ? Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())) : Rect();
    return createWithTexture(texture, r);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    init();
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    Texture* t = TextureCache::instance().addImage(file);
    setTexture(t);
    if (!t) setTextureRect(Rect());
}

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    if (texture_) setTextureRect(Rect(0, 0, float(texture_->pixelsWide()), float(texture_->pixelsHigh())));
}

Texture* Sprite::getTexture() const { return texture_; }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    if (!texture_ || opacity == 0) return;
    Affine w = world;
    Size size = getContentSize();
    if (flipX_ || flipY_) {
        // Mirror inside the content rectangle.
        Affine flip;
        flip.a = flipX_ ? -1.0f : 1.0f;
        flip.d = flipY_ ? -1.0f : 1.0f;
        flip.tx = flipX_ ? size.width : 0.0f;
        flip.ty = flipY_ ? size.height : 0.0f;
        w = world * flip;
    }
    renderer.drawImage(texture_->image(), rect_, w, size, opacity, color, blend_);
}

}  // namespace eng
