// The library's entry points for a Java host: JNI_OnLoad and the natives of the GL renderer
// class (by default org.tiaradash.lib.GameRenderer). They are exported under the default class's
// names and also registered on the configured class.
#include <jni.h>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/StateDump.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/scene/Director.h"

namespace {
// Raised once prepare has succeeded and never lowered here. The render, touch, key, pause and
// resume natives do nothing until then.
bool g_launched = false;

// The first successful call starts the game, and later calls only post the foreground event. The
// width and height are therefore used only up to that first success; a new size passed afterwards
// is ignored.
void init(JNIEnv*, jclass, jint width, jint height) {
    if (g_launched) {
        // The GL context was made again (after a pause): nothing of the game is rebuilt.
        eng::NotificationCenter::instance().postNotification("event_come_to_foreground", nullptr);
        return;
    }
    // This is the shared options object, not a copy, so the host's paths are also visible to other
    // code that reads LaunchOptions::current().
    eng::LaunchOptions& options = eng::LaunchOptions::current();
    options.resources = eng::JniHelper::callStaticString(eng::JniHelper::helperClass(), "getResourcePath");
    options.dataDir = eng::JniHelper::callStaticString(eng::JniHelper::helperClass(), "getWritablePath");
    // An empty path is only logged here, and the empty string itself goes on to prepare.
    if (options.resources.empty())
        eng::log("jni: the host gives no resource path; using %s", eng::GameLauncher::defaultResourceDir().c_str());
    if (options.dataDir.empty())
        eng::log("jni: the host gives no writable path; using %s", eng::GameLauncher::defaultDataDir().c_str());
    eng::Director::instance().setDrawEveryFrame(false);  // the host draws nothing of ours yet
    // On failure the flag stays false, so the next nativeInit asks the host for its paths and
    // tries the whole start again.
    if (!eng::GameLauncher::prepare(options, static_cast<float>(width), static_cast<float>(height))) {
        eng::log("jni: the game cannot start (writable path \"%s\")", options.dataDir.c_str());
        return;
    }
    // Set before launch, so a native called while launch is still running already passes its
    // check.
    g_launched = true;
    eng::GameLauncher::launch();
}

// Each call advances the game by a fixed 1/60 s, whatever time has really passed. Sixty calls make
// one second of game time, so the host's call rate sets the pace.
void render(JNIEnv*, jclass) {
    if (g_launched) eng::Director::instance().step(1.0f / 60.0f);
}

// Each call carries one finger, wrapped as a list of one id and one point. Several fingers arrive
// as several calls told apart by id.
void touchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (g_launched) eng::Director::instance().touchesBegan({id}, {eng::Vec2(x, y)});
}
void touchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (g_launched) eng::Director::instance().touchesMoved({id}, {eng::Vec2(x, y)});
}
void touchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (g_launched) eng::Director::instance().touchesEnded({id}, {eng::Vec2(x, y)});
}

// JNI_TRUE means the key was used here. Other keys, and the back key before launch, return
// JNI_FALSE and leave the game untouched.
jboolean keyDown(JNIEnv*, jclass, jint keyCode) {
    constexpr jint kBack = 4;  // Android's KEYCODE_BACK
    if (keyCode != kBack || !g_launched) return JNI_FALSE;
    eng::Director::instance().backKey();
    return JNI_TRUE;
}

// A pause that arrives before launch is dropped, so the launcher is not sent to the background
// before it has been prepared.
void onPause(JNIEnv*, jclass) {
    if (g_launched) eng::GameLauncher::enterBackground();
}
void onResume(JNIEnv*, jclass) {
    if (g_launched) eng::GameLauncher::enterForeground();
}

// The automation dump, for hosts that check the game's state.
jstring dumpState(JNIEnv* env, jclass) {
    // Unlike the other natives this one does not check g_launched, so a host can also ask for the
    // state after a failed start. It uses the one-line form of the dump.
    return env->NewStringUTF(eng::StateDump::instance().dumpJson(false).c_str());
}

// Each signature must match both the Java declaration and the C++ parameters after the environment
// and class. For example, "(IFF)V" is an int and two floats returning void, as in touchesBegin.
// The jclass parameter means the Java methods are static.
const JNINativeMethod kRendererNatives[] = {
    {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(init)},
    {const_cast<char*>("nativeRender"), const_cast<char*>("()V"), reinterpret_cast<void*>(render)},
    {const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("(IFF)V"), reinterpret_cast<void*>(touchesBegin)},
    {const_cast<char*>("nativeTouchesMove"), const_cast<char*>("(IFF)V"), reinterpret_cast<void*>(touchesMove)},
    {const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("(IFF)V"), reinterpret_cast<void*>(touchesEnd)},
    {const_cast<char*>("nativeKeyDown"), const_cast<char*>("(I)Z"), reinterpret_cast<void*>(keyDown)},
    {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"), reinterpret_cast<void*>(onPause)},
    {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"), reinterpret_cast<void*>(onResume)},
    {const_cast<char*>("nativeDumpState"), const_cast<char*>("()Ljava/lang/String;"), reinterpret_cast<void*>(dumpState)},
};
}  // namespace

extern "C" {

// The virtual machine must be stored first, because getEnv runs right after it and takes no
// argument of its own.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    JNIEnv* env = eng::JniHelper::getEnv();
    // Returning a valid version still lets the library load; only the registration and onJniLoad
    // are skipped.
    if (!env) return JNI_VERSION_1_4;
    const std::string renderer = eng::JniHelper::rendererClass();
    // A class that is not found just skips the registration. Inside, a method the class does not
    // declare makes RegisterNatives fail with a pending Java exception, which has to be cleared
    // before further JNI calls are made.
    if (jclass cls = eng::JniHelper::findClass(env, renderer)) {
        // Each native on its own, so that a class declaring only some of them still gets those.
        for (const JNINativeMethod& m : kRendererNatives)
            if (env->RegisterNatives(cls, &m, 1) != JNI_OK) env->ExceptionClear();
        env->DeleteLocalRef(cls);
    }
    // Runs whether or not the renderer class was found, and after its natives have been
    // registered.
    eng::onJniLoad(env);
    return JNI_VERSION_1_4;
}

// The Java runtime finds these functions by name, built from the package, class and method, so
// renaming any of those on the Java side means renaming the export too. They forward to the same
// functions that are registered above, so both routes share g_launched.
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeInit(JNIEnv* e, jclass c, jint w, jint h) { init(e, c, w, h); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeRender(JNIEnv* e, jclass c) { render(e, c); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeTouchesBegin(JNIEnv* e, jclass c, jint id, jfloat x, jfloat y) {
    touchesBegin(e, c, id, x, y);
}
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeTouchesMove(JNIEnv* e, jclass c, jint id, jfloat x, jfloat y) {
    touchesMove(e, c, id, x, y);
}
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeTouchesEnd(JNIEnv* e, jclass c, jint id, jfloat x, jfloat y) {
    touchesEnd(e, c, id, x, y);
}
JNIEXPORT jboolean JNICALL Java_org_tiaradash_lib_GameRenderer_nativeKeyDown(JNIEnv* e, jclass c, jint k) { return keyDown(e, c, k); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeOnPause(JNIEnv* e, jclass c) { onPause(e, c); }
JNIEXPORT void JNICALL Java_org_tiaradash_lib_GameRenderer_nativeOnResume(JNIEnv* e, jclass c) { onResume(e, c); }
JNIEXPORT jstring JNICALL Java_org_tiaradash_lib_GameRenderer_nativeDumpState(JNIEnv* e, jclass c) { return dumpState(e, c); }

}  // extern "C"
