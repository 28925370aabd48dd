#pragma once
// The user-defaults store: typed key / value settings that survive restarts.
//
// File format: an XML property list whose root <dict> maps each key to its typed value:
//   bool   -> <true/> / <false/>        int    -> <integer>
//   double -> <real>                    string -> <string>
//   float  -> <real type="float">  (the attribute keeps float and double apart; plist readers that
//             do not know it still read a real)
// A value of another plist type (array, dict, data, date) found in the file is kept and written
// back unchanged, so nothing a file holds is lost; it reads through the Value conversions.
//
// Setters change memory only; flush() writes. Every write is durable (DurableFile): a crash at
// any moment leaves the old or the new file. A corrupt or unreadable file found by open() is
// renamed aside to "<path>.corrupt-<n>" (first free n from 1), logged, and the store starts
// empty. close() and normal program exit flush unsaved changes.
//
// Copies of the game may share a data directory: every write holds an exclusive lock on
// "<path>.lock" and writes its own temp file, so the store always holds one whole save. A store
// whose directory is not writable is read as usual; open() logs that nothing will be saved.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Value.h"

namespace eng {

class UserDefaults {
public:
    enum class Kind { Bool, Int, Float, Double, String, Other };

    static UserDefaults& instance();
    ~UserDefaults();

    // Loads the store at `path` (an absent file is an empty store). An open store is closed
    // first. The runner passes FileUtils::writablePath() + "UserDefault.plist".
    void open(const std::string& path);
    // Flushes unsaved changes, then forgets the path and every entry.
    void close();
    // For tests: forgets the path and every entry without writing anything.
    void reset();
    bool isOpen() const { return !path_.empty(); }
    // True when the store's directory cannot be written: flush() then saves nothing.
    bool isReadOnly() const { return readOnly_; }
    // True when a setter changed the store since it was last written or opened.
    bool hasUnsavedChanges() const { return dirty_; }
    static std::string lockPathFor(const std::string& path) { return path + ".lock"; }
    const std::string& path() const { return path_; }

    // Absent keys read the default. A key of another kind reads through the Value conversions
    // (a string "12" reads 12 as an integer; a float 2.9 reads 2) and is logged once per key and
    // kind; an integer read as a real is not.
    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    double getDoubleForKey(const std::string& key, double def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = {}) const;

    // Each setter gives the key its new kind.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the whole store durably. False (logged) when no store is open or the write fails;
    // memory keeps every change either way.
    bool flush();

    bool has(const std::string& key) const { return entries_.count(key) > 0; }
    // Nullptr when absent.
    const Kind* kindForKey(const std::string& key) const;
    static const char* kindName(Kind k);
    // Every entry sorted by key with its typed value (floats as Double values).
    std::vector<std::pair<std::string, Value>> entries() const;

private:
    struct Entry {
        Kind kind = Kind::Other;
        Value value;
    };

    UserDefaults() = default;
    void set(const std::string& key, Kind kind, Value value);
    const Value* find(const std::string& key, Kind wanted) const;
    static bool readsAs(Kind stored, Kind wanted);
    bool load(const std::string& text, std::string* error);
    void setAside(const std::string& reason);
    std::string serialise() const;

    std::map<std::string, Entry> entries_;
    std::string path_;
    bool dirty_ = false;
    bool readOnly_ = false;
};

}  // namespace eng
