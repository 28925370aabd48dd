/*
 * Keeps the list's scroll position as the y of `container`, which holds the cells, while the
 * scroll bar is a child of the view itself and stays put. A drag goes through touchBegan,
 * touchMoved and releaseDrag; update then moves the released list through coastOrEaseBack and
 * redraws the bar each frame. Keys and the wheel go through scrollBy, which stops any coasting.
 * Both rely on contentSize, which reArrange alone computes, so set scrollType and the view size
 * before adding cells.
 */
#include "VEScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Renderer.h"

using namespace eng;

namespace {

const char* const kBarImage = "scrollbar_vertical.png";
const float kMinBarLength = 30;
const float kBarFadeSeconds = 1.0f;

// One step of the ease back to an end: a fifth of the way, or exactly there once close.
float easeTowards(float y, float target) {
    // The steps shrink with the distance (-50, -40, -32 for a target of 0), so without this snap
    // the list would creep towards its end for a long time.
    if (std::fabs(target - y) < 0.1f) return target;
    return y + (target - y) * 0.2f;
}

}  // namespace

VEScrollView* VEScrollView::create() {
    auto* v = new VEScrollView();
    if (!v->init()) {
        v->release();
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool VEScrollView::init() {
    if (!Layer::init()) return false;
    // The origin is the window's centre and the pivot of any scale.
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size());
    scrollType = kNone;
    touching = false;
    overscroll = 0;
    barRatio = 0;
    scrollBar = nullptr;
    contentSize = Size();
    container = Node::create();
    container->setName("container");
    addChild(container);
    scheduleUpdate();
    // The reArrange inside this call does nothing yet, because scrollType is still kNone.
    setTouchEnabled(true);
    tapCallback = nullptr;
    return true;
}

Rect VEScrollView::localBounds() const {
    return Rect(-viewSize.width / 2, -viewSize.height / 2, viewSize.width, viewSize.height);
}

// Scrolls back to the start but does not restack: the cells and contentSize keep to the old height
// until reArrange runs.
void VEScrollView::setViewSize(Size size) {
    viewSize = size;
    setContentSize(size);
    container->setPositionY(0);
}

void VEScrollView::setTouchEnabled(bool on) {
    enabled = on;
    Layer::setTouchEnabled(on);
    setKeyboardEnabled(on);
    reArrange();
}

void VEScrollView::onKeyPressed(KeyCode key) {
    const auto& cells = container->getChildren();
    const float cell = cells.empty() ? kWheelStep : cells.front()->getContentSize().height;
    // A page is at least one cell, so a window of 100 over cells of 80 moves by 80 and not by 20.
    const float page = std::max(cell, viewSize.height - cell);
    switch (key) {
        case KeyCode::Up: scrollBy(-cell); break;
        case KeyCode::Down: scrollBy(cell); break;
        case KeyCode::PageUp: scrollBy(-page); break;
        case KeyCode::PageDown: scrollBy(page); break;
        default: break;
    }
}

void VEScrollView::onMouseWheel(float notches) { scrollBy(-notches * kWheelStep); }

void VEScrollView::scrollBy(float dy) {
    // A NaN would pass through the clamp below and become the container's position.
    if (!enabled || touching || scrollType != kVertical || !std::isfinite(dy)) return;
    // A list shorter than its window has a negative range (200 in 300 gives -100), and std::clamp
    // needs its low bound not above its high one.
    const float m = std::max(0.0f, scrollRange());
    const float y = std::clamp(container->getPositionY() + dy, 0.0f, m);
    velocity = 0;
    container->setPositionY(y);
    // The order matters: makeScrollBar brings the bar back to full opacity, updateScrollBar skips
    // a bar of opacity 0, and the fade has to start after makeScrollBar, which stops running
    // actions.
    makeScrollBar();
    updateScrollBar();
    if (scrollBar) scrollBar->runAction(FadeOut::create(kBarFadeSeconds));
}

// --- cells -----------------------------------------------------------------------------------

void VEScrollView::addCell(Node* cell) {
    if (!cell) return;
    container->addChild(cell);
    reArrange();
}

void VEScrollView::removeCell(Node* cell) {
    if (!cell || cell->getParent() != container) return;
    container->removeChild(cell, true);
    reArrange();
}

void VEScrollView::removeAllCells() { container->removeAllChildrenWithCleanup(true); }

const std::vector<Node*>& VEScrollView::getAllCells() const { return container->getChildren(); }

Vec2 VEScrollView::getContentOffset() const { return container->getPosition(); }

// The offset is not held within the ends; one beyond them is eased back by the following updates.
void VEScrollView::setContentOffset(Vec2 offset) {
    container->setPosition(offset);
    reArrange();
}

// In a window 300 high, cells of 100 and 60 start from a top of 150 and get their centres at 100
// and 20, for a content height of 160. Only y is set; a cell keeps its own x.
void VEScrollView::reArrange() {
    if (scrollType != kVertical) return;
    float top = viewSize.height / 2;
    float y = top;
    for (Node* cell : container->getChildren()) {
        float h = cell->getContentSize().height;
        cell->setAnchorPoint(Vec2(0.5f, 0.5f));
        cell->setPositionY(y - h / 2);
        y -= h;
    }
    contentSize = Size(viewSize.width, std::fabs(y - top));
}

// --- drawing ---------------------------------------------------------------------------------

void VEScrollView::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                         Color3B parentColor) {
    if (!isVisible()) return;
    // The scissor takes the window in the renderer's space, so the parent's transform is applied
    // too. It clips the scroll bar along with the cells.
    Rect window = (parentTransform * nodeToParentTransform()).applyRect(localBounds());
    renderer.pushScissor(window);
    Layer::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.popScissor();
}

// --- touches ---------------------------------------------------------------------------------

Touch* VEScrollView::followedTouch(const std::vector<Touch*>& touches) const {
    for (Touch* t : touches)
        if (t && t->getId() == touchId) return t;
    return nullptr;
}

void VEScrollView::onTouchesBegan(const std::vector<Touch*>& touches) {
    // A second finger does not restart a drag in progress.
    if (touching) return;
    for (Touch* t : touches) {
        if (!t) continue;
        // Sets `touching` only for a touch inside the window, so the first such touch is the one
        // followed.
        touchBegan(t);
        if (touching) return;
    }
}

void VEScrollView::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (Touch* t = followedTouch(touches)) touchMoved(t);
}

void VEScrollView::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (Touch* t = followedTouch(touches)) touchEnded(t);
}

void VEScrollView::onTouchesCancelled(const std::vector<Touch*>& touches) {
    if (!followedTouch(touches)) return;
    // The drag ends as a release would, but a cancelled touch taps nothing.
    releaseDrag();
}

void VEScrollView::releaseDrag() {
    if (scrollBar) scrollBar->runAction(FadeOut::create(kBarFadeSeconds));
    if (velocity != 0) {
        // While dragging, velocity carries a sign; coasting needs a magnitude to count down. A
        // last step of -12 becomes direction -1 and velocity 12.
        direction = velocity > 0 ? 1 : -1;
        velocity = std::fabs(velocity);
    }
    touching = false;
    touchId = -1;
}

void VEScrollView::touchBegan(Touch* touch) {
    Vec2 world = touch->getLocation();
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the view's own.
    Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(world) : world;
    if (!getBoundingBox().containsPoint(inParent)) return;
    // A finger put down on a coasting list stops it.
    velocity = 0;
    overscroll = 0;
    touching = true;
    touchId = touch->getId();
    makeScrollBar();
}

float VEScrollView::dampingFactor() const {
    // In a window 400 high, an overscroll of 100 halves each finger step, and 200 or more stops
    // it.
    if (overscroll <= 0 || viewSize.height <= 0) return 1;
    // Pulled more than half the window beyond an end, the list holds still instead of moving
    // against the finger.
    return std::max(0.0f, 1 - 2 * overscroll / viewSize.height);
}

void VEScrollView::touchMoved(Touch* touch) {
    if (!touching) return;
    float deltaY = touch->getLocation().y - touch->getPreviousLocation().y;
    float y = container->getPositionY();
    float m = scrollRange();
    if (y < 0)
        overscroll = -y;
    else if (y > m)
        overscroll = y - m;
    // The finger's undamped step, which becomes the coasting speed on release.
    velocity = deltaY;
    container->setPositionY(y + dampingFactor() * deltaY);
}

void VEScrollView::touchEnded(Touch* touch) {
    if (!touching) return;
    // The drag is closed before the tap is delivered, because the callback may destroy this view;
    // nothing here may use a member after tapAt.
    releaseDrag();
    if (touch->getLocation().distance(touch->getStartLocation()) < kTapDistance) tapAt(touch->getLocation());
}

void VEScrollView::tapAt(Vec2 worldPoint) {
    // The container's space moves with the scroll, so the cells' boxes can be compared with the
    // point directly.
    Vec2 p = container->convertToNodeSpace(worldPoint);
    // The callback may take the list down with it: go through a copy of the cells.
    std::vector<Node*> cells = container->getChildren();
    for (Node* cell : cells) {
        if (!cell->getBoundingBox().containsPoint(p)) continue;
        if (tapCallback) tapCallback(cell);
        return;
    }
}

// --- every frame -----------------------------------------------------------------------------

void VEScrollView::update(float) {
    if (!enabled || updateStopped) return;
    if (!touching) {
        // This stops the updates for good: setting scrollType afterwards does not restart them, so
        // it must be kVertical before the first update without a finger down.
        if (scrollType != kVertical) {
            logString(scrollType == kHorizontal ? "wrong scroll type: horizontal scrolling is not provided"
                                                : "wrong scroll type");
            updateStopped = true;
            unscheduleUpdate();
            return;
        }
        coastOrEaseBack();
    }
    updateScrollBar();
}

void VEScrollView::coastOrEaseBack() {
    float m = std::max(0.0f, scrollRange());
    float y = container->getPositionY();
    if (y < 0) {
        container->setPositionY(easeTowards(y, 0));
        // Ends the coasting as well, so a list that runs past an end turns back on the next frame.
        velocity = 0;
    } else if (y > m) {
        container->setPositionY(easeTowards(y, m));
        velocity = 0;
    }
    if (velocity != 0) {
        // The speed drops before the move: a release at 12 moves 11, 10 and so on down to 1, 66
        // units in all.
        velocity = std::max(0.0f, velocity - 1);
        container->setPositionY(container->getPositionY() + direction * velocity);
    }
}

void VEScrollView::updateScrollBar() {
    if (!scrollBar || scrollBar->getOpacity() == 0) return;
    float m = std::max(0.0f, scrollRange());
    float y = container->getPositionY();
    float clamped = std::clamp(y, 0.0f, m);
    // At exactly the middle neither branch applies and the anchor stays as it was.
    if (clamped < m / 2 && !barAnchoredAtTop) {
        scrollBar->setAnchorPoint(Vec2(0.5f, 1));
        barAnchoredAtTop = true;
    } else if (clamped > m / 2 && barAnchoredAtTop) {
        scrollBar->setAnchorPoint(Vec2(0.5f, 0));
        barAnchoredAtTop = false;
    }
    // With a window of 400 and content of 1000, barRatio is 0.4 and the bar 160 long. At the end
    // of the range, 600, its top is at 200 - 240 = -40 and its bottom at -200, the window's lower
    // edge.
    float top = viewSize.height / 2 - clamped * barRatio;
    // Moving the position by the bar's length along with the anchor keeps the bar in place when
    // the anchor switches.
    scrollBar->setPositionY(barAnchoredAtTop ? top : top - barSize.height);
    float scale = 1;
    if (y < 0)
        scale = 1 - (-y) / viewSize.height;
    else if (y > contentSize.height - viewSize.height)
        scale = 1 - (y - contentSize.height + viewSize.height) / viewSize.height;
    scrollBar->setScaleY(std::max(0.0f, scale));
}

void VEScrollView::makeScrollBar() {
    // An empty list has nothing to show a share of.
    if (contentSize.height <= 0 || viewSize.height <= 0) {
        if (scrollBar) scrollBar->setVisible(false);
        return;
    }
    float ratio = viewSize.height / contentSize.height;
    float natural = std::trunc(viewSize.height * ratio);
    float length = std::max(kMinBarLength, natural);
    // A bar held at its least length covers less of its track per unit of scroll, so that it
    // still reaches the bottom at the list's end.
    barRatio = ratio - (length - natural) / contentSize.height;
    if (ratio >= 1) {
        if (scrollBar) scrollBar->setVisible(false);
        return;
    }
    if (!scrollBar) {
        scrollBar = NineSliceSprite::create(kBarImage, Rect(5, 5, 1, 1));
        scrollBar->setName("scrollBar");
        addChild(scrollBar, 2);
        scrollBar->setAnchorPoint(Vec2(0.5f, 1));
        barAnchoredAtTop = true;
        // The x is set just once, here; the y is replaced by updateScrollBar.
        scrollBar->setPosition(viewSize.width / 2 - 6, viewSize.height);
    }
    scrollBar->setPreferredSize(Size(scrollBar->getOriginalSize().width, length));
    barSize = scrollBar->getPreferredSize();
    scrollBar->setVisible(true);
    // A fade still running from the last release would go on lowering the opacity set below.
    scrollBar->stopAllActions();
    scrollBar->setOpacity(255);
}
