#include "OrbMultiLanguageString.h"

#include "AppDelegate.h"
#include "LanguageChoice.h"
#include "engine/base/Log.h"
#include "Host.h"
#include "engine/data/PropertyList.h"

std::string OrbMultiLanguageString(std::string key) {
    GameApplication* app = GameApplication::getInstance();
    LanguageID = app ? app->getCurrentLanguageID()
                     : GameApplication::languageIndexForCode(Host::instance().currentLanguage());
    if (LanguageChoice::isChosen()) LanguageID = LanguageChoice::chosenIndex();

    eng::Value texts = eng::loadPlistFile("MultiLanguage.plist");
    const eng::Value& row = texts[key];
    if (row.type() != eng::Value::Type::Array) {
        eng::logOnce("MultiLanguage-key:" + key, "MultiLanguage.plist has no texts for \"" + key + "\"; showing the key");
        return key;
    }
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
