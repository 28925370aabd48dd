#include "HiddenView2.h"

bool HiddenView2::init() {
    if (!GameScreen::init()) return false;
    return true;
}
