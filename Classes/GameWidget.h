#pragma once
// The base of the widgets that live inside a screen (settings panel, particles, hint, language
// chooser): a game layer with its touch point and overlay slots, but no analytics name, no
// host call and no back key of its own. Derive through Widget<T> (Screen.h) for the factory.
#include "GameLayer.h"

class GameWidget : public GameLayer {};
