#pragma once
// The automation dump: the game's state as one JSON object (frame and time, the running screen,
// the game's registered globals, the user-defaults store, the node tree, the audio and host calls
// and the engine log).
#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace eng {

class Node;

class StateDump {
public:
    static StateDump& instance();

    using Getter = std::function<Value()>;
    // A global shown under `globals` by its name; the getter reads its current value.
    void registerGlobal(const std::string& name, Getter getter);
    void registerInt(const std::string& name, const int* v);
    void registerFloat(const std::string& name, const float* v);
    void registerBool(const std::string& name, const bool* v);
    void registerSize(const std::string& name, const Size* v);
    // A pointer to a node: shown as the node's id, or null.
    template <class T>
    void registerNode(const std::string& name, T* const* slot) {
        registerGlobal(name, [slot]() { return nodeRef(*slot); });
    }
    static Value nodeRef(const Node* n);

    // The list of host calls (`host`), supplied by whoever talks to the host.
    void setHostCalls(std::function<Value()> source) { hostCalls_ = std::move(source); }

    // The whole dump as JSON text.
    std::string dumpJson(bool pretty) const;

private:
    std::map<std::string, Getter> globals_;
    std::function<Value()> hostCalls_;
};

}  // namespace eng
