/*
 * Maps the host's language code to a column of the game's string arrays and back through one
 * shared table, and forwards advert requests. The code and the advert both come from virtual host
 * calls that a subclass supplies.
 */
#include "GameApplication.h"

#include "engine/base/Log.h"

namespace {
// The index of each code is the column of every string array in "MultiLanguage.plist".
const char* const kLanguageCodes[GameApplication::kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};
}  // namespace

GameApplication* GameApplication::getInstance() {
    // The cast also gives null when the running application is of another class.
    return dynamic_cast<GameApplication*>(eng::Application::getInstance());
}

int GameApplication::getCurrentLanguageID() { return languageIndexForCode(hostLanguageCode()); }

int GameApplication::languageIndexForCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[i]) return i;
    // An empty code falls back to English without a log line.
    if (!code.empty())
        eng::logOnce("language:" + code, "language \"" + code + "\" is not one of the game's; using English");
    return kEnglish;
}

bool GameApplication::readsRightToLeft(int index) {
    // An index outside the table yields "", which matches none of the four codes, so the result is
    // false.
    const std::string code = languageCode(index);
    return code == "ar" || code == "he" || code == "fa" || code == "ur";
}

const char* GameApplication::languageCode(int index) {
    return index >= 0 && index < kLanguageCount ? kLanguageCodes[index] : "";
}

void GameApplication::ShowFullScreenAd() { hostShowInterstitialAd(); }
