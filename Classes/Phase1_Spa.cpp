#include "Phase1_Spa.h"

bool Phase1_Spa::init() { return GameScreen::init(); }
