#include "DressUpView.h"

bool DressUpView::init() { return GameScreen::init(); }
