/*
 * Keeps one host for the whole game and a log of the calls made through it. The log lives apart
 * from the host object, so it carries on across install() and grows until clearCalls().
 */
#include "Host.h"

#include "DesktopHost.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Director.h"

namespace {
std::unique_ptr<Host>& current() {
    static std::unique_ptr<Host> host;
    return host;
}

std::vector<Host::Call>& recorded() {
    static std::vector<Host::Call> calls;
    return calls;
}
}  // namespace

Host& Host::instance() {
    auto& h = current();
    // Made on first use, so a host installed earlier means no DesktopHost is created.
    if (!h) h = std::make_unique<DesktopHost>();
    return *h;
}

// The previous host is destroyed here, so a reference from instance() must not be kept across this
// call.
void Host::install(std::unique_ptr<Host> host) { current() = std::move(host); }

void Host::call(Role role, const std::string& method, const std::string& signature,
                const std::vector<std::string>& args) {
    // Recorded before invoke(), so the entry exists even if the host skips the method.
    recorded().push_back({eng::Director::instance().getFrameCount(), method, args});
    invoke(role, method, signature, args);
}

std::string Host::writablePath() { return eng::FileUtils::instance().writablePath(); }

const std::vector<Host::Call>& Host::calls() { return recorded(); }
void Host::clearCalls() { recorded().clear(); }

eng::Value Host::callsValue() {
    eng::ValueVector list;
    for (const Call& c : recorded()) {
        eng::ValueVector args(c.args.begin(), c.args.end());
        eng::ValueMap m;
        m["frame"] = eng::Value(static_cast<int64_t>(c.frame));
        m["call"] = eng::Value(c.call);
        m["args"] = eng::Value(std::move(args));
        list.push_back(eng::Value(std::move(m)));
    }
    return eng::Value(std::move(list));
}
