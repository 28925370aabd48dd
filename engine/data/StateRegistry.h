#pragma once
// The values a program shows for inspection, by name: the game registers its shared globals
// here, and the automation dump (StateDump, in the platform) reads them as its `globals`, with
// the host calls as its `host`. Registering a name again replaces its getter.
#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace eng {

class StateRegistry {
public:
    static StateRegistry& instance();

    using Getter = std::function<Value()>;
    // A global by its name; the getter reads its current value.
    void registerGlobal(const std::string& name, Getter getter);
    void registerInt(const std::string& name, const int* v);
    void registerFloat(const std::string& name, const float* v);
    void registerBool(const std::string& name, const bool* v);
    void registerSize(const std::string& name, const Size* v);
    // A pointer to a node (anything with getId()): shown as the node's id, or null.
    template <class T>
    void registerNode(const std::string& name, T* const* slot) {
        registerGlobal(name, [slot]() { return *slot ? Value(static_cast<int64_t>((*slot)->getId())) : Value(); });
    }
    const std::map<std::string, Getter>& globals() const { return globals_; }

    // The list of host calls, supplied by whoever talks to the host; null until then.
    void setHostCalls(Getter source) { hostCalls_ = std::move(source); }
    const Getter& hostCalls() const { return hostCalls_; }

private:
    std::map<std::string, Getter> globals_;
    Getter hostCalls_;
};

}  // namespace eng
