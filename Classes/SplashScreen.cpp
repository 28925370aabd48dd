/*
 * Stretches one picture over the screen, has the main screen preload its pictures while the splash
 * is the current screen, and hands over to it after half a second.
 */
#include "SplashScreen.h"

#include "GameGlobals.h"
#include "MainScreen.h"
#include "demoClass.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

bool SplashScreen::init() {
    if (!GameScreen::init()) return false;
    demoClass::ORBPromotion_HideMoreButton();
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);

    eng::Sprite* splash = eng::Sprite::create("Default~ipad 2.png");
    splash->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    // Each axis is scaled on its own from 1024 x 768: a 1280 x 768 screen gives 1.25 and 1.
    splash->setScale(My_ScreenSize.width / 1024, My_ScreenSize.height / 768);
    addChild(splash);
    MainScreen::preloadPictures();

    scheduleOnce([this](float) { RunMyScene(); }, 0.5f, "RunMyScene");
    return true;
}

void SplashScreen::RunMyScene() { eng::Director::instance().replaceScene(MainScreen::scene()); }
