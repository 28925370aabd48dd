/*
 * Ties a sprite's opacity and its hand-made hit test to one enabled flag.
 */
#include "SalonButton.h"

#include "engine/scene/Sprite.h"

void SalonButton::bind(eng::Sprite* sprite, uint8_t dimmedOpacity, bool enabled) {
    sprite_ = sprite;
    dimmed_ = dimmedOpacity;
    // Comes last because it uses the sprite and opacity stored above.
    setEnabled(enabled);
}

void SalonButton::setEnabled(bool on) {
    enabled_ = on;
    if (sprite_) sprite_->setOpacity(on ? 255 : dimmed_);
}

bool SalonButton::takes(eng::Vec2 point) const {
    return sprite_ && enabled_ && sprite_->getBoundingBox().containsPoint(point);
}
