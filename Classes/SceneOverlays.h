#pragma once
// The overlays each story scene keeps in plain global pointers while it lives (the settings
// panel's picture saving and the scenes' back keys reach them through these). Each scene fills
// its own with fillSlot (GameLayer.h) when it is built, and each reads null again as soon as
// its overlay is destroyed. A scene names its globals among the overlay slots of its row
// (ScreenRegistry), so that the dump shows them and the screen exit tests check them.
#include <string>
#include <vector>

class SettingPanel;
class MobileView;
class ParticleSetup;
class HintAnimation;

// First hidden-object room.
extern SettingPanel* setObj1;
extern MobileView* mobileViewObject;
extern ParticleSetup* partEvent;
// Later hidden-object rooms.
extern SettingPanel* setObj2;
extern MobileView* mobileObj;
extern ParticleSetup* partObje1;
// Spa.
extern SettingPanel* Setting1;
extern ParticleSetup* particle1;
// Makeup.
extern SettingPanel* setting_Obj;
// Dress-up.
extern SettingPanel* Settingdress;
extern ParticleSetup* pradress;
// Car ride.
extern SettingPanel* settingObjCar;
extern ParticleSetup* particalObjCar;
// Story map.
extern ParticleSetup* particalmap;
// Riverside.
extern SettingPanel* settingObjRiver;
extern ParticleSetup* particalObjRiver;
extern HintAnimation* hintRiver;
extern MobileView* mblRiverObj;

// Shows every overlay slot of every screen's row in the automation dump by its name.
void registerSceneOverlays();
// The names registerSceneOverlays shows.
const std::vector<std::string>& sceneOverlayNames();
