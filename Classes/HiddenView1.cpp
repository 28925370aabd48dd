#include "HiddenView1.h"

bool HiddenView1::init() {
    if (!GameScreen::init()) return false;
    return true;
}
