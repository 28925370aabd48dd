#include "MainScreen.h"

#include "StoryProgress.h"
#include "demoClass.h"

bool isMultiLanguagePopupOpen = false;

bool MainScreen::init() {
    if (!GameScreen::init()) return false;
    // Every visit to the title starts the story again.
    StoryProgress::restartStory();
    return true;
}

void MainScreen::keyBackClicked() { demoClass::getInstance(); }
