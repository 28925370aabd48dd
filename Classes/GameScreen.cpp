#include "GameScreen.h"

#include "GoogleAnalytics.h"
#include "MainScreen.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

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

const ScreenValues* GameScreen::screenValues() const { return ScreenTable::find(className()); }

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
    eng::Director& director = eng::Director::instance();
    if (!director.isInTransition())
        director.replaceScene(eng::TransitionRoundFade::create(1.5f, MainScreen::scene()));
    // Only now: the old screen takes nothing more during the transition's 1.5 s.
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

void GameScreen::onTouchesBegan(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }
void GameScreen::onTouchesMoved(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }
void GameScreen::onTouchesEnded(const std::vector<eng::Touch*>& touches) { storeTouchPoint(touches); }

eng::Vec2 GameScreen::storeTouchPoint(const std::vector<eng::Touch*>& touches, const eng::Node* space) {
    if (touches.empty() || !touches.front()) return touchPoint;
    eng::Vec2 gl = eng::Director::instance().convertToGL(touches.front()->getLocationInView());
    touchPoint = (space ? space : this)->convertToNodeSpace(gl);
    return touchPoint;
}

bool GameScreen::touchHits(const eng::Node* node) const {
    return node && node->getBoundingBox().containsPoint(touchPoint);
}

bool GameScreen::guardRepeatedTap(bool& guard, float delay, const std::string& key) {
    if (guard) return false;
    guard = true;
    bool* flag = &guard;
    scheduleOnce([flag](float) { *flag = false; }, delay, key);
    return true;
}
