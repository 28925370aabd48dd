#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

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
    if (texture_ == texture) return;
    texture_ = texture;
    if (texture_) setTextureRect(Rect(0, 0, float(texture_->pixelsWide()), float(texture_->pixelsHigh())));
}

Texture* Sprite::getTexture() const { return texture_.get(); }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

namespace {
// Whether a fully clear texel leaves the target as it was under this blend: then the clear
// margins of a picture need not be drawn at all.
bool clearTexelsDrawNothing(BlendFunc b) {
    return b.dst == BlendFactor::One || b.dst == BlendFactor::OneMinusSrcAlpha ||
           b.dst == BlendFactor::OneMinusSrcColor;
}
}  // namespace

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
    // A picture still decoding is waited for only when it would show.
    if (!texture_->isReady() && !renderer.reachesTarget(w, size)) return;
    Rect source = rect_;
    if (clearTexelsDrawNothing(blend_) && rect_.size.width > 0 && rect_.size.height > 0) {
        // Only the part of the rectangle that holds visible texels; the same pixels come out.
        const Rect vis = texture_->visibleBounds();
        const float x0 = std::max(rect_.minX(), vis.minX()), x1 = std::min(rect_.maxX(), vis.maxX());
        const float y0 = std::max(rect_.minY(), vis.minY()), y1 = std::min(rect_.maxY(), vis.maxY());
        if (x0 >= x1 || y0 >= y1) return;
        if (x0 != rect_.minX() || x1 != rect_.maxX() || y0 != rect_.minY() || y1 != rect_.maxY()) {
            const float sx = size.width / rect_.size.width, sy = size.height / rect_.size.height;
            // Texel rows run down, local y up: the cut's lower edge is rect_.maxY() - y1 up.
            w = w * Affine::translation((x0 - rect_.minX()) * sx, (rect_.maxY() - y1) * sy);
            size = Size((x1 - x0) * sx, (y1 - y0) * sy);
            source = Rect(x0, y0, x1 - x0, y1 - y0);
        }
    }
    // Only the first picture after a clear is asked whether it is opaque (it may spare the clear).
    const bool opaque = renderer.clearPending() && texture_->isOpaque();
    renderer.drawImage(texture_->image(), source, w, size, opacity, color, blend_, opaque, texture_->texelRows());
}

}  // namespace eng
