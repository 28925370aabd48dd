#include "CarRideView.h"

bool CarRideView::init() {
    if (!GameScreen::init()) return false;
    return true;
}
