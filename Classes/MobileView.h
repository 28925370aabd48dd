#pragma once
// The princess's phone: an overlay that the hidden-object rooms and the riverside put over their
// scene as soon as they are built. The phone slides in from the right over a dark screen, rings,
// and shows the chat history up to the message of the current story step ("MobileLevelNo" 1-4),
// the newest popping up with its voice line. The player puts the phone away with its button;
// only then does the scene beneath go on (isFirstView after message 1, isRiverViewReady after
// message 4).
//
// Timeline from creation: back key at 2 s, phone in from 2 s to 2.5 s, hand at 3 s, touch on and
// ring at 4 s, close button from 4.2 s (messages 2-4) or 5.2 s (message 1). After the tap the
// phone leaves 1-1.5 s later and is removed 2 s after it; the overlay then stays empty.
#include "Screen.h"
#include "engine/base/Geometry.h"

namespace eng {
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng
class MaskNode;

class MobileView : public Screen<MobileView, GameScreen> {
public:
    static constexpr const char* kClassName = "MobileView";
    static constexpr int kCloseTag = 1010;
    static constexpr int kMessageCount = 4;

    bool init() override;

    // Build message n (bubble, icon, labels) in its starting place.
    void setMobileMessage1() { setMobileMessage(1); }
    void setMobileMessage2() { setMobileMessage(2); }
    void setMobileMessage3() { setMobileMessage(3); }
    void setMobileMessage4() { setMobileMessage(4); }
    // Make message n arrive: earlier ones move up, the new bubble grows with ring and voice.
    void setEffectMessage1() { setEffectMessage(1); }
    void setEffectMessage2() { setEffectMessage(2); }
    void setEffectMessage3() { setEffectMessage(3); }
    void setEffectMessage4() { setEffectMessage(4); }

    // Slides the phone in (to the middle of the screen for message 4), its shape cut first.
    void MobileEntry();
    // The close button's handler: puts the phone away, once.
    void Menu_Action(eng::Node* sender);
    // Removes the phone once the dark background has faded.
    void DoneAction();

    void VocalCall();
    void StartingVocal();
    void setMobileSFX();
    void setPopupSFX();
    void setVisibleEnableButton();
    void setTouchEnable();
    void KeyPadTouchEnable();

    // For the back key of the scene beneath: every scheduled callback and action of the overlay
    // stops (stopOverlay), and removeFromScene also takes the overlay out of the scene.
    void stopOverlay();
    void removeFromScene();

    // The stored "MobileLevelNo" read at creation: which messages the phone shows.
    int messageLevel() const { return levelNo; }
    bool getIsClosed() const { return isClosed; }

    eng::Layer* phoneLayer = nullptr;
    eng::MenuItemImage* darkBackground = nullptr;
    eng::Sprite* messagePage = nullptr;
    eng::Sprite* phoneBody = nullptr;
    eng::Sprite* phoneMask = nullptr;
    eng::Sprite* phoneFrame = nullptr;
    MaskNode* maskNode = nullptr;  // null for message 4
    eng::Sprite* buttonPicture = nullptr;
    eng::MenuItemImage* closeButton = nullptr;
    eng::Menu* closeMenu = nullptr;
    eng::Sprite* buttonHighlight = nullptr;
    eng::Sprite* pointerHand = nullptr;
    eng::Sprite* messageBubble[kMessageCount] = {};
    eng::Sprite* messageIcon[kMessageCount] = {};
    // How much taller than its picture each bubble stands to hold its text (1: as drawn).
    float bubbleTall[kMessageCount] = {1, 1, 1, 1};

protected:
    // The back key comes on through KeyPadTouchEnable.
    void enableBackKey() override { KeyPadTouchEnable(); }

private:
    void addPhone();
    void addMaskNode();
    void drawMask();
    void addCloseButton();
    void showMessagesUpTo(int n);
    void placeButtons(eng::Vec2 at);
    void setMobileMessage(int n);
    static float stackLines(eng::Label* const* lines, int count, eng::Size area);
    float screenTop() const;
    void setEffectMessage(int n);
    void moveEarlierMessages(int arriving);
    void closePhone();

    int levelNo = 0;
    bool isClosed = false;
    unsigned voiceId = 0;
    int voiceSelector = 0;
};
