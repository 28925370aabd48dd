#pragma once
// The title screen: background, the game's title (a picture in the eleven title languages, a
// label in every other), the princess as a skeleton, the play button and three small buttons
// (language, effects and voice, music). Creating it restarts the story; play opens the first
// hidden-object room. Touch and the back key come on 2.0 s after creation; the back key never
// leaves the title, it asks the host activity ("getInstance") or closes the language chooser.
#include <vector>

#include "Screen.h"

namespace eng {
class Label;
class Layer;
class SkeletonNode;
class Sprite;
}  // namespace eng

// The language chooser while it is shown over the main screen (null otherwise).
extern eng::Layer* MultiLangObj1;

class MainScreen : public Screen<MainScreen> {
public:
    static constexpr const char* kClassName = "MainScreen";

    bool init() override;
    // Starts decoding the pictures the title shows in its first frame, so that it can follow
    // the splash at once (the splash calls it as it opens).
    static void preloadPictures();

    // Buttons grow in, the princess walks on from the left, the title drops in and hops.
    void EntryEffect();
    // The idle loops (3.0 s after creation): the title bobs, each button wobbles.
    void Effect();
    // "tiara dash.mp3" (0.6 s after creation).
    void TitleVocal();
    // "main music.mp3", looping (1.0 s after creation).
    void BackMusic();
    // The host's promotion button and home-screen popup (2.0 s after creation).
    void ShowCustomPopup();
    // Every 3.0 s: four blinks, then a wave on the fifth cycle.
    void idelEyeBlink();
    // Back key and touch on (2.0 s after creation).
    void KeyPadTouchEnable();
    // Clears the title-tap guard (1.5 s after a title tap).
    void setTitilEnable();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

protected:
    void enableBackKey() override { KeyPadTouchEnable(); }

private:
    void addBackground();
    void addTitle();
    void addButtons();
    void addPrincess();
    void scheduleStartUp();

    // The title the player sees: the picture in a title language, otherwise the label.
    eng::Node* shownTitle() const;
    // Which button the touch point is on acts (at most one), then the title is tried.
    void touchButtons();
    void touchTitle();
    void pressPlay();
    void toggleVoice();
    void toggleMusic();
    void pressLanguage();

    eng::Sprite* background = nullptr;
    eng::Sprite* languageButton = nullptr;
    eng::Sprite* voiceButton = nullptr;
    eng::Sprite* musicButton = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* titleImage = nullptr;
    eng::SkeletonNode* princess = nullptr;
    eng::Label* titleLabel = nullptr;
    bool isMusicStarted = false;
    bool isTitleTapped = false;
    int blinkCount = 0;
};
