/*
 * Draws a cached image as a three-by-three grid whose corner cells keep their texel size while
 * there is room. The cap insets mark the centre cell, and draw turns them and the content size
 * into column and row edges. The texture must be in place before the insets are set, because both
 * the default and the clamping read its size.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    auto* s = new NineSliceSprite();
    s->init();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->file_ = file;
    s->texture_ = TextureCache::instance().addImage(file);
    s->setCapInsets(capInsets);
    s->setContentSize(s->getOriginalSize());
    s->autorelease();
    return s;
}

NineSliceSprite::~NineSliceSprite() = default;

Size NineSliceSprite::getOriginalSize() const { return texture_ ? texture_->contentSize() : Size(); }

void NineSliceSprite::setCapInsets(const Rect& insets) {
    Size o = getOriginalSize();
    // One empty side selects the default for both axes: a 30 by 60 image gets a 10 by 20 centre at
    // (10, 20).
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets_ = Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
        return;
    }
    // Keep the centre inside the image.
    float x = std::clamp(insets.origin.x, 0.0f, o.width), y = std::clamp(insets.origin.y, 0.0f, o.height);
    insets_ = Rect(x, y, std::min(insets.size.width, o.width - x), std::min(insets.size.height, o.height - y));
}

void NineSliceSprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    if (!texture_ || opacity == 0) return;
    Size o = getOriginalSize(), s = getContentSize();
    // Column edges in texels (x right) and in points; row edges in texels (y down) and points (y up).
    const float tx[4] = {0, insets_.minX(), insets_.maxX(), o.width};
    const float ty[4] = {0, insets_.minY(), insets_.maxY(), o.height};
    float left = tx[1], right = o.width - tx[2], top = ty[1], bottom = o.height - ty[2];
    // When the sprite is smaller than its caps, the caps shrink in proportion.
    float kx = left + right > s.width && left + right > 0 ? s.width / (left + right) : 1;
    float ky = top + bottom > s.height && top + bottom > 0 ? s.height / (top + bottom) : 1;
    // With 10-texel caps on a 30-texel image, a width of 100 gives edges 0, 10, 90, 100. A width
    // of 10 makes kx 0.5 and the edges 0, 5, 5, 10, so the middle column is empty and gets skipped
    // below.
    const float px[4] = {0, left * kx, s.width - right * kx, s.width};
    const float py[4] = {s.height, s.height - top * ky, bottom * ky, 0};  // top edge first
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            Rect src(tx[c], ty[r], tx[c + 1] - tx[c], ty[r + 1] - ty[r]);
            Size part(px[c + 1] - px[c], py[r] - py[r + 1]);
            if (src.size.width <= 0 || src.size.height <= 0 || part.width <= 0 || part.height <= 0) continue;
            Affine at = world * Affine::translation(px[c], py[r + 1]);
            renderer.drawImage(texture_->image(), src, at, part, opacity, color, blend_);
        }
    }
}

}  // namespace eng
