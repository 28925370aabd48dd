/*
 * Lays the spa's tools out on one wide strip and answers which of them lies under a point. The
 * sprites themselves hold the panel's state: opacity tells whether a tool is enabled, and scale
 * tells whether something has been lifted. A pick-up goes through toolAt, then lift, and ends with
 * putBack. Pages change by moving the whole strip, so the children keep their panel coordinates.
 */
#include "SpaToolPanel.h"

#include <string>

#include "ScreenKit.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace SpaLayout;

namespace {
std::string indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }
}  // namespace

bool SpaToolPanel::init() {
    if (!GameWidget::init()) return false;
    setName("panelLayer");
    setPosition(0, 0);
    for (int i = 0; i < kPanelTools; ++i) {
        const PanelTool& t = kPanel[i];
        // A page's tools are shifted right by its number of page widths: the plate on page 3
        // stands at 3 x 1024 + 263.46 = 3335.46.
        const eng::Vec2 at(float(t.page) * kPageWidth + t.onPage.x, t.onPage.y);
        panelTools[i] = ScreenKit::addSprite(this, t.image, at, 0, indexed("panelTools", i));
        setEnabled(i, t.startsEnabled);
    }
    // The handles and slices are placed relative to the jars and the plate, so this has to follow
    // the loop that creates those.
    const eng::Vec2 blueJar = panelTools[kBlueCream]->getPosition();
    const eng::Vec2 pinkJar = panelTools[kPinkCream]->getPosition();
    imgCreamHandle1 = ScreenKit::addSprite(this, "Spa_Panel_cream1_1.png.png", blueJar + kCreamHandleOffset, 0, "imgCreamHandle1");
    imgCreamHandle2 = ScreenKit::addSprite(this, "Spa_Panel_cream2_1.png", pinkJar + kCreamHandleOffset, 0, "imgCreamHandle2");
    const eng::Vec2 plate = panelTools[kPlate]->getPosition();
    for (int k = 0; k < 2; ++k)
        imgPlateCucumbers[k] =
            ScreenKit::addSprite(this, "Spa_Panel_kukumber.png", plate + kSliceOffsets[k], 0, indexed("imgPlateCucumbers", k));
    return true;
}

// Any number other than the blue cream's yields the pink handle, so callers check for a cream
// first.
eng::Sprite* SpaToolPanel::handleOf(int creamTool) const {
    return creamTool == kBlueCream ? imgCreamHandle1 : imgCreamHandle2;
}

int SpaToolPanel::toolAt(eng::Vec2 p) const {
    for (int i = 0; i < kPanelTools; ++i) {
        // Jars and the plate are not picked themselves; their handles and slices are tested
        // further down.
        if (i == kBlueCream || i == kPinkCream || i == kPlate) continue;
        if (panelTools[i]->getBoundingBox().containsPoint(p) && isEnabled(i)) return i;
    }
    for (int cream : {kBlueCream, kPinkCream})
        if (handleOf(cream)->getBoundingBox().containsPoint(p)) return cream;
    for (int k = 0; k < 2; ++k) {
        const eng::Sprite* slice = imgPlateCucumbers[k];
        const eng::Vec2 at = slice->getPosition();
        // The area is built from the slice's position, not its bounding box, so scaling to 0 does
        // not shrink it; the scale test keeps a lifted slice from being picked again. The slices
        // stand 60 points apart and the areas are 50 wide, so they don't overlap.
        if (eng::Rect(at.x - 25, at.y - 50, 50, 100).containsPoint(p) && slice->getScaleX() > 0) return kSlice0 + k;
    }
    return kNoTool;
}

void SpaToolPanel::lift(int tool) {
    if (tool == kBlueCream || tool == kPinkCream || tool == kSlice0 || tool == kSlice1) {
        eng::Sprite* s = tool == kBlueCream || tool == kPinkCream ? handleOf(tool) : imgPlateCucumbers[tool - kSlice0];
        // Actions are stopped first, so that one still animating the scale cannot bring the lifted
        // sprite back.
        s->stopAllActions();
        s->setScale(0);
    } else if (tool >= 0 && tool < kPanelTools) {
        panelTools[tool]->setScale(0);
    }
}
// Opacity is left alone, so a disabled tool comes back still disabled.
void SpaToolPanel::putBack(const std::array<bool, 2>& sliceOnEye) {
    imgCreamHandle1->setScale(1);
    imgCreamHandle2->setScale(1);
    for (eng::Sprite* t : panelTools) t->setScale(1);
    for (int k = 0; k < 2; ++k)
        if (!sliceOnEye[k]) imgPlateCucumbers[k]->setScale(1);
}

void SpaToolPanel::setEnabled(int tool, bool enabled) { panelTools[tool]->setOpacity(enabled ? 255 : 150); }

bool SpaToolPanel::isEnabled(int tool) const { return panelTools[tool]->getOpacity() == 255; }

// Includes towel 13, which init leaves enabled.
void SpaToolPanel::disableTowels() {
    for (int towel : {kTowel2, kTowel5, kTowel11, kTowel13}) setEnabled(towel, false);
}

void SpaToolPanel::slideTo(int page) {
    runAction(eng::MoveTo::create(0.5f, eng::Vec2(-kPageWidth * float(page), 0)));
}

// Any action running on the panel counts as sliding, not just the move started by slideTo.
bool SpaToolPanel::isSliding() const { return getNumberOfRunningActions() > 0; }
