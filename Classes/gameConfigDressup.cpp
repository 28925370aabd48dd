/*
 * Reads a panel layout from a property list and answers questions about it from one static state.
 * Initialize() picks the file by whichLevel and caches the nested dictionaries, and the getters
 * then read from those, with per-category entries looked up by number on each call. Initialize()
 * must run again after whichLevel changes, since the getters never check it.
 */
#include "gameConfigDressup.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "StoryProgress.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/data/Value.h"

namespace {

constexpr int kDressUpStage = 9;
const eng::Vec2 kOffScreen{10000, 10000};

// The loaded configuration: the root and the five entries taken from it at loading. A null
// value stands for an entry that is absent (or is not a dictionary).
struct Loaded {
    eng::Value root, mainLabel, mainPosition, subLabel, subPosition, labels;
    std::string fileName;
};
Loaded& loaded() {
    static Loaded state;
    return state;
}

// Turns a value of the wrong type into null, so a chain of lookups can go on through a missing or
// malformed level without a check at each step.
eng::Value dictionaryIn(const eng::Value& parent, const char* key) {
    const eng::Value& v = parent[key];
    return v.type() == eng::Value::Type::Map ? v : eng::Value();
}

// Category 3 is found under "Label3". The key of even the longest int takes 17 bytes with its
// terminator, so the buffer cannot cut it short.
eng::Value category(int n) {
    char key[32];
    std::snprintf(key, sizeof key, "Label%d", n);
    return dictionaryIn(loaded().labels, key);
}

eng::Vec2 positionOf(const eng::Value& entry) {
    if (entry.isNull()) return kOffScreen;
    // Both design factors are 1 in the fixed 1024 x 768 frame.
    return eng::Vec2(static_cast<float>(entry["PositionX"].asInt()), static_cast<float>(entry["PositionY"].asInt()));
}

// Names are kept for the whole run, so a pointer handed out survives the next load.
const char* keep(const std::string& name) {
    static std::unordered_set<std::string> names;
    // The set's elements keep their addresses when it grows, and nothing erases them, so c_str()
    // stays valid. An equal name inserted again yields the first pointer.
    return names.insert(name).first->c_str();
}

const char* nameIn(int n, const char* key) {
    eng::Value entry = category(n);
    // Null means there is no such category; a category that merely lacks the key gives a pointer
    // to an empty string.
    if (entry.isNull()) return nullptr;
    return keep(entry[key].asString());
}

}  // namespace

void gameConfigDressup::Initialize() {
    Loaded& s = loaded();
    // Clearing first means that a failed load leaves no values from the previous file, though the
    // new file name is still recorded.
    s = Loaded();
    s.fileName = whichLevel == kDressUpStage ? "Config.plist" : "ConfigMakeUp.plist";
    eng::Value root = eng::loadPlistFile(s.fileName);
    if (root.type() != eng::Value::Type::Map) {
        ENG_ASSERT(false, "dictionary must be not nill");
        return;
    }
    s.root = root;
    // Parents come before children: each lookup reads a member filled just above it, so the order
    // matters.
    s.mainLabel = dictionaryIn(s.root, "MainLabel");
    s.mainPosition = dictionaryIn(s.mainLabel, "MainLabelPosition");
    s.subLabel = dictionaryIn(s.root, "SubLabel");
    s.subPosition = dictionaryIn(s.subLabel, "SubLabelPosition");
    s.labels = dictionaryIn(s.subLabel, "Labels");
}

bool gameConfigDressup::isPanelVertical() { return loaded().root["isVertical"].asBool(); }

int gameConfigDressup::getTotalObjectOfMainPanel() { return loaded().mainLabel["TotalObject"].asInt(); }

int gameConfigDressup::getAtATimeVisibleObjectOfMainPanel() { return loaded().mainLabel["AtATimeVisible"].asInt(); }

eng::Vec2 gameConfigDressup::getMainPanelPosition() { return positionOf(loaded().mainPosition); }

eng::Vec2 gameConfigDressup::getSubPanelPosition() { return positionOf(loaded().subPosition); }

int gameConfigDressup::getTotalObjectOfSubPanel(int n) { return category(n)["TotalObject"].asInt(); }

int gameConfigDressup::getAtATimeVisibleObjectOfSubPanel(int n) { return category(n)["AtATimeVisible"].asInt(); }

const char* gameConfigDressup::getThumbImageNameOfSubPanel(int n) { return nameIn(n, "ThumbImageName"); }

const char* gameConfigDressup::getBigImageNameOfSubPanel(int n) { return nameIn(n, "BigImageName"); }

// Unlike the picture names, this pointer refers to the current state and must not be kept across
// Initialize() or Reset().
const char* gameConfigDressup::loadedFileName() { return loaded().fileName.c_str(); }

void gameConfigDressup::Reset() { loaded() = Loaded(); }
