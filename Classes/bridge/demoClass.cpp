/*
 * Forwards the game's requests to the host in use as named static calls, with no state of its own
 * and no result handed back.
 */
#include "demoClass.h"

#include <string>

#include "Host.h"

namespace {
// JNI looks a method up by its parameters and return type together, so these strings must match
// the Java declarations exactly, even though the returned object is not used.
const char* const kObjectSignature = "()Ljava/lang/Object;";
const char* const kStringSignature = "(Ljava/lang/String;)V";
}  // namespace

void demoClass::ORBPromotion_ShowMoreButton() { Host::instance().call(Host::Role::Activity, "showMore", kObjectSignature); }

void demoClass::ORBPromotion_HideMoreButton() { Host::instance().call(Host::Role::Activity, "hideMore", kObjectSignature); }

void demoClass::ORBPromotion_ShowHomeScreenPopup(bool isMainScreen) {
    Host::instance().call(Host::Role::Activity, isMainScreen ? "mainScreenTrue" : "mainScreenFalse", kObjectSignature);
}

void demoClass::My_LanguageCodeIs(int languageIndex) {
    Host::instance().call(Host::Role::Activity, "call_multilang", kStringSignature, {std::to_string(languageIndex)});
}

void demoClass::Open_Share_Sheet() {
    // Only the bare file name is passed, so the picture must already have been written under that
    // name.
    Host::instance().call(Host::Role::JniHelper, "SaveImageAndroidJNI", kStringSignature, {"Image_Save.png"});
}

void demoClass::getInstance() { Host::instance().call(Host::Role::Activity, "getInstance", kObjectSignature); }
