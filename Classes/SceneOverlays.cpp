#include "SceneOverlays.h"

#include <algorithm>
#include <type_traits>

#include "engine/data/Inspection.h"
#include "engine/data/Value.h"

SettingPanel* setObj1 = nullptr;
MobileView* mobileViewObject = nullptr;
ParticleSetup* partEvent = nullptr;
SettingPanel* setObj2 = nullptr;
MobileView* mobileObj = nullptr;
ParticleSetup* partObje1 = nullptr;
SettingPanel* Setting1 = nullptr;
ParticleSetup* particle1 = nullptr;
SettingPanel* setting_Obj = nullptr;
SettingPanel* Settingdress = nullptr;
ParticleSetup* pradress = nullptr;
SettingPanel* settingObjCar = nullptr;
ParticleSetup* particalObjCar = nullptr;
ParticleSetup* particalmap = nullptr;
SettingPanel* settingObjRiver = nullptr;
ParticleSetup* particalObjRiver = nullptr;
HintAnimation* hintRiver = nullptr;
MobileView* mblRiverObj = nullptr;

// A pointer shows as its node's id once its overlay class is part of the game; until then no
// object of that class can exist and the pointer shows null.
#if __has_include("SettingPanel.h")
#include "SettingPanel.h"
#endif
#if __has_include("MobileView.h")
#include "MobileView.h"
#endif
#if __has_include("ParticleSetup.h")
#include "ParticleSetup.h"
#endif
#if __has_include("HintAnimation.h")
#include "HintAnimation.h"
#endif

namespace {
template <class T, class = void>
struct IsDefined : std::false_type {};
template <class T>
struct IsDefined<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}

template <class T>
void show(const char* name, T* const* slot) {
    eng::Inspection& in = eng::Inspection::instance();
    if constexpr (IsDefined<T>::value) in.registerNode(name, slot);
    else in.registerGlobal(name, []() { return eng::Value(); });
    if (std::find(names().begin(), names().end(), name) == names().end()) names().push_back(name);
}
}  // namespace

const std::vector<std::string>& sceneOverlayNames() { return names(); }

void registerSceneOverlays() {
    show("setObj1", &setObj1);
    show("mobileViewObject", &mobileViewObject);
    show("partEvent", &partEvent);
    show("setObj2", &setObj2);
    show("mobileObj", &mobileObj);
    show("partObje1", &partObje1);
    show("Setting1", &Setting1);
    show("particle1", &particle1);
    show("setting_Obj", &setting_Obj);
    show("Settingdress", &Settingdress);
    show("pradress", &pradress);
    show("settingObjCar", &settingObjCar);
    show("particalObjCar", &particalObjCar);
    show("particalmap", &particalmap);
    show("settingObjRiver", &settingObjRiver);
    show("particalObjRiver", &particalObjRiver);
    show("hintRiver", &hintRiver);
    show("mblRiverObj", &mblRiverObj);
}
