/*
 * Applies what the host reports to the running scene and to the stored user defaults. ScaleMyView
 * keeps the height in ScalePixels and ScaleMyView_Init turns it into a scale, while the two ad
 * callbacks set and clear one stored flag, each after asking the host for a message box.
 */
#include "HostCallbacks.h"

#include <climits>
#include <cstdlib>

#include "Host.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

float ScalePixels = 100.0f;

namespace {
// The leading integer of the text, as the host's number conversion reads it; 0 when there is
// none, clamped to the int range.
int leadingInt(const std::string& text) {
    // Reading stops at the first character that is not part of the number, so "85%" gives 85.
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

void messageBox(const char* title, const char* text) {
    Host::instance().call(Host::Role::JniHelper, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                          {title, text});
}
}  // namespace

void HostCallbacks::ScaleMyView(const std::string& pixels) {
    // The conversion to float comes before the addition, so a value clamped to INT_MAX cannot
    // overflow.
    ScalePixels = static_cast<float>(leadingInt(pixels)) + 1;
    ScaleMyView_Init();
}

void HostCallbacks::ScaleMyView_Init() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) {
        eng::log("banner scaling: no scene is running; nothing scaled");
        // ScalePixels keeps its value, so a later ScaleMyView_Init() can still apply it.
        return;
    }
    eng::UserDefaults& store = eng::UserDefaults::instance();
    eng::Vec2 anchor = store.getBoolForKey("Ad_Gravity_Bottom") ? eng::Vec2(0.5f, 1.0f) : eng::Vec2(0.5f, 0.0f);
    // The anchor is the pivot of the scale: the edge it names stays where it is.
    scene->setAnchorPoint(anchor);
    // The text "89" makes ScalePixels 90 and the target 0.91; the starting value of 100 gives
    // 1.01.
    float target = ScalePixels / 100 + 0.01f;
    if (scene->getScaleY() == target) return;
    scene->runAction(eng::ScaleTo::create(0.5f, 1.0f, target));
    store.setFloatForKey("Scale_Ratio", target);
    store.flush();
}

void HostCallbacks::isAdColonyAdAvailable() {
    messageBox("AdColony ad Available", "AdColony ad Available");
    eng::UserDefaults::instance().setBoolForKey("isAdColonyAdAvailable", true);
    eng::UserDefaults::instance().flush();
}

void HostCallbacks::AdColonyVideoShown() {
    messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    eng::UserDefaults::instance().setBoolForKey("isAdColonyAdAvailable", false);
    eng::UserDefaults::instance().flush();
}

void HostCallbacks::saveShareCallback() {}
