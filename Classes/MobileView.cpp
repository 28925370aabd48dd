#include "MobileView.h"

bool MobileView::init() {
    if (!GameScreen::init()) return false;
    return true;
}
