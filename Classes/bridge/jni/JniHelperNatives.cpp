// The JNI helper class's native methods (by default org.tiaradash.lib.JniHelper), which the host
// calls into the game, and the game's part of the library's load: the Java host is installed.
#include <jni.h>

#include <memory>

#include "HostCallbacks.h"
#include "JniHost.h"
#include "engine/platform/jni/JniHelper.h"

namespace {
// The Java string is converted here, so the callbacks themselves need no JNI types and can be
// called on any platform.
void scaleMyView(JNIEnv* env, jclass, jstring pixels) { HostCallbacks::ScaleMyView(eng::JniHelper::toString(env, pixels)); }
void adColonyAdAvailable(JNIEnv*, jclass) { HostCallbacks::isAdColonyAdAvailable(); }
void adColonyVideoShown(JNIEnv*, jclass) { HostCallbacks::AdColonyVideoShown(); }
void saveShareCallback(JNIEnv*, jclass) { HostCallbacks::saveShareCallback(); }

// Each name and signature must match a native method declared by the Java class, or its
// registration fails.
const JNINativeMethod kHelperNatives[] = {
    {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(scaleMyView)},
    {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"), reinterpret_cast<void*>(adColonyAdAvailable)},
    {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"), reinterpret_cast<void*>(adColonyVideoShown)},
    {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"), reinterpret_cast<void*>(saveShareCallback)},
};
}  // namespace

void eng::onJniLoad(JNIEnv* env) {
    // Installed before the natives are registered, so a callback from Java already finds the Java
    // host and not the desktop default.
    Host::install(std::make_unique<JniHost>());
    const std::string helper = eng::JniHelper::helperClass();
    if (jclass cls = eng::JniHelper::findClass(env, helper)) {
        // Registered one at a time, so a helper class that lacks one method still gets the others.
        // A failed registration leaves a Java exception pending, which must be cleared before
        // further JNI calls.
        for (const JNINativeMethod& m : kHelperNatives)
            if (env->RegisterNatives(cls, &m, 1) != JNI_OK) env->ExceptionClear();
        env->DeleteLocalRef(cls);
    }
}

extern "C" {
// These exported names follow JNI's own naming scheme and bind without registration when the
// helper is org.tiaradash.lib.JniHelper. A helper under another class name depends on the
// registration above, so a new native method belongs in both places.
JNIEXPORT void JNICALL Java_org_tiaradash_lib_JniHelper_ScaleMyView(JNIEnv* e, jclass c, jstring s) { scaleMyView(e, c, s); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_JniHelper_isAdColonyAdAvailable(JNIEnv* e, jclass c) { adColonyAdAvailable(e, c); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_JniHelper_AdColonyVideoShown(JNIEnv* e, jclass c) { adColonyVideoShown(e, c); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_JniHelper_saveShareCallback(JNIEnv* e, jclass c) { saveShareCallback(e, c); }
}
