#pragma once
// The two sound switches that the title and the settings panel both flip: musicBG (the
// background music) and musicVocal (effects and voice lines), 1 on, 0 off. Setting one also
// sets the volume it governs, 1.0 or 0. Where the click of the button falls is the caller's.
class SoundSwitches {
public:
    static bool musicOn();
    static bool voiceOn();
    // musicBG and the background-music volume.
    static void setMusic(bool on);
    // musicVocal and the effects volume.
    static void setVoice(bool on);
};
