#pragma once
// The makeup: the princess's face in close-up, built from stacked transparent layers, with a
// panel of six tools on two pages of three (hair, lenses, blush, eye liner, eye shadow,
// lipstick). A tool opens a column of thumbnails from "ConfigMakeUp.plist" that bounces in
// from the right; a thumbnail puts its item on the face, tapping it again takes it off. Every
// choice goes straight into the look globals (PrincessLook.h). Once all six categories have
// been used she admires herself and the settings panel's skip arrow, which leads to the next
// room, starts pulsing.
//
// Category c (0-5) is drawn by the face layer tagged 8000 + c. Its look global holds the
// 1-based item number, or 0 for the default picture (hair 9, lenses 10, lips 10) or none
// (blush, eye liner, eye shadow).
#include <array>

#include "ItemColumn.h"
#include "SalonButton.h"
#include "Screen.h"

namespace eng {
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace eng
class ParticleSetup;
class SettingPanel;

class Phase6_Makeup : public Screen<Phase6_Makeup> {
public:
    static constexpr const char* kClassName = "Phase6_Makeup";
    static constexpr int kCategories = 6;
    static constexpr int kLayerTag = 8000;  // + category
    static constexpr int kItemTag = 2001;   // + item index
    enum Category { kHair, kLenses, kBlush, kEyeLiner, kEyeShadow, kLipstick };

    bool init() override;

    // The item column of category c, rebuilt; its tool icon pulses.
    void CreateSubPanel(int category);
    // Item paging: change to group g from the group before / after it (touch is off for 1 s
    // meanwhile).
    void SubPanelNextChangeObject(int group);
    void SubPanelPrevChangeObject(int group);
    // Every thumbnail's handler: applies its item, or removes it when it was the last applied.
    void subLabelAction(eng::Node* item);
    // The tool-panel arrows: to page 1 / back to page 0.
    void NextMethod();
    void PrevMethod();

    // A random compliment, at most one every 2 s (SetVocal ends the cool-down).
    void PlayVocal();
    void SetVocal();
    // 1 s after a category's first use: when all six are used, the skip arrow pulses.
    void LevelDone();
    void starting_vocal();
    void startKeyBack();
    void ViewEnaBled();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // For tests and the automation dump.
    int getCurrentCategory() const { return currentCategory; }
    int getToolPage() const { return toolPage; }
    int getSubPage() const { return subPage; }
    int getCategoriesDone() const { return categoriesDone; }
    int getLastItem(int c) const { return lastItem[c]; }
    bool getIsVoiceLocked() const { return isVoiceLocked; }
    bool getIsLevelDone() const { return isLevelDone; }
    const PanelColumn& getColumn() const { return items.layout(); }
    eng::Sprite* getSubPanel() const { return subPanel; }
    eng::Sprite* getToolIcon(int c) const { return toolIcons[c]; }
    eng::MenuItemImage* getSubItem(int i) const;

protected:
    void enableBackKey() override { startKeyBack(); }

private:
    eng::Sprite* addFacePart(const char* name, const std::string& file, eng::Vec2 at, int z, int tag = -1);
    void createFace();
    void createToolPanel();
    void removeSubPanel();
    void turnItemPage(int from, int to);
    void showToolPage(int page);
    // Shows item n of category c on the face (n = 0: the category's default or nothing).
    void showOnFace(int c, int n);
    void pulse(eng::Node* icon);
    void bump(eng::Node* node, float to, float seconds);
    void playVoice(const char* file);
    void setLook(int c, int value);
    void resetEyes();

    SettingPanel* settingPanel = nullptr;     // also setting_Obj
    ParticleSetup* makeupParticles = nullptr;
    unsigned voiceId = 0;

    eng::Sprite* imgBackground = nullptr;
    eng::Sprite* imgEyeBack = nullptr;
    eng::Sprite* imgBody = nullptr;
    eng::Sprite* imgHair = nullptr;
    eng::Sprite* imgEyeBallRight = nullptr;
    eng::Sprite* imgEyeBallLeft = nullptr;
    eng::Sprite* imgLips = nullptr;
    eng::Sprite* imgEyeShadow = nullptr;
    eng::Sprite* imgEyeLash = nullptr;
    eng::Sprite* imgEyeLiner = nullptr;
    eng::Sprite* imgBlush = nullptr;
    eng::Vec2 eyeBallRestRight, eyeBallRestLeft;

    eng::Sprite* imgToolPanel = nullptr;
    std::array<eng::Sprite*, kCategories> toolIcons{};
    int toolPage = 0;
    eng::MenuItemImage* nextArrow = nullptr;
    eng::MenuItemImage* prevArrow = nullptr;

    eng::Sprite* subPanel = nullptr;
    bool isSubPanelShown = false;
    SalonButton imgSubPanelUp;
    SalonButton imgSubPanelDown;
    ItemColumn items;
    int subPage = 0;

    int currentCategory = 0;
    std::array<int, kCategories> itemCount{};
    std::array<int, kCategories> lastItem{};
    std::array<bool, kCategories> isCategoryVoiced{};
    bool isItemApplied = false;
    int categoriesDone = 0;
    bool isLevelDone = false;
    bool isVoiceLocked = false;
};
