#pragma once
// The first hidden-object room, the princess's bedroom. Her phone rings with the first message;
// once she puts it away a popup explains the task, and the player taps the furniture to find
// the paper clue hidden behind one of thirteen objects. The hint button points at it. Finding
// it flies the clue to the middle with a burst of light and opens the story map.
//
// Entering this room starts the story's progress again ("LevelNo", "CarLevelNo" and
// "MobileLevelNo" back to 1, whichLevel 1).
#include "HiddenObjectRoom.h"

namespace eng {
class Layer;
}
class SettingPanel;

class HiddenView1 : public Screen<HiddenView1, HiddenObjectRoom> {
public:
    static constexpr const char* kClassName = "HiddenView1";
    static constexpr int kNextTag = 1003;

    bool init() override;
    // Waits for the phone: the first frame that sees isFirstView clears it and starts the
    // popup (2 s later) and the hiding of the chit (4 s later).
    void update(float dt) override;

    // The task popup, its instruction voice, and its next button.
    void CallPopup();
    void setStartingVocal();
    void setTouchpopup();
    void setTouchEnable();
    void Menu_Action(eng::Node* sender);

    void RandomPosition();
    void FindChitAction() override;
    void MapPopup();
    void CompleteView();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;

    bool getIsPopupReady() const { return isPopupReady; }

    eng::Sprite* popupHand = nullptr;
    eng::Layer* popupLayer = nullptr;

private:
    void addOverlays();
    void addRoom();
    void addPopupMenus();
    void addPopupPage();

    SettingPanel* panel = nullptr;  // this room's settings panel (also setObj1)
    bool isPopupReady = false;
    unsigned voiceId = 0;
};
