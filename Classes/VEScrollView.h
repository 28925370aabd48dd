#pragma once
// A small scrolling list: a clipped window (the view size, centred on the widget's position)
// onto a column of cells that the player drags up and down.
//
//  - Dragging moves the cells with the finger; beyond either end the pull is damped by
//    1 - 2 * overscroll / view height (never below 0, so the cells never move against the
//    finger).
//  - On release the list coasts: the last drag step's speed, one unit less every frame.
//  - Once the finger is off, a list pulled beyond an end eases back (a fifth of the way a
//    frame, landing exactly on the end).
//  - A scroll bar shows while dragging a list longer than the window and fades out after.
//  - A touch that ends less than 10 units from where it began is a tap: the cell under it is
//    handed to the tap callback.
//
// Only the vertical type (2) is provided; the offset is the container's y, 0 with the first
// cell's top at the window's top, growing as the list scrolls towards its last cell.
#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace eng {
class NineSliceSprite;
}

class VEScrollView : public eng::Layer {
public:
    enum ScrollType { kNone = 0, kHorizontal = 1, kVertical = 2 };
    // The distance (design units) under which a touch counts as a tap.
    static constexpr float kTapDistance = 10;

    static VEScrollView* create();
    bool init() override;
    const char* className() const override { return "VEScrollView"; }

    void update(float dt) override;
    void visit(eng::Renderer& renderer, const eng::Affine& parentTransform, uint8_t parentOpacity,
               eng::Color3B parentColor) override;
    // The view rectangle around the origin, so the bounding box is the window centred on the
    // widget's position, in its parent's space.
    eng::Rect localBounds() const override;

    // Single-touch handlers; the multi-touch ones below forward one touch to them (the one that
    // started the drag, while dragging).
    void touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Updates and touch delivery on or off; re-arranges the cells.
    void setTouchEnabled(bool on);

    // In a window the keyboard and the mouse wheel scroll the list too: the up and down keys by
    // one cell, the page keys by a window less one cell, the wheel kWheelStep a notch; the list
    // stops at its ends and its bar shows and fades. Nothing while a finger drags it.
    static constexpr float kWheelStep = 60;
    void onKeyPressed(eng::KeyCode key) override;
    void onMouseWheel(float notches) override;
    // Moves the list by `dy` (positive: towards its last cell), held within its ends.
    void scrollBy(float dy);

    // Stacks the cells from the window's top down in child order, each centred on its own
    // height, and works out the content size. Nothing is arranged without the vertical type.
    virtual void reArrange();
    // Sizes the scroll bar to the share of the list the window shows (at least 30 high) and
    // shows it; hides it when everything fits.
    virtual void makeScrollBar();

    void setViewSize(eng::Size size);
    eng::Size getViewSize() const { return viewSize; }
    // The extent of the stacked cells (set by reArrange).
    eng::Size getScrollContentSize() const { return contentSize; }

    void addCell(eng::Node* cell);
    void removeCell(eng::Node* cell);
    // Removes every cell without re-arranging.
    void removeAllCells();
    const std::vector<eng::Node*>& getAllCells() const;

    eng::Vec2 getContentOffset() const;
    void setContentOffset(eng::Vec2 offset);

    // The dragging state, for the automation dump and tests.
    bool isTouching() const { return touching; }
    float getVelocity() const { return velocity; }
    float getOverscroll() const { return overscroll; }
    // The movement a finger step makes at the current overscroll (1 inside the list).
    float dampingFactor() const;
    eng::NineSliceSprite* getScrollBar() const { return scrollBar; }

    int scrollType = kNone;
    // Called with the tapped cell.
    std::function<void(eng::Node*)> tapCallback;

private:
    // m = content height - view height: how far the list scrolls.
    float scrollRange() const { return contentSize.height - viewSize.height; }
    void coastOrEaseBack();
    void updateScrollBar();
    void tapAt(eng::Vec2 worldPoint);
    // The finger leaves: the bar fades and the list coasts on in the way it was moving.
    void releaseDrag();
    // The touch of `touches` that this view follows (the dragging one), or null.
    eng::Touch* followedTouch(const std::vector<eng::Touch*>& touches) const;

    eng::Node* container = nullptr;
    eng::Size viewSize;
    eng::Size contentSize;
    bool touching = false;
    bool enabled = false;
    int touchId = -1;
    float velocity = 0;
    int direction = 1;
    float overscroll = 0;
    eng::NineSliceSprite* scrollBar = nullptr;
    float barRatio = 0;
    eng::Size barSize;
    // Which end of the bar its position holds: the top in the first half of the list, the
    // bottom in the second, so the bar squashes against the end being pulled.
    bool barAnchoredAtTop = true;
    bool updateStopped = false;
};
