/*
 * Finds the text for a key in a property list of per-language arrays, stepping down from the
 * wanted language to English and then to the key itself. The language index is worked out on each
 * call and left in the global LanguageID. The parsed list stays in function statics, and its path,
 * modification time and size are compared with the file's at every lookup.
 */
#include "OrbMultiLanguageString.h"

#include "GameApplication.h"
#include "GameGlobals.h"
#include "LanguageChoice.h"
#include "engine/base/Log.h"
#include "Host.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"

#include <sys/stat.h>

namespace {

// The parsed texts, read again only when the file found under the name is another one or has
// changed since (a new resource folder, a test's own file).
const eng::Value& multiLanguageTexts() {
    static std::string cachedPath;
    static long long cachedStamp = -1, cachedSize = -1;
    static eng::Value cached;
    std::string path = eng::FileUtils::instance().fullPathFor("MultiLanguage.plist");
    struct stat st {};
    long long stamp = -1, size = -1;
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
        // Nanoseconds let two writes within one second still differ; -1 stands for a file that
        // could not be examined.
        stamp = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        size = (long long)st.st_size;
    }
    // An empty path has nothing to compare, so the load is tried again at each call until the file
    // is found.
    if (path.empty() || path != cachedPath || stamp != cachedStamp || size != cachedSize) {
        cached = eng::loadPlistFile("MultiLanguage.plist");
        cachedPath = path;
        cachedStamp = stamp;
        cachedSize = size;
    }
    return cached;
}

}  // namespace

void preloadMultiLanguageTexts() { multiLanguageTexts(); }

std::string OrbMultiLanguageString(std::string key) {
    GameApplication* app = GameApplication::getInstance();
    LanguageID = app ? app->getCurrentLanguageID()
                     : GameApplication::languageIndexForCode(Host::instance().currentLanguage());
    if (LanguageChoice::isChosen()) LanguageID = LanguageChoice::chosenIndex();

    const eng::Value& texts = multiLanguageTexts();
    const eng::Value& row = texts[key];
    if (row.type() != eng::Value::Type::Array) {
        eng::logOnce("MultiLanguage-key:" + key, "MultiLanguage.plist has no texts for \"" + key + "\"; showing the key");
        return key;
    }
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    if (static_cast<size_t>(LanguageID) < row.size()) return row[static_cast<size_t>(LanguageID)].asString();
    if (static_cast<size_t>(GameApplication::kEnglish) < row.size()) {
        eng::logOnce("MultiLanguage-short:" + key + ":" + std::to_string(LanguageID),
                     "MultiLanguage.plist: \"" + key + "\" has no text for language " + std::to_string(LanguageID) +
                         "; showing English");
        return row[static_cast<size_t>(GameApplication::kEnglish)].asString();
    }
    eng::logOnce("MultiLanguage-short:" + key + ":" + std::to_string(LanguageID),
                 "MultiLanguage.plist: \"" + key + "\" has only " + std::to_string(row.size()) +
                     " texts; showing the key");
    return key;
}
