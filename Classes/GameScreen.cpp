#include "GameScreen.h"

#include "GoogleAnalytics.h"
#include "StoryTable.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

bool GameScreen::init() {
    if (!eng::Layer::init()) return false;
    const ScreenValues* row = screenValues();
    if (!row) return true;
    if (row->tellsNotMainScreen && !row->tellsAfterEnabler) demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(row->analyticsName);
    scheduleOnce([this](float) { enableBackKey(); }, row->backKeyDelay, "enableBackKey");
    if (row->tellsNotMainScreen && row->tellsAfterEnabler) demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    return true;
}

const ScreenValues* GameScreen::screenValues() const { return ScreenRegistry::startUpOf(className()); }

void GameScreen::enableBackKey() {
    setKeypadEnabled(true);
    const ScreenValues* row = screenValues();
    if (row && row->enablerTurnsTouchOn) setTouchEnabled(true);
}

void GameScreen::keyBackClicked() { backToMainScreen(); }

void GameScreen::backToMainScreen() {
    unscheduleAllCallbacks();
    stopAllActions();
    eng::AudioEngine::instance().stopAllEffects();
    // One press reaches every layer that has its back key on (a room and its phone overlay, for
    // instance). The first to handle it asks for the main screen; the others abandon their screen
    // the same way but ask for no second one.
    if (!eng::Director::instance().isInTransition()) StoryTable::openTitle();
    // Only now: the old screen takes nothing more during the transition's 1.5 s.
    setTouchEnabled(false);
    setKeypadEnabled(false);
}
