/*
 * Lets C++ code call static methods of Java classes and read string settings through one
 * process-wide VM pointer. setJavaVM has to run first: until then getEnv gives null,
 * callStaticString gives an empty string, and setting uses only the environment and the default. A
 * call goes from getEnv to the class, then the method id, then the conversion of the result. A
 * failed lookup or call clears its Java exception, because JNI allows few functions while one is
 * pending.
 */
#include "engine/platform/jni/JniHelper.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace eng {
namespace {
JavaVM* g_vm = nullptr;
}

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    // GetEnv fails on a thread the VM does not know yet, so the thread is attached here; later
    // calls on it then succeed at GetEnv.
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("jni: cannot attach this thread to the Java VM");
        return nullptr;
    }
    return env;
}

std::string JniHelper::slashed(std::string classPath) {
    for (char& c : classPath)
        if (c == '.') c = '/';
    return classPath;
}

bool JniHelper::clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // describes and clears
    env->ExceptionClear();
    // The key includes the message, so logOnce can tell different failures apart.
    logOnce("jni-exception:" + what, "jni: " + what);
    return true;
}

jclass JniHelper::findClass(JNIEnv* env, const std::string& classPath) {
    jclass cls = env->FindClass(slashed(classPath).c_str());
    if (!cls || env->ExceptionCheck()) {
        env->ExceptionClear();
        logOnce("jni-class:" + classPath, "jni: host class " + classPath + " not found; its calls are skipped");
        return nullptr;
    }
    return cls;
}

jmethodID JniHelper::findStaticMethod(JNIEnv* env, jclass cls, const std::string& classPath, const std::string& name,
                                      const std::string& signature) {
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (!id || env->ExceptionCheck()) {
        env->ExceptionClear();
        // The signature is part of the key, so missing overloads of one method are reported
        // separately.
        logOnce("jni-method:" + classPath + "." + name + signature,
                "jni: host method " + classPath + "." + name + signature + " not found; skipped");
        return nullptr;
    }
    return id;
}

std::string JniHelper::toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // The characters belong to the VM until released, so they are copied first.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

std::string JniHelper::callStaticString(const std::string& classPath, const std::string& method) {
    JNIEnv* env = getEnv();
    if (!env) return {};
    jclass cls = findClass(env, classPath);
    if (!cls) return {};
    std::string out;
    if (jmethodID id = findStaticMethod(env, cls, classPath, method, "()Ljava/lang/String;")) {
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        // The exception check comes before the result is used: s means nothing after a throw, and
        // toString makes JNI calls that are not allowed while an exception is pending.
        if (!clearException(env, classPath + "." + method + " threw")) out = toString(env, s);
        // Local references are dropped by hand, since on a thread attached from native code no
        // return to Java frees them.
        if (s) env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(cls);
    return out;
}

std::string JniHelper::setting(const std::string& name, const std::string& envVar, const std::string& def) {
    if (JNIEnv* env = getEnv()) {
        jclass system = env->FindClass("java/lang/System");
        jmethodID get = system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;")
                               : nullptr;
        if (get) {
            jstring key = env->NewStringUTF(("tiaradash." + name).c_str());
            auto v = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
            std::string value;
            if (!clearException(env, "System.getProperty failed")) value = toString(env, v);
            if (v) env->DeleteLocalRef(v);
            env->DeleteLocalRef(key);
            env->DeleteLocalRef(system);
            // An empty property counts as unset and falls through, as does an empty environment
            // variable below.
            if (!value.empty()) return value;
        } else {
            env->ExceptionClear();
            if (system) env->DeleteLocalRef(system);
        }
    }
    if (!envVar.empty())
        if (const char* e = std::getenv(envVar.c_str()); e && *e) return e;
    return def;
}

std::string JniHelper::rendererClass() {
    // Evaluated once, on the first call, then fixed; a first call before setJavaVM would leave the
    // Java property out for good.
    static const std::string c =
        slashed(setting("renderer_class", "TIARADASH_RENDERER_CLASS", "org/tiaradash/lib/GameRenderer"));
    return c;
}

std::string JniHelper::helperClass() {
    static const std::string c =
        slashed(setting("jni_helper_class", "TIARADASH_JNI_HELPER_CLASS", "org/tiaradash/lib/JniHelper"));
    return c;
}

}  // namespace eng
