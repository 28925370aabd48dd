/*
 * Runs the fold-out menu through one handler: each item calls ActionOnSettingPanel, which picks
 * the action by the item's tag. setSettingPanel has to run first, since it creates the items the
 * other methods work on. isOpen decides whether a gear tap folds or unfolds, and a delayed
 * callback enables the buttons after unfolding. Home and skip stop the parent layer's timers
 * before they hand over to StoryTable, and both skipping and the choice of nodes left out of a
 * picture depend on the global whichLevel.
 */
#include "SettingPanel.h"

#include <algorithm>
#include <cstdio>

#include "SavedPicture.h"
#include "SoundSwitches.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"

namespace {
const char* const kClick = "Other button.mp3";
const char* const kMusicOn = "Setting_3_1.png";
const char* const kMusicOff = "Setting_3_2.png";
const char* const kVoiceOn = "Setting_4_1.png";
const char* const kVoiceOff = "Setting_4_2.png";
const char* const kEnableKey = "EnabledPanel";

// The callback holds a plain pointer to the panel. The items sit in a menu that is the panel's own
// child.
eng::MenuItemImage* makeItem(const std::string& image, int tag, const char* name, SettingPanel* panel) {
    auto* item = eng::MenuItemImage::create(image, image, [panel](eng::Node* sender) { panel->ActionOnSettingPanel(sender); });
    item->setTag(tag);
    item->setName(name);
    item->setScale(1.0f);
    return item;
}

std::string buttonImage(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "Setting_%d_1.png", n);
    return name;
}

void setItemImage(eng::MenuItemImage* item, const char* file) {
    // Normal and selected always show the same picture.
    item->setNormalImageFile(file);
    item->setSelectedImageFile(file);
}
}  // namespace

bool SettingPanel::init() {
    if (!GameWidget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void SettingPanel::setSettingPanel(bool hasPrevious, bool hasNext, int mode) {
    (void)hasPrevious;  // no scene asks for a previous-stage button
    layoutMode = mode;
    // Only layout 2 is tested for, here and when unfolding, so any other mode behaves like layout
    // 1.
    const eng::Vec2 gearSpot = layoutMode == 2 ? eng::Vec2(974, 713) : eng::Vec2(50, 713);

    gearItem = makeItem(buttonImage(1), kGearTag, "gearItem", this);
    homeItem = makeItem(buttonImage(2), kHomeTag, "homeItem", this);
    musicItem = makeItem(buttonImage(3), kMusicTag, "musicItem", this);
    voiceItem = makeItem(buttonImage(4), kVoiceTag, "voiceItem", this);
    saveItem = makeItem(buttonImage(5), kSaveTag, "saveItem", this);
    // Folded means stacked: the four buttons share the gear's spot, and unfolding measures their
    // targets from there.
    for (eng::MenuItemImage* item : {gearItem, homeItem, musicItem, voiceItem, saveItem}) item->setPosition(gearSpot);

    if (hasNext) {
        nextStageItem = makeItem("back.png", kNextStageTag, "nextStageItem", this);
        nextStageItem->setScale(-1.0f, 1.0f);  // the back arrow mirrored to point forwards
        nextStageItem->setPosition(974, 713);
    }

    // The gear is added after the four buttons so that it covers them while folded.
    std::vector<eng::MenuItem*> items{homeItem, musicItem, voiceItem, saveItem, gearItem};
    if (nextStageItem) items.push_back(nextStageItem);
    itemMenu = eng::Menu::createWithArray(items);
    itemMenu->setName("itemMenu");
    itemMenu->setPosition(0, 0);
    addChild(itemMenu);

    // The items were created with their "on" pictures (buttonImage(3) is the same file as
    // kMusicOn), so only a sound that is switched off needs a change here.
    if (!SoundSwitches::musicOn()) setItemImage(musicItem, kMusicOff);
    if (!SoundSwitches::voiceOn()) setItemImage(voiceItem, kVoiceOff);

    DisabledPanel();
    hasNextStage = hasNext;
    isOpen = false;
}

void SettingPanel::ShowSettingPanel() {
    if (itemMenu) itemMenu->setVisible(true);
}

void SettingPanel::HideSettingPanel() {
    if (itemMenu) itemMenu->setVisible(false);
}

// Empty until setSettingPanel has run, which makes enabling and disabling do nothing before then.
// homeItem can stand for the four because they are created together. The order also sets the
// places when unfolded, with home nearest the gear.
std::vector<eng::MenuItemImage*> SettingPanel::buttons() const {
    if (!homeItem) return {};
    return {homeItem, musicItem, voiceItem, saveItem};
}

void SettingPanel::EnabledPanel() {
    for (eng::MenuItemImage* b : buttons()) b->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    for (eng::MenuItemImage* b : buttons()) b->setEnabled(false);
}

void SettingPanel::shareStopMultiTap() { isSaving = false; }

void SettingPanel::setPictureExclusions(std::vector<int> stages, PictureExclusions nodes) {
    exclusionStages = std::move(stages);
    exclusions = std::move(nodes);
}

// sx and sy are the scale the item rests at, and the press ends there after 0.2 s. The arrow
// passes -1 and 1, so it goes to -0.9 by 0.9 and back without losing its mirroring.
void SettingPanel::pressAnimation(eng::Node* item, float sx, float sy) {
    item->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.9f * sx, 0.9f * sy),
                                          eng::ScaleTo::create(0.1f, sx, sy)));
}

void SettingPanel::stopHoldingLayer() {
    if (eng::Node* holder = getParent()) {
        holder->unscheduleUpdate();
        holder->unscheduleAllCallbacks();
    }
}

// --- folding -------------------------------------------------------------------------------

void SettingPanel::foldButtons() {
    // Drops an enable still pending from unfolding; otherwise closing the panel soon after opening
    // it would leave the folded buttons switched on.
    unschedule(kEnableKey);
    eng::AudioEngine::instance().playEffect(kClick);
    isOpen = false;
    for (eng::MenuItemImage* b : buttons()) {
        // Ends a move still under way, so that it does not compete with the move back to the gear.
        b->stopAllActions();
        b->setEnabled(false);
        b->runAction(eng::MoveTo::create(1.0f, gearItem->getPosition()));
    }
}

void SettingPanel::unfoldButtons(float spacing) {
    isOpen = true;
    DisabledPanel();
    unschedule(kEnableKey);
    // The buttons travel for 1.0 s, so layout 2 enables them as they arrive and layout 1 a second
    // later. Removing the key first makes the delay count from the latest unfolding.
    scheduleOnce([this](float) { EnabledPanel(); }, layoutMode == 2 ? 1.0f : 2.0f, kEnableKey);
    const eng::Vec2 gear = gearItem->getPosition();
    const eng::Size button = homeItem->getContentSize();
    int j = 1;
    for (eng::MenuItemImage* b : buttons()) {
        // j counts from 1, so the first button clears the gear. With buttons 80 high and a spacing
        // of 1.1 in layout 2, home lands at y 713 - 88 = 625 and music at 713 - 176 = 537.
        eng::Vec2 target = layoutMode == 2 ? eng::Vec2(gear.x, gear.y - j * spacing * button.height)
                                           : eng::Vec2(gear.x + j * spacing * button.width, gear.y);
        b->stopAllActions();
        b->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1.0f, target)));
        ++j;
    }
}

void SettingPanel::OpenSettingPanel() {
    if (!gearItem) return;
    // A scene may be animating the home button, so that is ended and the scale reset before the
    // button moves out.
    homeItem->stopAllActions();
    homeItem->setScale(1.0f);
    unfoldButtons(1.0f);
}

// --- items ---------------------------------------------------------------------------------

void SettingPanel::ActionOnSettingPanel(eng::Node* sender) {
    // The gear stands for the whole set of items: without it nothing has been built and there is
    // nothing to act on.
    if (!sender || !gearItem) return;
    switch (sender->getTag()) {
        case kGearTag:
            pressAnimation(gearItem, 1, 1);
            // Ends any animation a scene has put on the arrow and restores its resting scale, with
            // the -1 that keeps it pointing forwards.
            if (nextStageItem) {
                nextStageItem->stopAllActions();
                nextStageItem->setScale(-1.0f, 1.0f);
            }
            // isOpen changes as a move starts, not when it ends, so a second tap during the
            // movement turns the buttons round.
            if (isOpen) {
                foldButtons();
            } else {
                eng::AudioEngine::instance().playEffect(kClick);
                unfoldButtons(1.1f);
            }
            break;
        case kHomeTag: goHome(); break;
        case kMusicTag: toggleMusic(); break;
        case kVoiceTag: toggleVoice(); break;
        case kSaveTag: savePicture(); break;
        case kNextStageTag: skipToNextStage(); break;
        default: break;
    }
}

void SettingPanel::goHome() {
    pressAnimation(homeItem, 1, 1);
    stopHoldingLayer();
    DisabledPanel();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Silencing comes before the click, which would otherwise be cut off as well.
    audio.stopAllEffects();
    audio.playEffect(kClick);
    StoryTable::openTitle();
}

void SettingPanel::toggleMusic() {
    pressAnimation(musicItem, 1, 1);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    const bool on = !SoundSwitches::musicOn();
    // Switching off happens before the click and switching on after it, so the click is played
    // while the music switch is off in both directions.
    if (!on) SoundSwitches::setMusic(false);
    audio.playEffect(kClick);
    if (on) SoundSwitches::setMusic(true);
    setItemImage(musicItem, on ? kMusicOn : kMusicOff);
}

void SettingPanel::toggleVoice() {
    pressAnimation(voiceItem, 1, 1);
    // Switched off it makes no click; switched on it clicks at the new volume.
    const bool on = !SoundSwitches::voiceOn();
    setItemImage(voiceItem, on ? kVoiceOn : kVoiceOff);
    SoundSwitches::setVoice(on);
    if (on) eng::AudioEngine::instance().playEffect(kClick);
}

void SettingPanel::skipToNextStage() {
    // Nothing in the panel clears this flag, so the arrow works once per panel and further taps
    // cannot move whichLevel on again.
    if (nextStageUsed) return;
    nextStageUsed = true;
    stopHoldingLayer();
    pressAnimation(nextStageItem, -1, 1);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(kClick);
    DisabledPanel();

    // The row is looked up with the stage being left, and its stage is used again below after
    // whichLevel has changed.
    const StoryRow* row = StoryTable::rowOfLevel(whichLevel);
    if (!row || !row->hasSkipArrow) {
        eng::log("SettingPanel: no stage follows whichLevel %d; the skip arrow does nothing", whichLevel);
        return;
    }
    // The next screen is built after the stage has moved on, as the natural course does.
    whichLevel = static_cast<int>(StoryTable::following(row->stage));
    StoryTable::open(StoryTable::followingScreen(row->stage), StoryTable::kSkip);
}

// --- picture -------------------------------------------------------------------------------

void SettingPanel::savePicture() {
    if (isSaving) return;
    isSaving = true;
    // The lock lasts 2.5 s, ten times the 0.25 s share delay, so quick repeated taps yield one
    // picture.
    scheduleOnce([this](float) { shareStopMultiTap(); }, 2.5f, "shareStopMultiTap");

    pressAnimation(saveItem, 1, 1);
    eng::AudioEngine::instance().playEffect(kClick);

    // What the stage keeps out of pictures, and the panel itself.
    std::vector<eng::Node*> hidden;
    // The scene's function is called only if one was set and the current stage is listed;
    // otherwise the panel is the only node left out.
    if (exclusions && std::find(exclusionStages.begin(), exclusionStages.end(), whichLevel) != exclusionStages.end())
        hidden = exclusions();
    hidden.push_back(this);
    // Without a parent saveAndShare returns at once, so the tap still clicks and locks the button
    // but no picture is made.
    SavedPicture::saveAndShare(getParent(), hidden, "SettingPanel");
}
