#pragma once
// Which language the voice lines are spoken in: the player's chosen language or, without a
// choice, the device's (the rule every text lookup follows). Each language's recorded lines live
// in "voice/<code>/" under the resources, named as the game asks for them; a line a language
// lacks, and English itself, plays the shared file of that name.
#include <string>

class VoiceLanguage {
public:
    // The current language index 0-54; unlike a text lookup it leaves LanguageID alone.
    static int currentIndex();
    // "voice/<code>" of the current language.
    static std::string folder();
    // Has the audio engine ask folder() before every effect it plays.
    static void install();
};
