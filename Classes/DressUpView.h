#pragma once
// The boutique: the princess stands full-length, wearing the face and hair of the makeup and
// the outfit chosen so far. A panel of category buttons (dress, hair, hair band, purse,
// sandals) slides in on the left; a button stretches a column of thumbnails out of itself;
// a thumbnail flies its item onto her with a sparkle and a compliment, and writes the outfit to
// the look globals. When every category has been used the done button pulses. Done clears the
// panels away and offers a picture of her for sharing and a next button to room three.
//
// Counts, the panel's place and the pictures come from "Config.plist" (gameConfigDressup).
// Category c is drawn by the figure layer tagged 8000 + c: the hair in the face layer, the
// others in this layer.
#include <array>

#include "ItemColumn.h"
#include "SalonButton.h"
#include "Screen.h"

namespace eng {
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace eng
class ParticleSetup;
class SettingPanel;

class DressUpView : public Screen<DressUpView> {
public:
    static constexpr const char* kClassName = "DressUpView";
    static constexpr int kCategories = 5;
    static constexpr int kLayerTag = 8000;   // + category
    static constexpr int kButtonTag = 1001;  // + category
    static constexpr int kItemTag = 2001;    // + item index
    // How long the camera flash of a saved picture takes to fade.
    static constexpr float kFlashSeconds = 0.35f;
    enum Category { kDress, kHair, kHairBand, kPurse, kSandals };

    bool init() override;

    // The category panel and its paging.
    void logColumnOffScreen(eng::Vec2 at, float top, float panelHeight) const;
    void CreateMainPanel();
    void PanelObjectInEffect(int page);
    void PanelObjectOutEffect(int page);
    void MainPanelNextChangeObject(int page);
    void MainPanelPrevChangeObject(int page);
    void mainLabelAction(eng::Node* button);

    // The item column of category c and its paging.
    void CreateSubPanel(int c);
    void SubPanelNextChangeObject(int page);
    void SubPanelPrevChangeObject(int page);
    void subLabelAction(eng::Node* item);
    void setPanelAvailable();

    // Puts item t on the figure; `node` is the item that flew there (its tag: the category).
    void ChangeDress(eng::Node* node, int t);
    void PlayVocal();
    void SetVocal();

    void LevelDone();
    void DoneAction();
    void shareStopMultiTap();
    void ViewRedirect();
    void KeyPadTouchEnable();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    // Frees the picture memory made ready for a save.
    void onExit() override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // For tests.
    int getChosenItem(int c) const { return chosenItem[c]; }
    int getCategoriesUsed() const { return categoriesUsed; }
    int getCategoryPage() const { return categoryPage; }
    int getItemPage() const { return itemPage; }
    bool getIsDone() const { return isDone; }
    const PanelColumn& getCategoryColumn() const { return categoryColumn; }
    const PanelColumn& getItemColumn() const { return items.layout(); }
    eng::Sprite* getSubPanel() const { return subPanel; }
    eng::Sprite* getMainPanel() const { return mainPanel; }
    eng::Layer* getFaceLayer() const { return faceLayer; }
    eng::MenuItemImage* getCategoryButton(int c) const;
    eng::MenuItemImage* getSubItem(int i) const;
    eng::Sprite* getFigureLayer(int c) const;

protected:
    void enableBackKey() override { KeyPadTouchEnable(); }

private:
    eng::Sprite* addPart(eng::Node* holder, const char* name, const std::string& file, eng::Vec2 at, int z);
    void createFigure();
    void createControls();
    void removeSubPanel();
    void plainButtons();
    void squash(eng::Node* node);
    void pop(eng::Node* node, float to, float back, float seconds);
    void blockArrows();
    // The figure layer's position in this layer's coordinates.
    eng::Vec2 figurePosition(int c) const;
    void playVoice(const char* file);
    void resetEyes();
    void savePicture();
    void cameraFlash();

    SettingPanel* settingPanel = nullptr;  // also Settingdress
    ParticleSetup* particles = nullptr;    // also pradress
    unsigned voiceId = 0;

    eng::Layer* faceLayer = nullptr;
    eng::Sprite* eyeBallFirst = nullptr;
    eng::Sprite* eyeBallSecond = nullptr;
    std::array<eng::Vec2, 2> eyeRest{};

    eng::MenuItemImage* doneButton = nullptr;
    eng::Menu* doneMenu = nullptr;
    eng::Sprite* saveIcon = nullptr;
    eng::Sprite* nextIcon = nullptr;

    eng::Sprite* mainPanel = nullptr;
    SalonButton panelUpArrow;
    SalonButton panelDownArrow;
    std::vector<eng::MenuItemImage*> categoryButtons;
    std::vector<eng::Menu*> categoryMenus;
    PanelColumn categoryColumn;
    int categoryPage = 0;
    eng::Vec2 tappedButtonAt;

    eng::Sprite* subPanel = nullptr;
    SalonButton subUpButton;
    SalonButton subDownButton;
    SalonButton subCloseButton;
    ItemColumn items;
    int itemPage = 0;

    int currentCategory = 0;
    std::array<int, kCategories> itemCount{};
    std::array<int, kCategories> chosenItem{};
    std::array<bool, kCategories> isCategoryUsed{};
    int categoriesUsed = 0;
    bool isPanelAvailable = false;
    bool isDone = false;
    bool isSaving = false;
    bool isLeaving = false;
    bool isVoiceLocked = false;
};
