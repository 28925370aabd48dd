/*
 * Carries out the host's requests by calling static Java methods through JNI. The constructor
 * resolves one class path per role and keeps it, so settings that change later do not alter where
 * calls go. From then on invoke() maps the role to its path, looks up the class and the method,
 * turns the arguments into Java strings and makes the call.
 */
#include "JniHost.h"

#include <jni.h>

#include "engine/platform/jni/JniHelper.h"

// The virtual setting() called here is this class's own, even while a subclass is being
// constructed, so an override further down cannot change these paths.
JniHost::JniHost()
    : activity_(eng::JniHelper::slashed(
          setting("activity_class", "TIARADASH_ACTIVITY_CLASS", "org/tiaradash/app/AppActivity"))),
      baseActivity_(eng::JniHelper::slashed(
          setting("base_activity_class", "TIARADASH_BASE_ACTIVITY_CLASS", "org/tiaradash/app/BaseActivity"))),
      helper_(eng::JniHelper::helperClass()),
      analytics_(eng::JniHelper::slashed(
          setting("analytics_class", "TIARADASH_ANALYTICS_CLASS", "org/tiaradash/lib/Analytics"))) {}

std::string JniHost::currentLanguage() { return eng::JniHelper::callStaticString(helper_, "getCurrentLanguage"); }

std::string JniHost::setting(const std::string& name, const std::string& envVar, const std::string& def) {
    return eng::JniHelper::setting(name, envVar, def);
}

const std::string& JniHost::classFor(Role role) const {
    switch (role) {
        case Role::Activity: return activity_;
        case Role::BaseActivity: return baseActivity_;
        case Role::JniHelper: return helper_;
        case Role::Analytics: return analytics_;
    }
    return activity_;
}

void JniHost::invoke(Role role, const std::string& method, const std::string& signature,
                     const std::vector<std::string>& args) {
    JNIEnv* env = eng::JniHelper::getEnv();
    if (!env) return;
    const std::string& path = classFor(role);
    jclass cls = eng::JniHelper::findClass(env, path);
    if (!cls) return;
    if (jmethodID id = eng::JniHelper::findStaticMethod(env, cls, path, method, signature)) {
        // Every argument is passed as a Java string, so the signature must declare exactly
        // args.size() parameters that accept one; "(Ljava/lang/String;)V" goes with one argument.
        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) values[i].l = env->NewStringUTF(args[i].c_str());
        // Results are ignored; a method returning an object gives back a local reference to drop.
        if (signature.back() == 'V') {
            env->CallStaticVoidMethodA(cls, id, values.data());
        } else {
            jobject result = env->CallStaticObjectMethodA(cls, id, values.data());
            if (result) env->DeleteLocalRef(result);
        }
        eng::JniHelper::clearException(env, path + "." + method + " threw");
        // Dropping the strings now keeps local references from piling up when native code makes
        // many calls before returning to Java.
        for (jvalue& v : values)
            if (v.l) env->DeleteLocalRef(v.l);
    }
    env->DeleteLocalRef(cls);
}
