#pragma once
// What every layer of the game has, screen or widget:
//  - the last touch point in the layer's own coordinates (touches begin, move and end);
//  - the overlay slots it fills: plain global pointers that other code reaches it through
//    (fillSlot below). A slot is cleared when the layer it names is destroyed, so no global
//    outlives its node, whichever way the node goes (scene change, removal, back key).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Layer.h"

class GameLayer : public eng::Layer {
public:
    // Clears every slot that still names this layer.
    ~GameLayer() override;

    // Each stores the touch point (see storeTouchPoint); layers that override them call
    // storeTouchPoint themselves.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    eng::Vec2 getTouchPoint() const { return touchPoint; }

    // Runs `clear` when this layer is destroyed (fillSlot's half of the bargain).
    void clearWhenDestroyed(std::function<void()> clear) { slotClearers.push_back(std::move(clear)); }

protected:
    // Takes one touch of the set, converts it from view to design coordinates and then into the
    // node space of `space` (this layer when null), and stores it in touchPoint.
    eng::Vec2 storeTouchPoint(const std::vector<eng::Touch*>& touches, const eng::Node* space = nullptr);
    // Whether the bounding box of `node` (in its parent's space, which is the space of the touch
    // point for the layer's own children) contains the touch point.
    bool touchHits(const eng::Node* node) const;

    // Repeated-tap guard: false while `guard` is set. Otherwise sets it, schedules its clearing
    // once after `delay` seconds under `key`, and returns true.
    bool guardRepeatedTap(bool& guard, float delay, const std::string& key);

    eng::Vec2 touchPoint;

private:
    std::vector<std::function<void()>> slotClearers;
};

// Points the global `slot` at `layer` and returns the layer. When the layer is destroyed the
// slot becomes null again, unless by then it names another layer:
//     panel = fillSlot(setObj1, SettingPanel::create());
template <class T, class L>
L* fillSlot(T*& slot, L* layer) {
    static_assert(std::is_base_of_v<GameLayer, L>, "only a game layer can clear its slot");
    slot = layer;
    if (layer) {
        T** where = &slot;
        T* self = layer;
        layer->clearWhenDestroyed([where, self] {
            if (*where == self) *where = nullptr;
        });
    }
    return layer;
}
