/*
 * Reads the player's language choice straight from the user-defaults store on every call, caching
 * nothing, so a new choice counts at once.
 */
#include "LanguageChoice.h"

#include "GameApplication.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"

bool LanguageChoice::isChosen() { return eng::UserDefaults::instance().getBoolForKey("IsLocalAppLanguage"); }

int LanguageChoice::chosenIndex() {
    int id = eng::UserDefaults::instance().getIntegerForKey("MyMultiLanguageID");
    if (id < 0 || id >= GameApplication::kLanguageCount) {
        // The id is part of the log key, so each different bad value gets its own report.
        eng::logOnce("MyMultiLanguageID:" + std::to_string(id),
                     "stored MyMultiLanguageID " + std::to_string(id) + " is not a language index (0-54); using English");
        return GameApplication::kEnglish;
    }
    return id;
}

bool LanguageChoice::isTitleLanguage(int languageIndex) {
    for (int i : {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54})
        if (i == languageIndex) return true;
    return false;
}
