#pragma once
// The one door for touches and keys given in design points (1024 x 768, origin bottom-left):
// the headless runner's script, the tests, the story walk and the monkey put their fingers and
// keys in here. The window and the JNI host hand view pixels to Director::touches*, which
// converts them once and comes to the same dispatch. Nothing reaches the game while a
// transition runs (key releases excepted, see Director::keyReleased).
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Touch.h"

namespace eng {

enum class KeyCode;

class Input {
public:
    // Several fingers in one event, each id with its point.
    static void touches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    // One finger (id 0 unless given).
    static void down(Vec2 point, int id = 0) { touches(TouchPhase::Began, {id}, {point}); }
    static void move(Vec2 point, int id = 0) { touches(TouchPhase::Moved, {id}, {point}); }
    static void up(Vec2 point, int id = 0) { touches(TouchPhase::Ended, {id}, {point}); }
    static void cancel(Vec2 point, int id = 0) { touches(TouchPhase::Cancelled, {id}, {point}); }

    static void backKey();
    static void keyPressed(KeyCode key);
    static void keyReleased(KeyCode key);
    static void mouseWheel(float notches);
};

}  // namespace eng
