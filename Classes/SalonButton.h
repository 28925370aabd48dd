#pragma once
// A picture the salon screens hit-test by hand (a page arrow or a panel button that is no menu
// item), with an enabled state of its own: it takes a tap only while enabled, and it shows that
// state as the layout gives it, at full opacity when enabled and at its dimmed opacity when not.
// The screens move and animate the sprite itself as before (`->`, or the plain pointer).
#include <cstdint>

#include "engine/base/Geometry.h"

namespace eng {
class Sprite;
}

class SalonButton {
public:
    // Takes `sprite` (null: none), the opacity it shows while disabled, and its state (the
    // opacity is set to match).
    void bind(eng::Sprite* sprite, uint8_t dimmedOpacity, bool enabled);
    // No sprite any more (the panel holding it went).
    void reset() { sprite_ = nullptr; }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Whether `point`, in the sprite's parent's space, lies on the sprite and it is enabled.
    bool takes(eng::Vec2 point) const;

    eng::Sprite* sprite() const { return sprite_; }
    eng::Sprite* operator->() const { return sprite_; }
    operator eng::Sprite*() const { return sprite_; }  // NOLINT: the layout code uses it as a sprite

private:
    eng::Sprite* sprite_ = nullptr;
    uint8_t dimmed_ = 255;
    bool enabled_ = true;
};
