#pragma once
// The later hidden-object rooms, two and three of the story, in one bedroom: which one it is
// follows from the stored "MobileLevelNo" (2 or 3) and decides the clue picture, the completion
// picture, the phone messages shown on arrival and the map page opened at the end. The search
// is open from the start; the phone's dark background holds taps back until it is put away.
#include "HiddenObjectRoom.h"

class SettingPanel;

class HiddenView2 : public Screen<HiddenView2, HiddenObjectRoom> {
public:
    static constexpr const char* kClassName = "HiddenView2";

    bool init() override;

    void RandomPosition();
    void FindChitAction() override;
    void MapPopup();
    void CompleteView();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;

    // 2 or 3: the room this is.
    int getRoomNo() const { return roomNo; }

private:
    void addOverlays();
    void addRoom();

    SettingPanel* panel = nullptr;  // this room's settings panel (also setObj2)
    int roomNo = 2;
};
