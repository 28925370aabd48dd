/*
 * Defines the overlay globals, all null at start, and publishes the slots named in the screen rows
 * to the state registry, collecting their names in one list as it goes.
 */
#include "SceneOverlays.h"

#include <algorithm>

#include "ScreenRegistry.h"
#include "engine/data/StateRegistry.h"
#include "engine/data/Value.h"
#include "engine/scene/Node.h"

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

namespace {
std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

const std::vector<std::string>& sceneOverlayNames() { return names(); }

void registerSceneOverlays() {
    eng::StateRegistry& in = eng::StateRegistry::instance();
    for (const ScreenRow& row : ScreenRegistry::rows())
        for (const OverlaySlot& slot : row.overlays) {
            // The closure keeps its own copy of the reader and calls it on each query, so the
            // value follows the global: the node's id while it is set, an empty Value while it is
            // null.
            auto read = slot.read;
            in.registerGlobal(slot.name, [read]() {
                const eng::Node* n = read();
                return n ? eng::Value(static_cast<int64_t>(n->getId())) : eng::Value();
            });
            // A name shared by two rows, or a second call of this function, adds no duplicate to
            // the list.
            if (std::find(names().begin(), names().end(), slot.name) == names().end()) names().push_back(slot.name);
        }
}
