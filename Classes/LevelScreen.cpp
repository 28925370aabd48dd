#include "LevelScreen.h"

bool LevelScreen::init() {
    if (!GameScreen::init()) return false;
    return true;
}
