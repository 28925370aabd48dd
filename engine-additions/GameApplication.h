#pragma once
// The game's additions to the engine's application class: the device language as an index of
// the game's 55-language table, and the full-screen advert.
#include <string>

#include "engine/platform/Application.h"

class GameApplication : public eng::Application {
public:
    static constexpr int kLanguageCount = 55;
    static constexpr int kEnglish = 13;

    // The running application; null before it is created.
    static GameApplication* getInstance();

    // The host's device language as an index 0-54 (see languageIndexForCode).
    int getCurrentLanguageID();
    // The index of `code` in the language table by exact comparison, first match; 13 (English)
    // when it matches none. "em" (12) and "px" (39) hold places that no device language matches.
    static int languageIndexForCode(const std::string& code);
    // The code at `index`, or "" outside 0-54.
    static const char* languageCode(int index);
    // Whether the language at `index` reads from the right: Arabic, Hebrew, Persian and Urdu.
    static bool readsRightToLeft(int index);

    // Asks the host's base activity for an interstitial advert ("showInterstitialAd").
    void ShowFullScreenAd();

protected:
    // The host behind the two additions, given by the game's delegate (which reaches the host
    // through its bridge): the device's two-letter language code, and the advert request.
    virtual std::string hostLanguageCode() = 0;
    virtual void hostShowInterstitialAd() = 0;
};
