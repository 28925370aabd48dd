#pragma once
// The engine's side of a Java host: the Java VM, class and static-method lookup that never
// throws into the caller, string conversion and settings.
//
// Class paths are given with slashes or dots ("org/tiaradash/lib/JniHelper" or
// "org.tiaradash.lib.JniHelper"). A class or method that cannot be found gives null: the pending
// Java exception is cleared and the miss is logged once.
#include <jni.h>

#include <string>

namespace eng {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when it is not attached yet; null
    // without a VM.
    static JNIEnv* getEnv();

    // A local reference to the class, or null.
    static jclass findClass(JNIEnv* env, const std::string& classPath);
    // The static method, or null.
    static jmethodID findStaticMethod(JNIEnv* env, jclass cls, const std::string& classPath,
                                      const std::string& name, const std::string& signature);
    // Clears a pending exception (the Java side's description goes to stderr) and logs `what`;
    // true when there was one.
    static bool clearException(JNIEnv* env, const std::string& what);

    static std::string toString(JNIEnv* env, jstring s);
    // Calls a static "()Ljava/lang/String;" method; "" when it is missing, throws or returns null.
    static std::string callStaticString(const std::string& classPath, const std::string& method);

    // A setting: the Java system property "tiaradash.<name>", then the environment variable,
    // then `def`.
    static std::string setting(const std::string& name, const std::string& envVar, const std::string& def);

    // The classes the engine's natives and helpers live on (settings "renderer_class" and
    // "jni_helper_class", as paths with slashes).
    static std::string rendererClass();
    static std::string helperClass();

    // "org.a.B" -> "org/a/B".
    static std::string slashed(std::string classPath);
};

// Defined by the game: called from JNI_OnLoad once the VM is known, to install its host and
// register its own native methods.
void onJniLoad(JNIEnv* env);

}  // namespace eng
