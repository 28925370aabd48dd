/*
 * Getters are kept by name and run when a reader calls them, so the reader sees the value of that
 * moment. The typed forms wrap a pointer in a lambda and go through registerGlobal(). The lambda
 * holds the pointer, not the value, so the variable must outlive its registration.
 */
#include "engine/data/StateRegistry.h"

namespace eng {

StateRegistry& StateRegistry::instance() {
    static StateRegistry i;
    return i;
}

void StateRegistry::registerGlobal(const std::string& name, Getter getter) { globals_[name] = std::move(getter); }

void StateRegistry::registerInt(const std::string& name, const int* v) {
    registerGlobal(name, [v]() { return Value(*v); });
}

void StateRegistry::registerFloat(const std::string& name, const float* v) {
    registerGlobal(name, [v]() { return Value(static_cast<double>(*v)); });
}

void StateRegistry::registerBool(const std::string& name, const bool* v) {
    registerGlobal(name, [v]() { return Value(*v); });
}

void StateRegistry::registerSize(const std::string& name, const Size* v) {
    registerGlobal(name, [v]() {
        ValueMap m;
        m["width"] = Value(static_cast<double>(v->width));
        m["height"] = Value(static_cast<double>(v->height));
        return Value(std::move(m));
    });
}

}  // namespace eng
