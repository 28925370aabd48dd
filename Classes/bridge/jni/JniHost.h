#pragma once
// The host as a Java program: each call is a static Java method found by class, name and
// signature. A class or method the host lacks is skipped (the pending exception cleared, logged
// once); an exception thrown by the method is cleared and logged. Class paths are settings:
//   activity_class       TIARADASH_ACTIVITY_CLASS       org.tiaradash.app.AppActivity
//   base_activity_class  TIARADASH_BASE_ACTIVITY_CLASS  org.tiaradash.app.BaseActivity
//   jni_helper_class     TIARADASH_JNI_HELPER_CLASS     org.tiaradash.lib.JniHelper
//   analytics_class      TIARADASH_ANALYTICS_CLASS      org.tiaradash.lib.Analytics
// read from the Java system property "tiaradash.<name>", then the environment variable.
#include <string>

#include "Host.h"

class JniHost : public Host {
public:
    JniHost();
    // JniHelper.getCurrentLanguage().
    std::string currentLanguage() override;
    std::string setting(const std::string& name, const std::string& envVar, const std::string& def) override;

protected:
    void invoke(Role role, const std::string& method, const std::string& signature,
                const std::vector<std::string>& args) override;

private:
    const std::string& classFor(Role role) const;
    std::string activity_, baseActivity_, helper_, analytics_;
};
