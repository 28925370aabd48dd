#pragma once
// The host layer the game talks to (the Android activity and its helper classes, or the desktop
// stand-in). Every call goes through call(): it is recorded for the automation dump under the
// Java method's name, then handed to the implementation. Results are ignored, and a method the
// host lacks is skipped by the implementation.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Value.h"

class Host {
public:
    // The host class a method lives on; each maps to a configurable class path.
    enum class Role { Activity, BaseActivity, JniHelper, Analytics };

    struct Call {
        long frame = 0;
        std::string call;  // the Java method's name
        std::vector<std::string> args;
    };

    virtual ~Host() = default;

    // The host in use; the desktop host until another is installed.
    static Host& instance();
    // Replaces the host (the JNI library installs its own before launch). Recorded calls are kept.
    static void install(std::unique_ptr<Host> host);

    // Calls the static method `method` with JNI signature `signature` on the role's class.
    // Every argument is a string.
    void call(Role role, const std::string& method, const std::string& signature,
              const std::vector<std::string>& args = {});

    // The device language as a two-letter code ("" when unknown).
    virtual std::string currentLanguage() = 0;
    // A named setting of the host: its own configuration first, then the environment variable,
    // then `def`.
    virtual std::string setting(const std::string& name, const std::string& envVar, const std::string& def) = 0;
    // The writable directory the host gives the game (ends with '/').
    virtual std::string writablePath();

    // Every call since start, in order.
    static const std::vector<Call>& calls();
    static void clearCalls();
    // The calls as the dump's `host` list: [{"frame", "call", "args"}].
    static eng::Value callsValue();

protected:
    virtual void invoke(Role role, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) = 0;
};
