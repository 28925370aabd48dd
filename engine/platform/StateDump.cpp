/*
 * Collects the engine's state into one JSON text. dumpJson fills a root object section by section:
 * registered globals, user defaults and host calls go through the recursive toJson, while dumpTree
 * flattens the shown scene into a single array. Objects are ordered_json, so keys come out in the
 * order they are assigned, and moving an assignment changes the text. Although dumpJson is const,
 * the walk calls sortChildren on the live nodes it visits.
 */
#include "engine/platform/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/StateRegistry.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
using Json = nlohmann::ordered_json;

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.asBool();
        case Value::Type::Int: return v.asInt64();
        case Value::Type::Double: return v.asDouble();
        // A Date shares the string case, so a reader of the dump cannot tell it from a String with
        // the same text.
        case Value::Type::String:
        case Value::Type::Date: return v.asString();
        // Only the size is written, so two blobs of equal length look identical in the dump.
        case Value::Type::Data: return static_cast<int64_t>(v.asData().size());
        case Value::Type::Array: {
            Json a = Json::array();
            for (const auto& e : v.asArray()) a.push_back(toJson(e));
            return a;
        }
        case Value::Type::Map: {
            Json o = Json::object();
            for (const auto& [k, e] : v.asMap()) o[k] = toJson(e);
            return o;
        }
    }
    return nullptr;
}

// Floats printed with the precision they carry, so dumps stay short and stable.
Json num(float f) { return static_cast<double>(f); }

void dumpNode(const Node* n, Json& out) {
    Json j;
    j["id"] = n->getId();
    // The output array is flat, so this id is the only link back to the hierarchy; a node without
    // a parent gets null.
    j["parent"] = n->getParent() ? Json(n->getParent()->getId()) : Json(nullptr);
    j["class"] = n->className();
    j["name"] = n->getName();
    j["image"] = n->inspectImage();
    j["text"] = n->inspectText();
    j["tag"] = n->getTag();
    j["z"] = n->getLocalZOrder();
    j["visible"] = n->isVisible();
    j["shown"] = n->isShown();
    j["opacity"] = n->getOpacity();
    j["x"] = num(n->getPositionX());
    j["y"] = num(n->getPositionY());
    j["scale_x"] = num(n->getScaleX());
    j["scale_y"] = num(n->getScaleY());
    j["rotation"] = num(n->getRotation());
    Rect b = n->getWorldBoundingBox();
    j["box"] = Json::array({num(b.origin.x), num(b.origin.y), num(b.size.width), num(b.size.height)});
    j["actions"] = n->getNumberOfRunningActions();
    std::string font = n->inspectFont();
    // Nodes without a font lack both keys instead of holding null, so readers must test for their
    // presence.
    if (!font.empty()) {
        j["font"] = font;
        j["font_size"] = num(n->inspectFontSize());
    }
    out.push_back(std::move(j));
}

// Depth-first in drawing order: children below z 0, the node, then the rest.
void dumpTree(Node* n, Json& out) {
    // The first loop stops at the first child with z 0 or more, so it relies on sorted children: z
    // -1, 0, 2 gives the -1 child, this node, then 0 and 2.
    n->sortChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) dumpTree(kids[i], out);
    dumpNode(n, out);
    for (; i < kids.size(); ++i) dumpTree(kids[i], out);
}

Json audioJson() {
    Json a = Json::array();
    for (const auto& c : AudioEngine::instance().calls()) {
        Json j;
        j["frame"] = c.frame;
        j["call"] = c.call;
        j["file"] = c.hasFile ? Json(c.file) : Json(nullptr);
        // An empty path also becomes null, whereas an empty file name with hasFile set stays "".
        j["path"] = c.hasPath && !c.path.empty() ? Json(c.path) : Json(nullptr);
        j["id"] = c.hasId ? Json(c.id) : Json(nullptr);
        j["loop"] = c.hasLoop ? Json(c.loop) : Json(nullptr);
        j["volume"] = c.hasVolume ? num(c.volume) : Json(nullptr);
        a.push_back(std::move(j));
    }
    return a;
}
}  // namespace

StateDump& StateDump::instance() {
    static StateDump i;
    return i;
}

std::string StateDump::dumpJson(bool pretty) const {
    Director& d = Director::instance();
    Json root;
    root["frame"] = d.getFrameCount();
    root["time"] = d.getTotalTime();
    Scene* shown = d.getShownScene();
    Node* screen = shown ? shown->screenLayer() : nullptr;
    root["scene"] = screen ? Json(screen->className()) : Json(nullptr);
    root["transition"] = d.isInTransition();
    Json globals = Json::object();
    const StateRegistry& registry = StateRegistry::instance();
    // Globals are registered as getters and run here, so the values are those at the time of the
    // dump.
    for (const auto& [name, get] : registry.globals()) globals[name] = toJson(get());
    root["globals"] = std::move(globals);
    Json defaults = Json::object();
    for (const auto& [key, v] : UserDefaults::instance().entries()) defaults[key] = toJson(v);
    root["defaults"] = std::move(defaults);
    Json nodes = Json::array();
    if (shown) dumpTree(shown, nodes);
    root["nodes"] = std::move(nodes);
    root["audio"] = audioJson();
    // The first call fetches the callable, the second runs it; when none is set, an empty array
    // stands in.
    root["host"] = registry.hostCalls() ? toJson(registry.hostCalls()()) : Json::array();
    root["log"] = logLines();
    // Indent -1 puts everything on one line. The replace handler substitutes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    return root.dump(pretty ? 1 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
