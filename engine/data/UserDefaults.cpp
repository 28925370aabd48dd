/*
 * Settings live in a sorted map in memory: open() fills it through load(), and flush() writes it
 * back whole through serialise(). Setters meet in set(), which marks the store dirty, and getters
 * meet in find(), which reports a doubtful kind before the value is converted. An empty path_
 * means that no store is open, and readOnly_ makes flush() refuse; both guard files that must not
 * be overwritten. Call open() before the setters, because it drops whatever memory held.
 */
#include "engine/data/UserDefaults.h"

#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/data/DurableFile.h"
#include "engine/data/FileLock.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PlistReader.h"
#include "engine/data/PlistWriter.h"

namespace eng {
namespace {

// "save.plist" gives ".", "/save.plist" gives "/" and "/data/save.plist" gives "/data".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool pathExists(const std::string& path) {
    // lstat does not follow links, so a dangling link counts as existing and setAside() will not
    // pick its name.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

const char* fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

UserDefaults::Kind kindOfElement(const tinyxml2::XMLElement& e) {
    using K = UserDefaults::Kind;
    const char* name = e.Name();
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) return K::Bool;
    if (!std::strcmp(name, "integer")) return K::Int;
    if (!std::strcmp(name, "string")) return K::String;
    // Attribute() with two arguments returns null unless the attribute has that very value, so a
    // plain real is a Double.
    if (!std::strcmp(name, "real")) return e.Attribute("type", "float") ? K::Float : K::Double;
    return K::Other;
}

}  // namespace

UserDefaults& UserDefaults::instance() {
    // The log's storage must outlive the store, whose destructor may still report a failed write.
    (void)logLines();
    static UserDefaults store;
    return store;
}

UserDefaults::~UserDefaults() {
    // Without the isOpen() test, settings changed with no store open would make flush() log at
    // exit.
    if (isOpen() && dirty_) flush();
}

void UserDefaults::open(const std::string& path) {
    // The old store must be saved while path_ still names its file.
    if (isOpen()) close();
    // This matters when no store was open: values set until then are dropped, not merged into the
    // file.
    entries_.clear();
    dirty_ = false;
    path_ = path;
    // Whether the directory takes files is found by creating the lock file: permissions alone
    // do not tell (root, read-only mounts). A missing directory is not read-only: the first
    // save reports why it fails.
    struct stat st {};
    std::string dir = directoryOf(path);
    if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        FileLock lock(lockPathFor(path));
        if (!lock.held()) {
            readOnly_ = true;
            log("UserDefaults: %s is not writable (%s); the store is read, but nothing will be saved",
                dir.c_str(), std::strerror(errno));
        } else {
            // Under the lock no other copy is writing, so a temp file left now is from a write
            // that was cut short; the store itself is intact.
            DurableFile::removeStaleTempFiles(path);
        }
    }
    // path_ stays set for an absent file, so the first successful flush() creates it.
    if (!pathExists(path)) return;
    // stat follows links here, so a link to a regular file is accepted and a link to a directory
    // is refused.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Neither read (a FIFO would hold the launch) nor replaced: it is not the store's to remove.
        readOnly_ = true;
        log("UserDefaults: %s is not a regular file (%s); the store starts empty and nothing will be saved",
            path.c_str(), fileKindName(st.st_mode));
        return;
    }
    std::string text, error;
    if (!FileUtils::readText(path, text)) {
        setAside(std::string("cannot be read: ") + std::strerror(errno));
    } else if (!load(text, &error)) {
        // load() fills the map as it goes, so a fault halfway leaves the earlier keys behind; they
        // are cleared to keep a broken file from being half used.
        entries_.clear();
        setAside(error);
    }
}

void UserDefaults::close() {
    if (isOpen() && dirty_) flush();
    // The store is forgotten even if flush() failed, so call flush() first when the result
    // matters.
    reset();
}

void UserDefaults::reset() {
    entries_.clear();
    path_.clear();
    dirty_ = false;
    readOnly_ = false;
}

bool UserDefaults::load(const std::string& text, std::string* error) {
    // Whitespace is preserved so that runs of blanks inside a stored string are not collapsed to
    // one.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        *error = std::string("XML: ") + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = PlistReader::rootValue(doc, error);
    if (!root) return false;
    if (std::strcmp(root->Name(), "dict") != 0) {
        *error = std::string("the root is <") + root->Name() + ">, not <dict>";
        return false;
    }
    // Each round takes two siblings, the key and its value; k = v at the end lets the loop step
    // move on to the next key. With an odd number of elements the last key has no v, and the load
    // fails.
    for (const tinyxml2::XMLElement* k = root->FirstChildElement(); k; k = k->NextSiblingElement()) {
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (std::strcmp(k->Name(), "key") != 0 || !v) {
            *error = "the root <dict> is not key / value pairs (line " +
                     std::to_string(k->GetLineNum()) + ")";
            return false;
        }
        // A repeated key lands in the same entry, so the later pair is read over the earlier one.
        Entry& entry = entries_[PlistReader::textOf(*k)];
        entry.kind = kindOfElement(*v);
        if (!PlistReader::readElement(*v, entry.value, error)) return false;
        k = v;
    }
    return true;
}

void UserDefaults::setAside(const std::string& reason) {
    std::string aside;
    // aside starts empty, so the loop body runs at least once. If ".corrupt-1" exists, the next
    // round tries ".corrupt-2"; a free name is needed because rename replaces an existing file
    // silently.
    for (int n = 1; aside.empty() || pathExists(aside); ++n) aside = path_ + ".corrupt-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        log("UserDefaults: %s is corrupt (%s); moved to %s, starting with an empty store",
            path_.c_str(), reason.c_str(), aside.c_str());
        return;
    }
    // Writing over a file that could not be moved would destroy it: keep the store in memory only.
    log("UserDefaults: %s is corrupt (%s) and cannot be moved aside (%s); changes will not be saved",
        path_.c_str(), reason.c_str(), std::strerror(errno));
    // With no path isOpen() is false, so flush(), close() and the destructor leave the file alone.
    path_.clear();
}

// Null means only that the key is absent. An entry of another kind is still returned, and the
// getter converts it.
const Value* UserDefaults::find(const std::string& key, Kind wanted) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const Entry& e = it->second;
    if (!readsAs(e.kind, wanted)) {
        // Still read through the Value conversions, but a hand-edited or foreign store shows here.
        std::string shown = e.value.asString();
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        logOnce("defaults-kind:" + key + ":" + kindName(wanted),
                "UserDefaults: \"" + key + "\" holds a " + kindName(e.kind) + " value (" + shown +
                    "), read as " + kindName(wanted));
    }
    return &e.value;
}

// Whether a value of kind `stored` reads as `wanted` without a doubtful conversion: the same
// kind, reals of either width, or an integer read as a real.
bool UserDefaults::readsAs(Kind stored, Kind wanted) {
    if (stored == wanted) return true;
    bool realWanted = wanted == Kind::Float || wanted == Kind::Double;
    // The reverse is reported: a Double read as Int may lose its fraction, as 2.9 reading 2 does.
    return realWanted && (stored == Kind::Float || stored == Kind::Double || stored == Kind::Int);
}

bool UserDefaults::getBoolForKey(const std::string& key, bool def) const {
    const Value* v = find(key, Kind::Bool);
    // The default stands in for an absent key only; a stored false is returned as false. The other
    // getters work the same way.
    return v ? v->asBool() : def;
}

int UserDefaults::getIntegerForKey(const std::string& key, int def) const {
    const Value* v = find(key, Kind::Int);
    return v ? v->asInt() : def;
}

float UserDefaults::getFloatForKey(const std::string& key, float def) const {
    const Value* v = find(key, Kind::Float);
    return v ? v->asFloat() : def;
}

double UserDefaults::getDoubleForKey(const std::string& key, double def) const {
    const Value* v = find(key, Kind::Double);
    return v ? v->asDouble() : def;
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& def) const {
    const Value* v = find(key, Kind::String);
    return v ? v->asString() : def;
}

void UserDefaults::set(const std::string& key, Kind kind, Value value) {
    Entry& e = entries_[key];
    e.kind = kind;
    e.value = std::move(value);
    // Set even when the new value equals the old one, so the next flush() writes again.
    dirty_ = true;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) { set(key, Kind::Bool, Value(value)); }
void UserDefaults::setIntegerForKey(const std::string& key, int value) { set(key, Kind::Int, Value(value)); }
void UserDefaults::setFloatForKey(const std::string& key, float value) { set(key, Kind::Float, Value(value)); }
void UserDefaults::setDoubleForKey(const std::string& key, double value) {
    set(key, Kind::Double, Value(value));
}
void UserDefaults::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Kind::String, Value(value));
}

std::string UserDefaults::serialise() const {
    std::string out = PlistWriter::prologue();
    out += "<dict>\n";
    for (const auto& [key, entry] : entries_) {
        // A null has no element among the plist types, so its key is left out as well.
        if (entry.value.isNull()) continue;
        PlistWriter::writeKey(out, key, 1);
        if (entry.kind == Kind::Float) {
            // The entry holds a double; asFloat() brings back the exact float that was set, since
            // a double can hold every float.
            out += "\t<real type=\"float\">" + PlistWriter::formatReal(entry.value.asFloat()) + "</real>\n";
        } else {
            PlistWriter::writeValue(out, entry.value, 1);
        }
    }
    out += "</dict>\n";
    out += PlistWriter::epilogue();
    return out;
}

bool UserDefaults::flush() {
    if (!isOpen()) {
        logOnce("defaults-not-open", "UserDefaults: flush with no open store; changes stay in memory");
        return false;
    }
    // dirty_ stays set here, so hasUnsavedChanges() keeps telling the truth.
    if (readOnly_) return false;  // open() said that nothing will be saved
    std::string error;
    // Another copy of the game on the same data directory waits here rather than writing at once.
    FileLock lock(lockPathFor(path_));
    // The file is not read again under the lock: this copy's entries replace whatever another copy
    // saved before.
    if (!DurableFile::replace(path_, serialise(), &error)) {
        log("UserDefaults: cannot save %s: %s", path_.c_str(), error.c_str());
        return false;
    }
    // A successful replace can still leave a message; it is logged, but the save counts as done.
    if (!error.empty()) log("UserDefaults: %s", error.c_str());
    // Cleared only after success, so a failed save is tried again by the next flush(), by close()
    // or at exit.
    dirty_ = false;
    return true;
}

// The pointer leads into the map: it stays valid while other keys are added, shows a new kind
// after a setter, and dangles after close(), reset() or open().
const UserDefaults::Kind* UserDefaults::kindForKey(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.kind;
}

const char* UserDefaults::kindName(Kind k) {
    switch (k) {
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::String: return "string";
        case Kind::Other: return "other";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return "other";
}

std::vector<std::pair<std::string, Value>> UserDefaults::entries() const {
    std::vector<std::pair<std::string, Value>> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        // Going through float rounds to float width, so a Float entry holding the double 0.1 comes
        // out the same as one set from 0.1f.
        out.emplace_back(key, entry.kind == Kind::Float ? Value(entry.value.asFloat()) : entry.value);
    }
    return out;
}

}  // namespace eng
