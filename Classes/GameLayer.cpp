/*
 * Keeps the latest touch point for hit tests, holds off repeated taps, and runs the slot clearers
 * on destruction.
 */
#include "GameLayer.h"

GameLayer::~GameLayer() {
    for (const auto& clear : slotClearers) clear();
}

void GameLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }
void GameLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }
void GameLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }

eng::Vec2 GameLayer::storeTouchPoint(const std::vector<eng::Touch*>& touches, const eng::Node* space) {
    // With no usable touch, the previous point stays and is returned.
    if (touches.empty() || !touches.front()) return touchPoint;
    touchPoint = (space ? space : this)->convertToNodeSpace(touches.front()->getLocation());
    return touchPoint;
}

bool GameLayer::touchHits(const eng::Node* node) const {
    return node && node->getBoundingBox().containsPoint(touchPoint);
}

bool GameLayer::guardRepeatedTap(bool& guard, float delay, const std::string& key) {
    if (guard) return false;
    guard = true;
    // The callback writes through this pointer, so the guard must outlive it; unscheduling the key
    // early leaves the guard set.
    bool* flag = &guard;
    scheduleOnce([flag](float) { *flag = false; }, delay, key);
    return true;
}
