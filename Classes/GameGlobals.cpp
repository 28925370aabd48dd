/*
 * Defines the shared globals, with both sound switches starting on.
 */
#include "GameGlobals.h"

#include "GameApplication.h"

eng::Size My_ScreenSize;
int musicBG = 1;
int musicVocal = 1;
int LanguageID = GameApplication::kEnglish;
