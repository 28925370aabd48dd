/*
 * Publishes program variables under names, each as a getter that builds a Value when called. The
 * getters hold plain pointers and read through them at that moment, so they show current values
 * and a registered variable must outlive its entry.
 */
#include "engine/data/Inspection.h"

namespace eng {

Inspection& Inspection::instance() {
    static Inspection i;
    return i;
}

// Registering a name again replaces its getter.
void Inspection::registerGlobal(const std::string& name, Getter getter) { globals_[name] = std::move(getter); }

void Inspection::registerInt(const std::string& name, const int* v) {
    registerGlobal(name, [v]() { return Value(*v); });
}

void Inspection::registerFloat(const std::string& name, const float* v) {
    registerGlobal(name, [v]() { return Value(static_cast<double>(*v)); });
}

void Inspection::registerBool(const std::string& name, const bool* v) {
    registerGlobal(name, [v]() { return Value(*v); });
}

void Inspection::registerSize(const std::string& name, const Size* v) {
    // Builds a fresh map per call, so changing the result leaves the Size alone.
    registerGlobal(name, [v]() {
        ValueMap m;
        m["width"] = Value(static_cast<double>(v->width));
        m["height"] = Value(static_cast<double>(v->height));
        return Value(std::move(m));
    });
}

}  // namespace eng
