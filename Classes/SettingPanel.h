#pragma once
// The fold-out settings menu every story scene carries in a top corner: a gear that folds four
// buttons out and back in (home, music, voice, save picture) and, on most scenes, an arrow that
// skips to the next stage of the story. A scene creates the panel, adds it as a child of its
// own layer (the "holding layer") and configures it with setSettingPanel.
//
// Home and skip replace the scene (round-fade 1.5 s); music and voice flip the sound switches
// musicBG / musicVocal; save draws the holding layer, without the panel, into
// "Image_Save.png" in the writable directory and hands it to the host's share sheet
// (SavedPicture: the share comes a quarter of a second after the tap).
#include <functional>
#include <vector>

#include "Screen.h"
#include "engine/scene/Menu.h"

class SettingPanel : public Widget<SettingPanel> {
public:
    static constexpr const char* kClassName = "SettingPanel";

    enum Tag {
        kGearTag = 1000,
        kHomeTag = 1001,
        kMusicTag = 1002,
        kVoiceTag = 1003,
        kSaveTag = 1004,
        kNextStageTag = 1006,
    };

    // Touch on; no items until setSettingPanel.
    bool init() override;

    // Builds the items. `hasPrevious` is false on every scene and adds nothing. `hasNext` adds
    // the skip arrow at (974, 713). `layoutMode` 1 puts the gear and its buttons at (50, 713)
    // and folds them out in a row to the right; 2 puts them at (974, 713) and folds them out in
    // a column downwards. The panel starts folded, its four buttons disabled.
    void setSettingPanel(bool hasPrevious, bool hasNext, int layoutMode);

    // Make the whole menu visible / invisible (an invisible menu takes no touches).
    void ShowSettingPanel();
    void HideSettingPanel();
    // Folds the panel out without a tap and without the click (buttons spaced by their own
    // size); the buttons come on after 2.0 s (layout 1) or 1.0 s (layout 2).
    void OpenSettingPanel();
    // Enable / disable home, music, voice and save (never the gear or the arrow).
    void EnabledPanel();
    void DisabledPanel();
    // The handler of every item, chosen by the item's tag.
    void ActionOnSettingPanel(eng::Node* sender);
    // Ends the save button's lock.
    void shareStopMultiTap();

    // The nodes a scene keeps out of saved pictures (its hint button, steering arrows, ...).
    // `nodes` is asked at each save made while whichLevel is one of `stages`, so it can name
    // only what is showing then; each node it names that is visible is hidden for the drawing
    // and shown again afterwards.
    using PictureExclusions = std::function<std::vector<eng::Node*>()>;
    void setPictureExclusions(std::vector<int> stages, PictureExclusions nodes);

    // The items, for scenes that animate them to draw attention (home, skip arrow).
    eng::MenuItemImage* gearItem = nullptr;
    eng::MenuItemImage* homeItem = nullptr;
    eng::MenuItemImage* musicItem = nullptr;
    eng::MenuItemImage* voiceItem = nullptr;
    eng::MenuItemImage* saveItem = nullptr;
    eng::MenuItemImage* nextStageItem = nullptr;  // null without the skip arrow
    eng::Menu* itemMenu = nullptr;

    bool getIsOpen() const { return isOpen; }
    bool getIsSaving() const { return isSaving; }
    bool getNextStageUsed() const { return nextStageUsed; }

private:
    void foldButtons();
    void unfoldButtons(float spacing);
    void pressAnimation(eng::Node* item, float sx, float sy);
    void goHome();
    void toggleMusic();
    void toggleVoice();
    void skipToNextStage();
    void savePicture();
    // Stops the update and every scheduled callback of the holding layer.
    void stopHoldingLayer();
    std::vector<eng::MenuItemImage*> buttons() const;

    int layoutMode = 1;
    bool isOpen = false;
    bool hasNextStage = false;
    bool nextStageUsed = false;
    bool isSaving = false;
    std::vector<int> exclusionStages;
    PictureExclusions exclusions;
};
