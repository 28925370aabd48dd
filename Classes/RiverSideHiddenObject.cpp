#include "RiverSideHiddenObject.h"

bool RiverSideHiddenObject::init() { return GameScreen::init(); }
