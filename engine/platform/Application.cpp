/*
 * Keeps a global pointer to the application object from its construction to its destruction, so
 * getInstance() returns null outside that time.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
    ENG_ASSERT(g_app == nullptr, "a second application object was created");
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

}  // namespace eng
