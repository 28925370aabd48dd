#include "Phase6_Makeup.h"

bool Phase6_Makeup::init() { return GameScreen::init(); }
