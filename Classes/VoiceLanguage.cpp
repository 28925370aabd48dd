/*
 * Passes the audio engine the function that names the voice folder, not a fixed path, so a later
 * change of language takes effect without another install().
 */
#include "VoiceLanguage.h"

#include "GameApplication.h"
#include "Host.h"
#include "LanguageChoice.h"
#include "engine/audio/AudioEngine.h"

int VoiceLanguage::currentIndex() {
    if (LanguageChoice::isChosen()) return LanguageChoice::chosenIndex();
    GameApplication* app = GameApplication::getInstance();
    // Without an application object the host's language code decides.
    return app ? app->getCurrentLanguageID() : GameApplication::languageIndexForCode(Host::instance().currentLanguage());
}

std::string VoiceLanguage::folder() { return std::string("voice/") + GameApplication::languageCode(currentIndex()); }

void VoiceLanguage::install() { eng::AudioEngine::instance().setLocalisedFolder(&VoiceLanguage::folder); }
