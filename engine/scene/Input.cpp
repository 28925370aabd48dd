/*
 * Hands touches, keys and wheel turns straight to the shared Director, keeping no state here and
 * changing none of the values on the way.
 */
#include "engine/scene/Input.h"

#include "engine/scene/Director.h"

namespace eng {

void Input::touches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
    Director::instance().dispatchTouches(phase, ids, points);
}

void Input::backKey() { Director::instance().backKey(); }
void Input::keyPressed(KeyCode key) { Director::instance().keyPressed(key); }
void Input::keyReleased(KeyCode key) { Director::instance().keyReleased(key); }
void Input::mouseWheel(float notches) { Director::instance().mouseWheel(notches); }

}  // namespace eng
