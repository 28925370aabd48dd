/*
 * Runs the dress-up scene: it builds the princess from the saved look values, lets the player open
 * one of the category buttons for a column of items, and puts a tapped item on her. The item flies
 * from the column to the figure, and only when it lands does ChangeDress store it in chosenItem
 * and the look globals. Once five categories have been used the done button pulses. DoneAction
 * then clears the panels and shows the save and next icons, and next leaves through ViewRedirect.
 * The flags isDone and isPanelAvailable decide which touches count.
 */
#include "DressUpView.h"

#include <algorithm>

#include "GameGlobals.h"
#include "ParticleSetup.h"
#include "PrincessLook.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "SavedPicture.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "demoClass.h"
#include "gameConfigDressup.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    DressUpView::kClassName,
    &DressUpView::scene,
    ScreenValues{DressUpView::kClassName, "tiaradash_DressUpView", 2.0f, false, true, false},
    {overlaySlot("Settingdress", &Settingdress), overlaySlot("pradress", &pradress)},
});
}  // namespace

using namespace eng;

namespace {

constexpr int kDressUpStage = 9;
const char* const kClick = "Other button.mp3";
const char* const kTap = "tap button.mp3";
const char* const kReady = "HEY I AM TOTALY READY NOW .mp3";
using ScreenKit::kParked;
// Every category menu is created here, and CreateMainPanel then moves only those its column holds.
// With an empty column the buttons stay at this place, out of reach.
const Vec2 kButtonsParked{100000, 1000000};
const Vec2 kPanelHome{80, 384};
const Vec2 kPanelGone{-100, 384};
constexpr float kButtonSlide = 180;  // the first page's buttons slide this far right
constexpr float kColumnBeside = 150;
constexpr float kRowMargin = 25;     // added to a thumbnail's height for its row
constexpr float kButtonInset = 50;   // the column's scroll buttons lie this far inside it
constexpr uint8_t kDim = 100;
// Share of the distance from eye to finger that an eye moves: a touch 100 units away shifts it by
// 0.9.
constexpr float kEyeFollow = 0.009f;

// What a category shows when its item is taken off.
const int kDefaultItem[DressUpView::kCategories] = {10, 9, 10, 10, 10};

// Compliments by draw r = 0 ... 9; null plays nothing.
const char* const kCompliment[] = {"AW I LOVE IT .mp3", "BEAUTIFUL.mp3", "GOOD 1 .mp3",   "STUNNING .mp3",
                                   nullptr,             "FANTASTIC CHOICE .mp3", nullptr, "FANTASTIC CHOICE .mp3",
                                   "VERY PREETY.mp3",   nullptr};

// `chosen` is 0 for the plain picture and 1 for the highlighted one, so category 2 when open uses
// "Dressup_MainButotn_2_1.png". The buffer holds the longest result: two ints of 11 characters
// give 46 characters and the terminator.
std::string buttonPicture(int c, int chosen) {
    char name[48];
    std::snprintf(name, sizeof name, "Dressup_MainButotn_%d_%d.png", c, chosen);
    return name;
}

// The look value's picture, or the part's creation picture when the value is 0.
std::string lookPicture(const char* format, int value, const char* creation) {
    return value > 0 ? itemPicture(format, value) : std::string(creation);
}

}  // namespace

bool DressUpView::init() {
    if (!GameScreen::init()) return false;

    settingPanel = fillSlot(Settingdress, SettingPanel::create());
    settingPanel->setName("settingPanel");
    addChild(settingPanel, 1000);
    settingPanel->setSettingPanel(false, false, 2);
    particles = fillSlot(pradress, ParticleSetup::create());
    particles->setName("particles");
    addChild(particles, 1000);
    demoClass::ORBPromotion_HideMoreButton();
    setTouchEnabled(true);

    addPart(this, "background", "MV_Character.png", {512, 384}, 0);
    CreateMainPanel();
    createControls();
    createFigure();

    doneButton = MenuItemImage::create("done.png", "done.png", [this](Node*) { DoneAction(); });
    doneButton->setName("doneButton");
    doneButton->setScale(1.2f);
    doneMenu = Menu::create({doneButton});
    doneMenu->setName("doneMenu");
    doneMenu->setPosition(870, 710);
    addChild(doneMenu, 0);

    // The settings panel's picture leaves the panels out.
    settingPanel->setPictureExclusions({kDressUpStage}, [this] {
        // The list is built inside the callable, so each call reads the present subPanel. That
        // pointer changes with every category tapped and is null while no column is open.
        std::vector<Node*> out{doneMenu, mainPanel, panelUpArrow, panelDownArrow, subPanel};
        out.insert(out.end(), categoryMenus.begin(), categoryMenus.end());
        return out;
    });
    return true;
}

// --- the figure ----------------------------------------------------------------------------

Sprite* DressUpView::addPart(Node* holder, const char* name, const std::string& file, Vec2 at, int z) {
    return ScreenKit::addSprite(holder, file, at, z, name);
}

// Both icons stay hidden until DoneAction shows them. onTouchesBegan tests them only once isDone
// is set, so an earlier touch at their place goes on to the panels.
void DressUpView::createControls() {
    saveIcon = addPart(this, "saveIcon", "Setting_5_1.png", {945, 700}, 2);
    saveIcon->setVisible(false);
    nextIcon = addPart(this, "nextIcon", "next.png", {845, 700}, 2);
    nextIcon->setVisible(false);
}

// The five parts that can be changed carry the tag kLayerTag plus their category, which is how
// getFigureLayer finds them later. Hair is the one among them that sits in the face layer; the
// others are children of the screen itself, and that decides how an item flies to its place.
void DressUpView::createFigure() {
    addPart(this, "body", "characterBody1.png", {628, 353}, 2);
    Sprite* hand = addPart(this, "hand", "characterhand.png", {628, 353}, 3);

    // The head at a third of its makeup size, tilted: a point p of this layer shows at
    // (639, 656) + 0.35 (p - (512, 384)) turned 20 degrees counter-clockwise.
    faceLayer = Layer::create();
    faceLayer->setName("faceLayer");
    faceLayer->setPosition(127, 272);
    faceLayer->setScale(0.35f);
    faceLayer->setRotation(-20);
    // At z 50 the whole head lies above the body, dress and purse (2 to 14) and below the hair
    // band at 250. The values 240 to 250 inside the layer order only its own children.
    addChild(faceLayer, 50);

    // A lens value of 0 falls back to picture 1, and both eyeballs take the same number so that
    // they match.
    const int lenses = EyeBall_var > 0 ? EyeBall_var : 1;
    addPart(faceLayer, "eyeWhites", "Makeup_eye-back.png", {512, 386}, 240);
    addPart(faceLayer, "face", "DressUp_character_body.png", {448, 317}, 250);
    // The eyeballs at 241 lie over the eye whites at 240 and under the face at 250, so the face
    // picture covers whatever part of them reaches past its eye openings, also when they move with
    // a touch.
    eyeBallFirst = addPart(faceLayer, "eyeBallFirst", itemPicture("Makup_eyeball_Right_Left_%d.png", lenses),
                           {466, 403}, 241);
    eyeBallSecond = addPart(faceLayer, "eyeBallSecond", itemPicture("Makup_eyeball_Right_%d.png", lenses),
                            {568, 369}, 241);
    // From here on the makeup shares z 250 with the face, so the order of these calls decides what
    // covers what: lips, eye shadow, liner, blush, and the hair over them all.
    addPart(faceLayer, "lips", lookPicture("MakupView_Lips_Use_%d.png", LipStick_var, "MakupView_Lips_Use_1.png"),
            {502, 278}, 250);
    addPart(faceLayer, "eyeShadow",
            lookPicture("MakupView_EyeShadow_Use_%d.png", EyeShadow_var, "MakupView_EyeShadow_Use_1.png"), {518, 406},
            250);
    addPart(faceLayer, "eyeLiner",
            lookPicture("MakupView_EyeLinerl_Use_%d.png", EyeLash_var, "MakupView_EyeLinerl_Use_1.png"), {511, 394},
            250);
    addPart(faceLayer, "blush", lookPicture("MakupView_Blush_use_%d.png", blush_var, "MakupView_Blush_use_1.png"),
            {469, 358}, 250);
    addPart(faceLayer, "hair", lookPicture("MakupView_Hair_Use_%d.png", hair_var, "MakupView_Hair_Use_9.png"),
            {466, 313}, 250)
        ->setTag(kLayerTag + kHair);

    addPart(this, "dress", lookPicture("DV_Dress%d.png", dress_var, "DV_Dress10.png"), {606, 355}, 13)
        ->setTag(kLayerTag + kDress);
    reorderChild(hand, 14);  // the arm over the dress; the purse, added after it, over the arm
    addPart(this, "purse", lookPicture("DV_Purse%d.png", handPursce_var, "DV_Purse10.png"), {628, 433}, 14)
        ->setTag(kLayerTag + kPurse);
    // At z 9 the sandals are drawn over the body (2) but under the dress (13), so a long dress
    // covers them.
    addPart(this, "sandals", lookPicture("DV_Sandle%d.png", sandle_var, "DV_Sandle10.png"), {608, 112}, 9)
        ->setTag(kLayerTag + kSandals);
    addPart(this, "hairBand", lookPicture("DV_HairBand%d.png", hairband_var, "DV_HairBand10.png"), {614, 700}, 250)
        ->setTag(kLayerTag + kHairBand);

    // The rest positions are taken before any touch can move the eyes. onTouchesMoved measures
    // from them and resetEyes returns to them.
    eyeRest = {eyeBallFirst->getPosition(), eyeBallSecond->getPosition()};
    // The order of this list must match the indices kDress, kHair, kHairBand, kPurse and kSandals,
    // because ChangeDress reads the entries back by those names.
    chosenItem = {dress_var, hair_var, hairband_var, handPursce_var, sandle_var};
}

// Looks among the screen's own children first and then in the face layer. The result is null for a
// category outside 0 to kCategories - 1, for a part that has not been created, and for a tagged
// node that is no sprite, so callers test it.
Sprite* DressUpView::getFigureLayer(int c) const {
    if (c < 0 || c >= kCategories) return nullptr;
    Node* n = getChildByTag(kLayerTag + c);
    if (!n && faceLayer) n = faceLayer->getChildByTag(kLayerTag + c);
    return dynamic_cast<Sprite*>(n);
}

// Gives the part's place in this layer's coordinates. Parts held by the screen need no conversion;
// the hair goes through world space, which applies the head's shift, scale and tilt: its (466,
// 313) in the face layer comes out near (632, 627) here. Without a figure the result is a default
// Vec2.
Vec2 DressUpView::figurePosition(int c) const {
    Sprite* figure = getFigureLayer(c);
    if (!figure) return {};
    if (figure->getParent() == this) return figure->getPosition();
    return convertToNodeSpace(figure->getParent()->convertToWorldSpace(figure->getPosition()));
}

// --- the category panel --------------------------------------------------------------------

// The category buttons slide from the configured position to kButtonSlide to its right and
// stay there: a configuration that puts that column off the frame leaves them where no finger
// reaches, which the log says.
void DressUpView::logColumnOffScreen(Vec2 at, float top, float panelHeight) const {
    // x is where the buttons end, not where they start: a configured x of -200 ends at -20 and is
    // logged, while -100 ends at 80 and passes. The vertical test asks only that some of the
    // column's height overlaps the screen. Nothing is moved; the method only logs.
    const float x = at.x + kButtonSlide;
    const bool across = x >= 0 && x <= My_ScreenSize.width;
    const bool upDown = top >= 0 && top - panelHeight <= My_ScreenSize.height;
    if (across && upDown) return;
    log("DressUpView: \"%s\" places the category panel at (%g, %g); its buttons would stand at x %g, y %g down to %g, "
        "off the %gx%g screen where no touch reaches them",
        gameConfigDressup::loadedFileName(), at.x, at.y, x, top, top - panelHeight, My_ScreenSize.width,
        My_ScreenSize.height);
}

void DressUpView::CreateMainPanel() {
    // The configuration is chosen by the stage: the dress-up's is "Config.plist".
    StoryProgress::screenCreated(kClassName);
    // This has to follow screenCreated, which sets the stage the file is chosen by, and come
    // before the getters below, which read the loaded values.
    gameConfigDressup::Initialize();
    isPanelAvailable = false;
    categoryPage = 0;

    // A negative count becomes 0 and a large one is cut to what a PanelColumn can hold. perPage is
    // not clamped here; it is tested before the column is built.
    const int count = std::min(std::max(gameConfigDressup::getTotalObjectOfMainPanel(), 0), PanelColumn::kMaxEntries);
    const int perPage = gameConfigDressup::getAtATimeVisibleObjectOfMainPanel();
    const Vec2 at = gameConfigDressup::getMainPanelPosition();

    mainPanel = addPart(this, "mainPanel", "MainPanel.png", at, 0);
    mainPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // One picture serves both arrows, turned a quarter counter-clockwise for up and clockwise for
    // down. They start at the panel's centre and get their real places further down, once the
    // panel's height is known.
    panelUpArrow.bind(addPart(this, "panelUpArrow", "Makeup_next.png", at, 0), kDim, true);
    panelUpArrow->setScale(0.5f);
    panelUpArrow->setRotation(-90);
    panelDownArrow.bind(addPart(this, "panelDownArrow", "Makeup_next.png", at, 0), kDim, true);
    panelDownArrow->setScale(0.5f);
    panelDownArrow->setRotation(90);

    auto handler = [this](Node* sender) { mainLabelAction(sender); };
    for (int c = 0; c < count; ++c) {
        auto* button = MenuItemImage::create(buttonPicture(c, 0), buttonPicture(c, 0), handler);
        button->setName("categoryButton" + std::to_string(c));
        button->setTag(kButtonTag + c);
        button->setScale(0);
        // Each button has a menu of its own: the menu carries position and opacity, the button its
        // scale, so sliding, fading and growing run as separate actions. Both vectors are filled
        // at index c, and mainLabelAction relies on that match.
        Menu* menu = Menu::create({button});
        menu->setName("categoryMenu" + std::to_string(c));
        menu->setPosition(kButtonsParked);
        addChild(menu, 0);
        categoryButtons.push_back(button);
        categoryMenus.push_back(menu);
    }

    const float panelHeight = mainPanel->getContentSize().height * mainPanel->getScaleY();
    const float arrowHalf = panelUpArrow->getContentSize().height * panelUpArrow->getScaleY() / 2;
    const float anchorY = mainPanel->getAnchorPoint().y;
    panelUpArrow->setPosition(at.x, at.y + panelHeight * anchorY + arrowHalf);
    panelDownArrow->setPosition(at.x, at.y - panelHeight * anchorY - arrowHalf);

    const bool hasFirst = count > 0 && FileUtils::instance().exists(buttonPicture(0, 0));
    // The row layout is derived from the first button's height, so its picture must exist as well
    // as a count and a page size above 0. Otherwise the empty column lets the loops over its
    // entries run zero times.
    if (count > 0 && perPage > 0 && hasFirst) {
        const float buttonHeight = categoryButtons[0]->getContentSize().height;  // at scale 1
        categoryColumn = PanelColumn(count, perPage, panelHeight, buttonHeight);
    } else {
        log("DressUpView: the category panel has %d buttons, %d at a time, first button picture %s; it stays empty",
            count, perPage, hasFirst ? "present" : "missing");
        categoryColumn = PanelColumn();
    }

    // The panel's upper edge, from which slotBelowTop measures downwards. With the anchor at 0.5,
    // a panel 600 high placed at y 384 has its top at 684.
    const float top = at.y - panelHeight * anchorY + panelHeight;
    logColumnOffScreen(at, top, panelHeight);
    mainPanel->runAction(
        Sequence::create(DelayTime::create(0.5f), EaseBackOut::create(MoveTo::create(0.5f, kPanelHome))));
    // With a single page there is nothing to turn, so the arrows are parked off the screen instead
    // of following the panel.
    if (categoryColumn.isScrollable()) {
        // The arrows keep to the panel.
        for (Sprite* arrow : {panelUpArrow, panelDownArrow})
            arrow->runAction(Sequence::create(DelayTime::create(0.5f),
                                              EaseBackOut::create(MoveTo::create(0.5f, Vec2(kPanelHome.x, arrow->getPositionY())))));
    } else {
        panelUpArrow->setPosition(kParked);
        panelDownArrow->setPosition(kParked);
    }

    for (int i = 0; i < categoryColumn.count(); ++i) {
        Menu* menu = categoryMenus[i];
        MenuItemImage* button = categoryButtons[i];
        const float y = top - categoryColumn.slotBelowTop(i);
        if (categoryColumn.pageOf(i) == 0) {
            menu->setPosition(at.x, y);
            button->setScale(1.5f);
            menu->setOpacity(255);
            // The buttons move by a distance while the panel moves to a fixed place, so they meet
            // at x 80 when the configured x is -100 (-100 + 180). Each button starts 0.1 s after
            // the one above it: button 3 sets off at 0.8 s and begins shrinking to its normal size
            // at 1.1 s.
            menu->runAction(Sequence::create(DelayTime::create(0.5f + 0.1f * i),
                                             EaseBackOut::create(MoveBy::create(0.5f, Vec2(kButtonSlide, 0)))));
            button->runAction(Sequence::create(DelayTime::create(0.5f + 0.2f * i),
                                               EaseBackOut::create(ScaleTo::create(0.8f, 1.0f))));
        } else {
            // Later pages wait, invisible, in the column the first page slides to.
            menu->setPosition(at.x + kButtonSlide, y);
            button->setScale(0);
            menu->setOpacity(0);
        }
    }
    isPanelAvailable = true;
    // The column opens on page 0, where there is no page above to go to. The first step down
    // enables this arrow again.
    panelUpArrow.setEnabled(false);
}

MenuItemImage* DressUpView::getCategoryButton(int c) const {
    return c >= 0 && c < int(categoryButtons.size()) ? categoryButtons[c] : nullptr;
}

// Shows the buttons of `page`. Running actions are stopped first, because a fade or scale left
// over from the last page turn would work against the new one.
void DressUpView::PanelObjectInEffect(int page) {
    for (int i = 0; i < categoryColumn.count(); ++i) {
        if (categoryColumn.pageOf(i) != page) continue;
        categoryButtons[i]->stopAllActions();
        categoryButtons[i]->setScale(0);
        categoryButtons[i]->runAction(ScaleTo::create(0.5f, 1.0f));
        categoryMenus[i]->stopAllActions();
        categoryMenus[i]->runAction(FadeTo::create(0.5f, 255));
    }
}

// The leaving page fades over half a second while its buttons are scaled. The closing step of zero
// length puts them at scale 0, the size at which hidden pages wait and from which
// PanelObjectInEffect grows them.
void DressUpView::PanelObjectOutEffect(int page) {
    for (int i = 0; i < categoryColumn.count(); ++i) {
        if (categoryColumn.pageOf(i) != page) continue;
        categoryButtons[i]->stopAllActions();
        categoryButtons[i]->setScale(0);
        categoryButtons[i]->runAction(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0, 0)));
        categoryMenus[i]->stopAllActions();
        categoryMenus[i]->runAction(FadeTo::create(0.5f, 0));
    }
}

// `page` is the new page: the caller has already raised categoryPage, so the one to hide is page -
// 1. Going back, it is page + 1.
void DressUpView::MainPanelNextChangeObject(int page) {
    PanelObjectOutEffect(page - 1);
    PanelObjectInEffect(page);
}

void DressUpView::MainPanelPrevChangeObject(int page) {
    PanelObjectOutEffect(page + 1);
    PanelObjectInEffect(page);
}

void DressUpView::plainButtons() {
    for (size_t c = 0; c < categoryButtons.size(); ++c) {
        categoryButtons[c]->setNormalImageFile(buttonPicture(int(c), 0));
        categoryButtons[c]->setSelectedImageFile(buttonPicture(int(c), 0));
    }
}

void DressUpView::mainLabelAction(Node* sender) {
    // The sender's place in the vector gives the category, and an unknown sender is ignored. Once
    // isDone is set a tap does nothing, so no column can open while the panels leave.
    auto it = std::find(categoryButtons.begin(), categoryButtons.end(), sender);
    if (it == categoryButtons.end() || isDone) return;
    MenuItemImage* button = *it;
    const int c = int(it - categoryButtons.begin());
    if (button->getDisplayedOpacity() == 255) {
        button->stopAllActions();
        pop(button, 1.1f, 1.0f, 0.1f);
        AudioEngine::instance().playEffect(kTap);
        // All buttons go back to plain before this one gets its chosen picture, so at most one
        // looks open.
        plainButtons();
        button->setNormalImageFile(buttonPicture(c, 1));
        button->setSelectedImageFile(buttonPicture(c, 1));
    }
    // CreateSubPanel starts the column from this point, so it has to be stored before the call.
    tappedButtonAt = categoryMenus[c]->getPosition();
    CreateSubPanel(button->getTag() - kButtonTag);
}

// --- the item column -----------------------------------------------------------------------

void DressUpView::removeSubPanel() {
    // Does nothing when no column is open. Removing the column takes its scroll buttons and items
    // with it, so the wrappers and the item list must let go of them too, or a later touch would
    // reach nodes that are gone. onTouchesBegan uses the null pointer to tell that no column is
    // open.
    if (!subPanel) return;
    subPanel->stopAllActions();
    subPanel->removeFromParent();
    subPanel = nullptr;
    subUpButton.reset();
    subDownButton.reset();
    subCloseButton.reset();
    items.forget();
}

// Only one column exists at a time, so the old one goes first. The new one opens on page 0 with
// its up button disabled.
void DressUpView::CreateSubPanel(int c) {
    removeSubPanel();
    currentCategory = c;
    const int total = gameConfigDressup::getTotalObjectOfSubPanel(c);
    const int perPage = gameConfigDressup::getAtATimeVisibleObjectOfSubPanel(c);
    itemPage = 0;

    subPanel = addPart(this, "subPanel", "Subpanel.png", tappedButtonAt, 0);
    subPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    subPanel->setScale(1.0f);
    const Size panel = subPanel->getContentSize();

    subUpButton.bind(addPart(subPanel, "subUpButton", "UpButton.png", {}, 0), kDim, true);
    const float u = subUpButton->getContentSize().height * subUpButton->getScaleY();
    // The button straddles the panel's top edge with its lower edge kButtonInset inside. For a
    // panel 600 high and a button 40 high the centre is at 570 and the lower edge at 550. The down
    // button mirrors this: centre at 30, upper edge at 50.
    subUpButton->setPosition(panel.width / 2, panel.height + u / 2 - kButtonInset);
    subUpButton.setEnabled(false);
    subDownButton.bind(addPart(subPanel, "subDownButton", "DownButton.png", {panel.width / 2, kButtonInset - u / 2}, 0), kDim,
                       true);
    subCloseButton.bind(addPart(subPanel, "subCloseButton", "Subpanel_Close.png", {panel.width, panel.height / 1.1f}, 0),
                        kDim, true);
    subCloseButton->setScale(1.0f);

    items.fill(subPanel, gameConfigDressup::getThumbImageNameOfSubPanel(c), total, perPage, kRowMargin, kItemTag,
               [this](Node* sender) { subLabelAction(sender); }, kClassName, c);
    itemCount[c] = items.layout().count();
    if (!items.layout().isScrollable()) {
        subUpButton->setPosition(kParked);
        subDownButton->setPosition(kParked);
    }

    // It stretches out of the tapped button and settles beside the panel's final place.
    subPanel->setScale(0, 0.2f);
    // Two steps of 0.2 s: first a wide flat strip (1.5 by 0.2) moving 150 right of the tapped
    // button, then full size at (230, 384), whichever button was tapped.
    subPanel->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.2f, 1.5f, 0.2f), MoveTo::create(0.2f, tappedButtonAt + Vec2(kColumnBeside, 0))),
        Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.0f), MoveTo::create(0.2f, kPanelHome + Vec2(kColumnBeside, 0)))));
}

MenuItemImage* DressUpView::getSubItem(int i) const { return items.item(i); }

void DressUpView::SubPanelNextChangeObject(int page) { items.turn(page - 1, page); }

void DressUpView::SubPanelPrevChangeObject(int page) { items.turn(page + 1, page); }

void DressUpView::setPanelAvailable() { isPanelAvailable = true; }

// Half a second is the length of a page's fade, so a second tap cannot turn the page while the
// first turn still runs. The flag is shared: it holds back the arrows of both columns and the
// close button.
void DressUpView::blockArrows() {
    isPanelAvailable = false;
    scheduleOnce([this](float) { setPanelAvailable(); }, 0.5f, "setPanelAvailable");
}

// --- dressing ------------------------------------------------------------------------------

void DressUpView::subLabelAction(Node* sender) {
    // Only an item of the open column counts (a held finger may lift on one of a column gone).
    MenuItemImage* item = items.item(items.indexOf(sender));
    if (!item) return;
    // Items still fading in or out with their page are ignored; only a fully shown one can be
    // worn.
    if (item->getDisplayedOpacity() != 255) return;
    item->stopAllActions();
    pop(item, 1.1f, 1.0f, 0.1f);

    const int c = currentCategory;
    const int t = item->getTag() - 2000;
    Sprite* figure = getFigureLayer(c);
    if (!figure) {
        log("DressUpView: category %d has no figure layer; item %d is not worn", c, t);
        return;
    }
    const char* big = gameConfigDressup::getBigImageNameOfSubPanel(c);
    // Tapping the item being worn takes it off: the figure gets the category's default picture at
    // once, for hair number 9, with no flight, sparkle or compliment. The category still counts as
    // used.
    if (t == chosenItem[c]) {
        chosenItem[c] = 0;
        figure->setTexture(itemPicture(big, kDefaultItem[c]));
        AudioEngine::instance().playEffect(kTap);
        return;
    }

    Sprite* flying = Sprite::create(itemPicture(big, t));
    flying->setName("flyingItem");
    flying->setTag(c);  // ChangeDress reads the category here: another column may be open by then
    const Menu* menu = static_cast<Menu*>(item->getParent());
    // The thumbnail's place is converted from the column to this layer because the flying picture
    // is a child of the screen. That way it finishes its flight even if the column is closed
    // meanwhile.
    flying->setPosition(convertToNodeSpace(subPanel->convertToWorldSpace(menu->getPosition())));
    flying->setScale(0.2f);
    addChild(flying, 500);

    // A category counts once, however many of its items are tried. The check waits 1 s, so the
    // flight of 0.5 s has landed before the ready line can be spoken.
    if (!isCategoryUsed[c]) {
        isCategoryUsed[c] = true;
        ++categoriesUsed;
        scheduleOnce([this](float) { LevelDone(); }, 1.0f, "LevelDone");
    }
    FiniteTimeAction* flight;
    if (figure->getParent() == this) {
        flight = Spawn::create(MoveTo::create(0.5f, figure->getPosition()), ScaleTo::create(0.5f, 1.0f));
    } else {
        // The hair belongs to the face layer, which is drawn at 0.35, so its picture starts
        // smaller and lands at 0.3 instead of full size, aiming at the converted position.
        flying->setScale(0.1f);
        flight = Spawn::create(MoveTo::create(0.5f, figurePosition(c)), ScaleTo::create(0.5f, 0.3f));
    }
    // The order matters: the flying picture is hidden before the figure changes so the item is not
    // seen twice, and it is removed last because ChangeDress still reads its tag.
    flying->runAction(Sequence::create(flight, Hide::create(), CallFuncN::create([this, t](Node* n) { ChangeDress(n, t); }),
                                       RemoveSelf::create()));
}

// Runs when a flying item lands. chosenItem changes here and not at the tap, so with two items of
// one category in the air the last to land is worn. A null node falls back to the open category.
void DressUpView::ChangeDress(Node* node, int t) {
    const int c = node ? node->getTag() : currentCategory;
    if (c < 0 || c >= kCategories) return;
    chosenItem[c] = t;
    dress_var = chosenItem[kDress];
    hair_var = chosenItem[kHair];
    hairband_var = chosenItem[kHairBand];
    handPursce_var = chosenItem[kPurse];
    sandle_var = chosenItem[kSandals];

    Sprite* figure = getFigureLayer(c);
    if (!figure) return;
    figure->setTexture(itemPicture(gameConfigDressup::getBigImageNameOfSubPanel(c), t));
    figure->setVisible(true);

    AudioEngine& audio = AudioEngine::instance();
    audio.playEffect("particleSound.mp3");
    ParticleSystem* sparkle = ParticleSystem::create("eventPartical1.plist");
    sparkle->setName("sparkle");
    // The effect is scaled to the screen, with 1024 by 768 as scale 1.
    sparkle->setScale(My_ScreenSize.width / 1024.0f, My_ScreenSize.height / 768.0f);
    sparkle->setPosition(figurePosition(c));
    addChild(sparkle, 300);
    sparkle->resetSystem();

    audio.playEffect("sparkleshort.mp3");
    PlayVocal();
}

// Voice lines share voiceId, so a new line cuts off the one before it. Clicks and sparkle sounds
// are played directly and are not stopped.
void DressUpView::playVoice(const char* file) {
    AudioEngine& audio = AudioEngine::instance();
    audio.stopEffect(voiceId);
    voiceId = audio.playEffect(file);
}

// Speaks at most one compliment every 2 s, however fast items land. Draws 4, 6 and 9 are silent,
// so about three in ten say nothing, and a silent draw still holds the lock for the full 2 s.
void DressUpView::PlayVocal() {
    if (isVoiceLocked) return;
    isVoiceLocked = true;
    if (const char* line = kCompliment[eng::arc4random() % 10]) playVoice(line);
    scheduleOnce([this](float) { SetVocal(); }, 2.0f, "SetVocal");
}

void DressUpView::SetVocal() { isVoiceLocked = false; }

// --- completion, picture and exit ----------------------------------------------------------

void DressUpView::LevelDone() {
    // Called after each newly used category, but passes only when all have been used, Done is not
    // yet pressed and the button is not already pulsing. The pulse is only a hint: DoneAction does
    // not ask how many categories were used.
    if (categoriesUsed < kCategories || isDone || doneButton->getNumberOfRunningActions() > 0) return;
    doneButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.3f), ScaleTo::create(0.5f, 1.2f))));
    particles->ResetParticle(true, Vec2(0, 0), 0.01f, true);
    playVoice(kReady);
}

// A one-way step: isDone stays set, which turns off category taps and a second call and turns on
// the save and next icons.
void DressUpView::DoneAction() {
    if (isDone) return;
    doneButton->stopAllActions();
    nextIcon->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 1.1f))));
    isDone = true;
    settingPanel->HideSettingPanel();

    doneMenu->setVisible(false);
    doneMenu->setPosition(kParked);
    saveIcon->setVisible(true);
    nextIcon->setVisible(true);
    removeSubPanel();
    // The picture's memory is made ready off the frame loop while the save icon waits.
    const Size win = Director::instance().getWinSize();
    // onExit drops this buffer again.
    ImageSaveQueue::instance().prepareBuffer(int(win.width), int(win.height));

    AudioEngine::instance().playEffect(kClick);
    playVoice(kReady);
    particles->ResetParticle(true, Vec2(0, 0), 0.1f, true);
    plainButtons();

    // The panels leave to the left: the buttons first, the panel after them.
    mainPanel->runAction(Sequence::create(DelayTime::create(1.5f), EaseBackOut::create(MoveTo::create(0.5f, kPanelGone))));
    if (categoryColumn.isScrollable())
        for (Sprite* arrow : {panelUpArrow, panelDownArrow}) {
            arrow->stopAllActions();
            arrow->runAction(Sequence::create(DelayTime::create(1.5f),
                                              EaseBackOut::create(MoveTo::create(0.5f, Vec2(kPanelGone.x, arrow->getPositionY())))));
        }
    // k counts only the buttons of the page on show, so the first of them leaves at 0.5 s
    // whichever page that is; the fourth leaves at 0.8 s and is gone by 1.3 s, before the panel
    // starts at 1.5 s. Hidden pages are disabled but not moved.
    int k = 0;
    for (int i = 0; i < categoryColumn.count(); ++i) {
        categoryMenus[i]->setEnabled(false);
        if (categoryColumn.pageOf(i) != categoryPage) continue;
        categoryMenus[i]->runAction(Sequence::create(DelayTime::create(0.5f + 0.1f * k++),
                                                     EaseBackIn::create(MoveBy::create(0.5f, Vec2(-kButtonSlide, 0)))));
    }
}

void DressUpView::onExit() {
    ImageSaveQueue::instance().dropBuffer();
    Screen<DressUpView>::onExit();
}

void DressUpView::shareStopMultiTap() { isSaving = false; }

void DressUpView::savePicture() {
    Node* scene = Director::instance().getRunningScene();
    // The running scene is the subject of the picture; this layer stands in when no scene is
    // running.
    SavedPicture::saveAndShare(scene ? scene : static_cast<Node*>(this), {saveIcon, nextIcon}, "DressUpView");
    cameraFlash();
}

// A short white flash over the scene, as a camera gives, says the picture was taken (the desktop
// has no share sheet to show it). It comes after the picture is drawn, so it is not in it.
void DressUpView::cameraFlash() {
    LayerColor* flash = LayerColor::create(Color3B{255, 255, 255}, 230);
    flash->setName("saveFlash");
    addChild(flash, 10000);
    flash->runAction(Sequence::create(FadeOut::create(kFlashSeconds), RemoveSelf::create()));
}

void DressUpView::ViewRedirect() {
    // "MobileLevelNo" 3, then room three through a plain fade of 1.5 s.
    StoryProgress::completeStage(StoryStage::DressUp);
    // Input goes off so that no touch or key acts on this screen during the fade.
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

void DressUpView::KeyPadTouchEnable() { setKeypadEnabled(true); }

// --- touches -------------------------------------------------------------------------------

void DressUpView::squash(Node* node) {
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.1f),
                                     ScaleTo::create(0.1f, 1.0f)));
}

// `to` and `back` are absolute scales, so the caller passes the node's own resting scale as
// `back`: 0.5 for the panel arrows, 1.0 for items and buttons.
void DressUpView::pop(Node* node, float to, float back, float seconds) {
    node->runAction(Sequence::create(ScaleTo::create(seconds, to), ScaleTo::create(seconds, back)));
}

// The tests run in order: the save and next icons, the open column's buttons, then the panel
// arrows. Each hit in the first two groups returns, so one touch never works two controls.
// Category buttons and items answer through their menus instead.
void DressUpView::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    storeTouchPoint(touches);
    const Vec2 gl = touches.front()->getLocation();
    AudioEngine& audio = AudioEngine::instance();

    if (isDone && touchHits(saveIcon)) {
        if (isSaving) return;
        // Further touches on the icon are swallowed for 2.5 s, until shareStopMultiTap clears the
        // flag, so quick taps give one picture.
        isSaving = true;
        scheduleOnce([this](float) { shareStopMultiTap(); }, 2.5f, "shareStopMultiTap");
        squash(saveIcon);
        audio.playEffect(kClick);
        savePicture();
        return;
    }
    if (isDone && touchHits(nextIcon)) {
        if (isLeaving) return;
        isLeaving = true;
        // The endless pulse would fight with the squash over the icon's scale, so it is stopped
        // first.
        nextIcon->stopAllActions();
        squash(nextIcon);
        audio.playEffect(kClick);
        ViewRedirect();
        return;
    }

    if (subPanel) {
        // The column's buttons are its children, so the touch has to be in the column's own
        // coordinates, also while it is still stretching open.
        const Vec2 p = subPanel->convertToNodeSpace(gl);
        auto usable = [&](const SalonButton& b) { return isPanelAvailable && b.takes(p); };
        if (usable(subCloseButton)) {
            removeSubPanel();
            audio.playEffect(kClick);
            plainButtons();
            return;
        }
        if (usable(subDownButton)) {
            pop(subDownButton, 0.9f, 1.0f, 0.2f);
            subUpButton.setEnabled(true);
            audio.playEffect(kClick);
            blockArrows();
            // With three pages, the first tap goes from page 0 to 1 and the second to 2, the last,
            // where the down button is disabled. The opposite button is enabled on each tap, since
            // after a step there is a page to return to.
            if (items.layout().pages() > itemPage + 1) {
                ++itemPage;
                SubPanelNextChangeObject(itemPage);
                if (items.layout().isLastPage(itemPage)) subDownButton.setEnabled(false);
            }
            return;
        }
        if (usable(subUpButton)) {
            pop(subUpButton, 0.9f, 1.0f, 0.2f);
            subDownButton.setEnabled(true);
            audio.playEffect(kClick);
            blockArrows();
            if (itemPage >= 1) {
                --itemPage;
                SubPanelPrevChangeObject(itemPage);
                if (itemPage == 0) subUpButton.setEnabled(false);
            }
            return;
        }
    }

    // These arrows are children of the screen, so they are tested with the stored touch point and
    // not the column's coordinates. A touch that misses the open column's buttons still gets here.
    auto usableArrow = [&](const SalonButton& b) { return isPanelAvailable && b.takes(touchPoint); };
    if (usableArrow(panelDownArrow)) {
        pop(panelDownArrow, 0.4f, 0.5f, 0.2f);
        panelUpArrow.setEnabled(true);
        audio.playEffect(kClick);
        blockArrows();
        if (categoryColumn.pages() > categoryPage + 1) {
            ++categoryPage;
            MainPanelNextChangeObject(categoryPage);
            if (categoryColumn.isLastPage(categoryPage)) panelDownArrow.setEnabled(false);
        }
    } else if (usableArrow(panelUpArrow)) {
        pop(panelUpArrow, 0.4f, 0.5f, 0.2f);
        panelDownArrow.setEnabled(true);
        audio.playEffect(kClick);
        blockArrows();
        if (categoryPage >= 1) {
            --categoryPage;
            MainPanelPrevChangeObject(categoryPage);
            if (categoryPage == 0) panelUpArrow.setEnabled(false);
        }
    }
}

// Each eye is placed from its rest position, not from where it is now, so repeated moves do not
// add up. A touch at (1024, 768) moves the first eye from (466, 403) to about (471, 406.3).
void DressUpView::onTouchesMoved(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches);
    // Touch point in this layer, rest positions in the face layer: the eyes follow a little.
    eyeBallFirst->setPosition(eyeRest[0] + (touchPoint - eyeRest[0]) * kEyeFollow);
    eyeBallSecond->setPosition(eyeRest[1] + (touchPoint - eyeRest[1]) * kEyeFollow);
}

void DressUpView::onTouchesEnded(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches);
    resetEyes();
}

// A cancelled touch gets no end event, so the eyes are put back here as well.
void DressUpView::onTouchesCancelled(const std::vector<Touch*>& touches) { resetEyes(); }

void DressUpView::resetEyes() {
    eyeBallFirst->setPosition(eyeRest[0]);
    eyeBallSecond->setPosition(eyeRest[1]);
}
