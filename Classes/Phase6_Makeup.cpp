/*
 * Runs the makeup screen: a face made of stacked sprites, a bottom panel of six tool icons on two
 * pages, and a side column of thumbnails for one category at a time. A tap on an icon goes through
 * onTouchesBegan to CreateSubPanel, which rebuilds the column; a tap on a thumbnail goes to
 * subLabelAction, which stores the choice with setLook and redraws it with showOnFace. The
 * category number ties these together, as it indexes the icons, the look globals and the face
 * layers' tags. First uses of the categories are counted, and LevelDone celebrates once all six
 * have been tried.
 */
#include "Phase6_Makeup.h"


#include "GameGlobals.h"
#include "ParticleSetup.h"
#include "PrincessLook.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "gameConfigDressup.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    Phase6_Makeup::kClassName,
    &Phase6_Makeup::scene,
    ScreenValues{Phase6_Makeup::kClassName, "tiaradash_Phase6_Makeup", 2.0f, false, true, false},
    {overlaySlot("setting_Obj", &setting_Obj)},
});
}  // namespace

using namespace eng;

namespace {

constexpr int kMakeupStage = 5;
const char* const kClick = "Other button.mp3";
const char* const kRemoveSound = "tap button.mp3";
using ScreenKit::kParked;
const Vec2 kColumnStart{1024, 485};
// The column enters from x 1024 and comes to rest at x 955.
const Vec2 kColumnHome{955, 485};
const Vec2 kBurstAt{515, 414};
constexpr float kRowMargin = 50;     // added to a thumbnail's height for its row
constexpr float kArrowInset = 40;    // the scroll arrows' centres lie this far inside the column
constexpr uint8_t kArrowDim = 50;
constexpr float kEyeFollow = 0.009f;

// Tool icons: two pages of three.
const Vec2 kIconAt[Phase6_Makeup::kCategories] = {{220, 130}, {520, 110}, {820, 110},
                                                   {220, 170}, {520, 120}, {820, 160}};

// First-use lines of categories 0-4 (the lipstick has none; it gets a random one).
const char* const kCategoryLine[] = {"GREAT HAIR STYLE .mp3", "LOVE THIS COLOR LENCE .mp3",
                                     "THE BLUSH IS VERY NICE .mp3", "GREAT EYE LINER .mp3",
                                     "LOVE THE SHADE OF THE EYE COLOR LENCE .mp3"};

// Random compliments by draw k = 1 ... 10; null plays nothing.
const char* const kCompliment[] = {"AW I LOVE IT .mp3", "BEAUTIFUL.mp3", "SUPERB.mp3", "SUPERB WORK .mp3",
                                   nullptr,             "COOL .mp3",     nullptr,      "SO FUNKY .mp3",
                                   "GOOD 1 .mp3",       nullptr};

// Integer division puts categories 0 to 2 on page 0 and 3 to 5 on page 1.
int pageOfIcon(int c) { return c / 3; }

}  // namespace

bool Phase6_Makeup::init() {
    if (!GameScreen::init()) return false;

    makeupParticles = ParticleSetup::create();
    makeupParticles->setName("makeupParticles");
    addChild(makeupParticles, 500);
    StoryProgress::screenCreated(kClassName);

    scheduleOnce([this](float) { starting_vocal(); }, 2.5f, "starting_vocal");
    setTouchEnabled(true);

    settingPanel = fillSlot(setting_Obj, SettingPanel::create());
    settingPanel->setName("settingPanel");
    addChild(settingPanel, 1000);
    settingPanel->setSettingPanel(false, true, 1);
    settingPanel->nextStageItem->setPosition(850, 700);
    // The column is looked up when the callback runs, because CreateSubPanel replaces the node
    // with each category; a pointer captured here would go stale.
    settingPanel->setPictureExclusions({kMakeupStage}, [this] {
        return isSubPanelShown ? std::vector<Node*>{subPanel} : std::vector<Node*>{};
    });

    createFace();
    createToolPanel();

    // The column takes its counts and picture names from gameConfigDressup and pulses one of the
    // tool icons, so both must be set up before CreateSubPanel.
    gameConfigDressup::Initialize();
    CreateSubPanel(kHair);
    return true;
}

// --- building ------------------------------------------------------------------------------

Sprite* Phase6_Makeup::addFacePart(const char* name, const std::string& file, Vec2 at, int z, int tag) {
    Sprite* s = ScreenKit::addSprite(this, file, at, z, name);
    // A negative tag means the part is not looked up by tag and leaves the node's tag as it is.
    if (tag >= 0) s->setTag(tag);
    return s;
}

// Stacks the face from the saved look. The eye backs and eyeballs go at 240 and 241, beneath the
// body at 250, while the makeup goes at 250 and above. A part that a category changes carries the
// tag kLayerTag plus its category, which is how showOnFace finds it again.
void Phase6_Makeup::createFace() {
    // A look value of 0 shows the category's default picture, or nothing.
    auto look = [](const char* format, int value, int fallback) {
        // With hair_var 3 the hair picture is number 3; with 0 it is the fallback, number 9.
        return itemPicture(format, value > 0 ? value : fallback);
    };
    imgBackground = addFacePart("imgBackground", "MakupView_i-pad.png", {512, 384}, 0);
    imgEyeBack = addFacePart("imgEyeBack", "Makeup_eye-back.png", {508, 456}, 240);
    imgBody = addFacePart("imgBody", "Makeup_character_body.png", {448, 387}, 250);
    imgHair = addFacePart("imgHair", look("MakupView_Hair_Use_%d.png", hair_var, 9), {464, 383}, 252,
                          kLayerTag + kHair);
    imgEyeBallRight = addFacePart("imgEyeBallRight", look("Makup_eyeball_Right_%d.png", EyeBall_var, 10),
                                  {464, 469}, 241, kLayerTag + kLenses);
    // The left eyeball has no tag of its own, since the lens tag belongs to the right one;
    // showOnFace reaches it through this member.
    imgEyeBallLeft = addFacePart("imgEyeBallLeft", look("Makup_eyeball_Right_Left_%d.png", EyeBall_var, 10),
                                 {561, 435}, 241);
    imgEyeBallLeft->setScale(1.13f, 1.17f);
    imgLips = addFacePart("imgLips", look("MakupView_Lips_Use_%d.png", LipStick_var, 10), {502, 348}, 250,
                          kLayerTag + kLipstick);
    imgEyeShadow = addFacePart("imgEyeShadow", look("MakupView_EyeShadow_Use_%d.png", EyeShadow_var, 1),
                               {518, 476}, 250, kLayerTag + kEyeShadow);
    // With nothing chosen the sprite still exists, holding picture 1 but hidden, so that
    // showOnFace has a layer to fill later. The eyeliner and the blush work the same way.
    imgEyeShadow->setVisible(EyeShadow_var > 0);
    imgEyeLash = addFacePart("imgEyeLash", "Makup_Char_eye-lash.png", {511, 460}, 251);
    imgEyeLiner = addFacePart("imgEyeLiner", look("MakupView_EyeLinerl_Use_%d.png", EyeLash_var, 1), {511, 461},
                              251, kLayerTag + kEyeLiner);
    imgEyeLiner->setVisible(EyeLash_var > 0);
    imgBlush = addFacePart("imgBlush", look("MakupView_Blush_use_%d.png", blush_var, 1), {469, 428}, 250,
                           kLayerTag + kBlush);
    imgBlush->setVisible(blush_var > 0);
    // The rest positions are the base for the eye movement and the place resetEyes returns to, so
    // they are taken once the eyeballs have been placed.
    eyeBallRestRight = imgEyeBallRight->getPosition();
    eyeBallRestLeft = imgEyeBallLeft->getPosition();
}

void Phase6_Makeup::createToolPanel() {
    imgToolPanel = addFacePart("imgToolPanel", "MakeupView_panel.png", {513, 64}, 300);
    for (int c = 0; c < kCategories; ++c) {
        char file[40];
        std::snprintf(file, sizeof file, "MakupView_Tool_use_%d.png", c + 1);
        Sprite* icon = addFacePart("toolIcon", file, kIconAt[c], 301, c + 1);
        icon->setName("toolIcon" + std::to_string(c + 1));
        // Scale 0 is how an icon of the second page is hidden; onTouchesBegan also reads it to
        // refuse taps.
        icon->setScale(pageOfIcon(c) == 0 ? 1.0f : 0.0f);
        toolIcons[c] = icon;
    }
    auto arrow = [this](const char* name, const char* file, Vec2 at, float scale, void (Phase6_Makeup::*handler)()) {
        auto* item = MenuItemImage::create(file, "", [this, handler](Node*) { (this->*handler)(); });
        item->setName(name);
        item->setScale(scale);
        Menu* menu = Menu::create({item});
        menu->setName(std::string(name) + "Menu");
        menu->setPosition(at);
        addChild(menu, 310);
        return item;
    };
    nextArrow = arrow("nextArrow", "Spa_Panel_prev.png", {970, 125}, 1.0f, &Phase6_Makeup::NextMethod);
    // Starts at scale 0 because there is no page before the first; showToolPage swaps the two
    // arrows by scale.
    prevArrow = arrow("prevArrow", "Spa_Panel_Next.png", {55, 125}, 0.0f, &Phase6_Makeup::PrevMethod);
}

// --- the item column -----------------------------------------------------------------------

void Phase6_Makeup::removeSubPanel() {
    if (!subPanel) return;
    subPanel->stopAllActions();
    subPanel->removeFromParent();
    subPanel = nullptr;
    // The arrows and thumbnails belong to the column just removed, so their holders are cleared
    // together with it and CreateSubPanel fills them anew.
    imgSubPanelUp.reset();
    imgSubPanelDown.reset();
    items.forget();
    isSubPanelShown = false;
}

// Replaces the open column with that of category c and returns to its first page. A number outside
// 0 to kCategories - 1 leaves the present column untouched.
void Phase6_Makeup::CreateSubPanel(int c) {
    if (c < 0 || c >= kCategories) return;
    removeSubPanel();

    for (int i = 0; i < 3; ++i) {
        // Only the visible page is reset: page 1 gives indexes 3, 4 and 5. Stopping the actions
        // ends the pulse of the previous category, and the scale is restored because a pulse can
        // be cut off at any size.
        Sprite* icon = toolIcons[toolPage * 3 + i];
        icon->stopAllActions();
        icon->setScale(1.0f);
    }
    pulse(toolIcons[c]);

    itemCount[c] = gameConfigDressup::getTotalObjectOfSubPanel(c);
    currentCategory = c;
    subPage = 0;
    const int visible = gameConfigDressup::getAtATimeVisibleObjectOfSubPanel(c);

    subPanel = Sprite::create("Makeup_pannle_1.png");
    subPanel->setName("subPanel");
    subPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(subPanel, 350);
    isSubPanelShown = true;
    const Size panel = subPanel->getContentSize();

    imgSubPanelUp.bind(Sprite::create("Makeup_up.png"), kArrowDim, true);
    imgSubPanelUp->setName("imgSubPanelUp");
    // Half the drawn height is added and the inset taken off, so the arrow overlaps the column's
    // edge by 40 whatever its picture's size. A half height of 50 puts the centre 10 above the top
    // edge; the down arrow mirrors this at y -10.
    const float arrowHalf = imgSubPanelUp->getContentSize().height * imgSubPanelUp->getScaleY() / 2;
    imgSubPanelUp->setPosition(panel.width / 2, panel.height + arrowHalf - kArrowInset);
    // The column opens on its first page, so there is nothing above to scroll to.
    imgSubPanelUp.setEnabled(false);
    subPanel->addChild(imgSubPanelUp);
    imgSubPanelDown.bind(Sprite::create("Makeup_down.png"), kArrowDim, true);
    imgSubPanelDown->setName("imgSubPanelDown");
    imgSubPanelDown->setPosition(panel.width / 2, kArrowInset - arrowHalf);
    imgSubPanelDown.setEnabled(true);
    subPanel->addChild(imgSubPanelDown, 350);

    items.fill(subPanel, gameConfigDressup::getThumbImageNameOfSubPanel(c), itemCount[c], visible, kRowMargin, kItemTag,
               [this](Node* sender) { subLabelAction(sender); }, kClassName, c);
    // From here on the count is the one the laid-out column reports, not the configured total
    // passed to fill.
    itemCount[c] = items.layout().count();
    // A column that fits on one page needs no arrows. They are moved away rather than left out,
    // and onTouchesBegan returns before testing them.
    if (!items.layout().isScrollable()) {
        imgSubPanelUp->setPosition(kParked);
        imgSubPanelDown->setPosition(kParked);
    }

    // The thumbnails and arrows are children of the column and slide in with it.
    subPanel->setPosition(kColumnStart);
    subPanel->runAction(EaseElasticOut::create(MoveTo::create(0.5f, kColumnHome), 2.0f));
}

MenuItemImage* Phase6_Makeup::getSubItem(int i) const { return items.item(i); }

// The argument is the page being opened, already stored in subPage: group 1 turns from page 0 to
// page 1.
void Phase6_Makeup::SubPanelNextChangeObject(int group) { turnItemPage(group - 1, group); }

// Going up, the page left behind is one higher: group 0 turns from page 1 to page 0.
void Phase6_Makeup::SubPanelPrevChangeObject(int group) { turnItemPage(group + 1, group); }

// Touch is off for 1 s while the pages change.
void Phase6_Makeup::turnItemPage(int from, int to) {
    setTouchEnabled(false);
    // This timer is what switches touch back on; without it the screen would stay deaf after the
    // first page turn.
    scheduleOnce([this](float) { ViewEnaBled(); }, 1.0f, "ViewEnaBled");
    items.turn(from, to);
}

// --- choosing ------------------------------------------------------------------------------

void Phase6_Makeup::setLook(int c, int value) {
    // The order must match the category numbers. EyeLash_var holds the eyeliner choice, as the
    // lashes themselves are a fixed picture. createFace reads the same globals, so a choice shows
    // again when the face is next built.
    int* const globals[kCategories] = {&hair_var, &EyeBall_var, &blush_var, &EyeLash_var, &EyeShadow_var, &LipStick_var};
    *globals[c] = value;
}

// Puts item n of category c on the face, with 0 meaning that it is taken off. Hair, lenses and
// lipstick then return to the default pictures 9, 10 and 10, which must agree with the fallbacks
// in createFace; the other categories are hidden.
void Phase6_Makeup::showOnFace(int c, int n) {
    const char* big = gameConfigDressup::getBigImageNameOfSubPanel(c);
    auto* layer = static_cast<Sprite*>(getChildByTag(kLayerTag + c));
    if (!layer) return;
    switch (c) {
        case kHair: layer->setTexture(itemPicture(big, n > 0 ? n : 9)); break;
        case kLenses:
            if (n > 0) {
                layer->setTexture(itemPicture(big, n));
                // The lens category covers two sprites, so both pictures have to change together
                // or the eyes would not match.
                imgEyeBallLeft->setTexture(itemPicture("Makup_eyeball_Right_Left_%d.png", n));
            } else {
                layer->setTexture(itemPicture("Makup_eyeball_Right_%d.png", 10));
                imgEyeBallLeft->setTexture(itemPicture("Makup_eyeball_Right_Left_%d.png", 10));
            }
            break;
        case kLipstick:
            layer->setVisible(true);
            layer->setTexture(itemPicture(big, n > 0 ? n : 10));
            break;
        default:
            // On removal the old texture stays on the hidden layer; the next choice replaces it
            // before the layer is shown.
            if (n > 0) layer->setTexture(itemPicture(big, n));
            layer->setVisible(n > 0);
            break;
    }
}

void Phase6_Makeup::subLabelAction(Node* sender) {
    // Only an item of the open column counts: a finger held on a thumbnail while the column
    // was rebuilt lifts on an item of another category.
    MenuItemImage* item = items.item(items.indexOf(sender));
    if (!item) return;
    // A thumbnail that is not fully opaque, its parents' opacity included, takes no tap.
    if (item->getDisplayedOpacity() != 255) return;
    item->stopAllActions();
    bump(item, 1.1f, 0.1f);

    const int c = currentCategory;
    // Tag 2003 gives n = 3, the number that goes into the picture's file name and the look global.
    const int n = item->getTag() - 2000;
    setLook(c, n);
    // A second tap on the same thumbnail takes the item off. Tapping 3 stores 3 in lastItem;
    // tapping 3 again matches, sets the look to 0 and ends with lastItem 0, so a third tap puts it
    // on again.
    if (n == lastItem[c]) {
        AudioEngine::instance().playEffect(kRemoveSound);
        isItemApplied = false;
        setLook(c, 0);
        showOnFace(c, 0);
    } else {
        // Only the first item put on in a category counts towards completion, and taking it off
        // later does not lower the count.
        if (!isCategoryVoiced[c]) {
            isCategoryVoiced[c] = true;
            ++categoriesDone;
            scheduleOnce([this](float) { LevelDone(); }, 1.0f, "LevelDone");
            // kCategoryLine has five entries, so the lipstick, category 5, must not be used to
            // index it.
            if (c == kLipstick) PlayVocal();
            else playVoice(kCategoryLine[c]);
        } else {
            PlayVocal();
        }
        makeupParticles->ResetParticle(false, kBurstAt, 0.1f, true);
        showOnFace(c, n);
        isItemApplied = true;
        lastItem[c] = n;
    }
    if (!isItemApplied) lastItem[c] = 0;
}

// --- the tool panel ------------------------------------------------------------------------

void Phase6_Makeup::NextMethod() {
    // The page check makes a repeated tap on an arrow harmless once the change has begun.
    if (toolPage == 0) showToolPage(1);
}

void Phase6_Makeup::PrevMethod() {
    if (toolPage == 1) showToolPage(0);
}

// Every icon shrinks away, the arrow that was tapped goes and the other comes, and the icons of
// `page` grow back, the current category's pulsing.
void Phase6_Makeup::showToolPage(int page) {
    for (Sprite* icon : toolIcons) {
        icon->stopAllActions();
        icon->runAction(ScaleTo::create(0.1f, 0));
    }
    // An arrow still on its way out from an earlier change must not hide the one coming in.
    nextArrow->stopAllActions();
    prevArrow->stopAllActions();
    MenuItemImage* leaving = page == 1 ? nextArrow : prevArrow;
    MenuItemImage* coming = page == 1 ? prevArrow : nextArrow;
    leaving->setScale(0);
    // Set before the animations run, so that onTouchesBegan refuses the old page's icons while
    // they are still shrinking.
    toolPage = page;
    AudioEngine::instance().playEffect(kClick);
    leaving->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.1f, 0)));
    coming->runAction(ScaleTo::create(0.5f, 1.0f));
    for (int c = page * 3; c < page * 3 + 3; ++c) {
        Sprite* icon = toolIcons[c];
        const bool pulses = c == currentCategory;
        // The 0.2 s wait lets the 0.1 s shrink started above finish, as both actions run on the
        // same icon. The pulse starts from a callback after the growth, since two scalings at once
        // would fight. If another category is chosen meanwhile, CreateSubPanel stops this sequence
        // and with it the pending pulse.
        icon->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.2f, 1.0f), CallFunc::create([this, icon, pulses] {
            if (pulses) pulse(icon);
        })));
    }
}

void Phase6_Makeup::pulse(Node* icon) {
    // Repeats every 0.6 s until the icon's actions are stopped, so whoever stops it must also set
    // the scale.
    icon->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1.0f))));
}

void Phase6_Makeup::bump(Node* node, float to, float seconds) {
    // Takes twice the given seconds and ends at scale 1 whatever the start, so it suits only nodes
    // that rest at full size.
    node->runAction(Sequence::create(ScaleTo::create(seconds, to), ScaleTo::create(seconds, 1.0f)));
}

// --- touches -------------------------------------------------------------------------------

void Phase6_Makeup::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    storeTouchPoint(touches);
    const Vec2 gl = touches.front()->getLocation();

    // The icons are tested before the column's arrows, and a hit returns, so one tap cannot do
    // both. The current category's icon is skipped, which keeps its column from being rebuilt.
    for (int c = 0; c < kCategories; ++c) {
        Sprite* icon = toolIcons[c];
        // Icons of the other tool page are shrunk away (or on their way out) and take no tap.
        if (pageOfIcon(c) != toolPage || icon->getScale() <= 0 || !touchHits(icon) || c == currentCategory) continue;
        icon->stopAllActions();
        bump(icon, 1.1f, 0.1f);
        AudioEngine::instance().playEffect(kClick);
        CreateSubPanel(c);
        return;
    }

    const PanelColumn& column = items.layout();
    if (!isSubPanelShown || !column.isScrollable()) return;
    // The arrows are placed in the column's own coordinates, so the touch is converted to them;
    // this also holds while the column is sliding.
    const Vec2 p = subPanel->convertToNodeSpace(gl);
    if (imgSubPanelDown.takes(p)) {
        imgSubPanelDown->stopAllActions();
        bump(imgSubPanelDown, 1.1f, 0.2f);
        AudioEngine::instance().playEffect(kClick);
        imgSubPanelUp.setEnabled(true);
        // Keeps subPage below the number of pages. With three pages, the first tap opens page 1
        // and leaves the arrow on; the second opens page 2, the last, and switches it off.
        if (subPage + 1 < column.pages()) {
            ++subPage;
            SubPanelNextChangeObject(subPage);
            if (column.isLastPage(subPage)) imgSubPanelDown.setEnabled(false);
        }
    } else if (imgSubPanelUp.takes(p)) {
        imgSubPanelUp->stopAllActions();
        bump(imgSubPanelUp, 1.1f, 0.2f);
        AudioEngine::instance().playEffect(kClick);
        imgSubPanelDown.setEnabled(true);
        // The same bound at the top end: subPage does not drop below 0, and reaching 0 switches
        // the up arrow off.
        if (subPage >= 1) {
            --subPage;
            SubPanelPrevChangeObject(subPage);
            if (subPage == 0) imgSubPanelUp.setEnabled(false);
        }
    }
}

void Phase6_Makeup::onTouchesMoved(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches);
    // The eyes look towards the finger, by a little under one percent of the distance.
    imgEyeBallRight->setPosition(eyeBallRestRight + (touchPoint - eyeBallRestRight) * kEyeFollow);
    // The offset is measured from the rest position, not from the current one, so repeated moves
    // do not add up. A finger 400 to the right shifts the eye by 3.6.
    imgEyeBallLeft->setPosition(eyeBallRestLeft + (touchPoint - eyeBallRestLeft) * kEyeFollow);
}

void Phase6_Makeup::onTouchesEnded(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches);
    resetEyes();
}

void Phase6_Makeup::onTouchesCancelled(const std::vector<Touch*>& touches) { resetEyes(); }

void Phase6_Makeup::resetEyes() {
    imgEyeBallRight->setPosition(eyeBallRestRight);
    imgEyeBallLeft->setPosition(eyeBallRestLeft);
}

// --- voice and completion ------------------------------------------------------------------

void Phase6_Makeup::playVoice(const char* file) {
    AudioEngine& audio = AudioEngine::instance();
    // Voice lines share one id, so a new line cuts off the one before it; clicks and other effects
    // are played directly and are not affected.
    audio.stopEffect(voiceId);
    voiceId = audio.playEffect(file);
}

void Phase6_Makeup::PlayVocal() {
    // After a draw, further compliments are skipped for 2 s, even if the draw was silent. The
    // category lines and the closing line call playVoice themselves and ignore this lock.
    if (isVoiceLocked) return;
    isVoiceLocked = true;
    // k runs from 1 to 10, and draws 5, 7 and 10 have no line, so three draws in ten are silent.
    const uint32_t k = eng::arc4random() % 10 + 1;
    if (const char* line = kCompliment[k - 1]) playVoice(line);
    scheduleOnce([this](float) { SetVocal(); }, 2.0f, "SetVocal");
}

void Phase6_Makeup::SetVocal() { isVoiceLocked = false; }

void Phase6_Makeup::LevelDone() {
    // Called 1 s after each category's first use: with five done it returns, with six it goes on.
    // The flag keeps the celebration to one run.
    if (categoriesDone <= 5 || isLevelDone) return;
    isLevelDone = true;
    // The skip arrow is drawn mirrored: it pulses with a negative x scale.
    if (MenuItemImage* next = settingPanel->nextStageItem)
        next->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5f, -1.3f, 1.3f), ScaleTo::create(0.5f, -1.2f, 1.2f))));
    makeupParticles->ResetParticle(true, Vec2(0, 0), 0.1f, true);
    playVoice("WOW I LOOK STUNNING NOW .mp3");
}

// Going through playVoice, it replaces any line that an early tap has started.
void Phase6_Makeup::starting_vocal() { playVoice("TIME TO DO MAKE UP NOW.mp3"); }

void Phase6_Makeup::startKeyBack() { setKeypadEnabled(true); }

void Phase6_Makeup::ViewEnaBled() {
    setTouchEnabled(true);
    resetEyes();  // a finger lifted while touch was off never reported its end
}
