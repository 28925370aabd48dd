/*
 * Builds the title screen and runs it from timed callbacks and touches. init creates the nodes
 * first and schedules last, because EntryEffect moves them at once and the later callbacks use
 * them too. LanguageID decides, through shownTitle, whether the picture or the label acts as the
 * title. A touch is tried on the buttons and then on the title, unless the language popup is open.
 * pressPlay stops the timers and the input before it opens the story.
 */
#include "MainScreen.h"

#include "GameGlobals.h"
#include "LanguageChoice.h"
#include "LanguageSelection.h"
#include "OrbMultiLanguageString.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SoundSwitches.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/StateRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    MainScreen::kClassName,
    &MainScreen::scene,
    ScreenValues{MainScreen::kClassName, "tiaradash_MainScreen", 2.0f, true, false, false},
    {},
});
}  // namespace

using namespace eng;

// A plain pointer that keeps nothing alive: code that removes the chooser must also set this to
// null, as keyBackClicked does, or it could point at a dead node.
Layer* MultiLangObj1 = nullptr;

namespace {

const char* const kClick = "Other button.mp3";
const char* const kTitleVoice = "tiara dash.mp3";
const Vec2 kTitleAt{708, 584};
const Vec2 kAboveTheTop{708, 2000};

struct TitleImage {
    int language;
    const char* image;
};
// English (13) is "title.png", as is every language without a picture of its own.
const TitleImage kTitleImages[] = {
    {2, "Arabic.png"},   {10, "German.png"}, {15, "Spanish.png"}, {19, "French.png"},
    {21, "Hindi.png"},   {26, "Japanese.png"}, {29, "Korean.png"}, {34, "Dutch.png"},
    {41, "Russian.png"}, {54, "Chinese(Simplified).png"},
};

const char* titleImageFor(int language) {
    for (const TitleImage& t : kTitleImages)
        if (t.language == language) return t.image;
    return "title.png";
}

struct LabelSize {
    float size;
    std::vector<int> languages;
};
// The title label's font size for the languages whose text does not fit at 95.
const LabelSize kLabelSizes[] = {
    {45, {11}},
    {55, {51}},
    {60, {17, 23, 27, 45, 49, 53}},
    {62, {26}},
    {63, {35}},
    {65, {5, 36}},
    {70, {1, 2, 4, 20, 21, 25, 28, 31, 32, 34, 44, 52}},
    {73, {18, 33}},
    {75, {8, 9, 10, 22, 40}},
    {80, {7, 14, 15, 37, 38, 42, 43, 46, 48}},
    {90, {47}},
};

// The first row that lists the language wins: 11 gives 45, 23 gives 60, and 13, which is in no
// row, gives 95. addTitle also scales the label by 0.7, so 95 shows as 66.5.
float labelSizeFor(int language) {
    for (const LabelSize& row : kLabelSizes)
        for (int l : row.languages)
            if (l == language) return row.size;
    return 95;
}

// A button that grows in from nothing.
Sprite* button(const char* image, const char* name, Vec2 at) {
    Sprite* s = Sprite::create(image);
    s->setName(name);
    s->setPosition(at);
    // Scale 0 keeps the button out of sight until EntryEffect scales it to 1. The caller still has
    // to add it to the screen.
    s->setScale(0);
    return s;
}

// The press of a button: a little bigger and back, eased around.
void pressAnimation(Node* node) {
    node->runAction(EaseBackInOut::create(Sequence::create(ScaleTo::create(0.25f, 1.1f), ScaleTo::create(0.25f, 1.0f))));
}

// Forever: wait, then rotate to -angle, +angle and back to 0.
void wobble(Node* node, float wait, float angle) {
    // One round lasts the wait plus three turns of 0.6 s: 2.8 s for a wait of 1, 5.8 s for a wait
    // of 4. The different waits in Effect keep the buttons from swinging in step.
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(wait), RotateTo::create(0.6f, -angle),
                                                           RotateTo::create(0.6f, angle), RotateTo::create(0.6f, 0))));
}

}  // namespace

bool MainScreen::init() {
    if (!GameScreen::init()) return false;
    eng::StateRegistry::instance().registerNode("MultiLangObj1", &MultiLangObj1);
    // A new title has no chooser over it; one left from an earlier title is gone with it.
    MultiLangObj1 = nullptr;
    // Every visit to the title starts the story again.
    StoryProgress::restartStory();
    addBackground();
    addTitle();
    addButtons();
    addPrincess();
    scheduleStartUp();
    return true;
}

// Picks its pictures by the same tests as addTitle and addButtons. A picture name changed there
// must change here too, or the wrong file is decoded early and the first frame has to wait for the
// right one.
void MainScreen::preloadPictures() {
    eng::FileUtils& files = eng::FileUtils::instance();
    eng::TextureCache& cache = eng::TextureCache::instance();
    // Only what is there: a missing picture is reported by the sprite that asks for it.
    auto preload = [&](const std::string& name) {
        if (files.exists(name)) cache.addImage(name);
    };
    for (const char* name : {"MS_bg.png", "MS_mulity.png", "MS_play.png"}) preload(name);
    preload(SoundSwitches::voiceOn() ? "MS_vocal_on.png" : "MS_vocal_off.png");
    preload(SoundSwitches::musicOn() ? "MS_sound_on.png" : "MS_sound_off.png");
    preload(titleImageFor(LanguageID));
    // The princess's atlas page, under the name the skeleton asks for it (beside its atlas).
    std::string atlas = files.fullPathFor("tiara dash.atlas");
    // Keeps the folder with its slash: "a/b/tiara dash.atlas" leads to "a/b/tiara dash.png".
    // Without a slash, npos + 1 wraps to 0 and the folder part is empty. An atlas that was not
    // found is ruled out by the next line.
    std::string page = atlas.substr(0, atlas.find_last_of('/') + 1) + "tiara dash.png";
    if (!atlas.empty() && eng::FileUtils::fileExists(page)) cache.addImage(page);
}

void MainScreen::addBackground() {
    background = Sprite::create("MS_bg.png");
    background->setName("background");
    background->setPosition(512, 384);
    // Each axis is stretched on its own from a 1024 x 768 layout: a screen width of 1280 gives
    // 1.25 across, whatever the height does.
    background->setScale(My_ScreenSize.width / 1024, My_ScreenSize.height / 768);
    addChild(background);
}

// Both the picture and the label are built, hidden, whatever the language is; EntryEffect then
// shows the one that shownTitle picks.
void MainScreen::addTitle() {
    // Chosen by the language launch (or the last lookup) left; the label's lookup below may
    // change LanguageID, and the title shown is decided by the value it leaves.
    titleImage = Sprite::create(titleImageFor(LanguageID));
    titleImage->setName("titleImage");
    titleImage->setScale(My_ScreenSize.width / 1024, My_ScreenSize.height / 768);
    titleImage->setPosition(kAboveTheTop);
    titleImage->setVisible(false);
    addChild(titleImage);

    titleLabel = ScreenKit::label(OrbMultiLanguageString("tiara dash"), 95, Size(800, 0));
    titleLabel->setName("titleLabel");
    titleLabel->setScale(0.7f);
    titleLabel->setColor(Color3B{161, 0, 114});
    titleLabel->enableShadow(Vec2(4, 4), 150.0f / 255.0f, 0);
    titleLabel->setVisible(false);
    // Already in place: when it is the title, the entry only makes it hop.
    titleLabel->setPosition(kTitleAt);
    // Must come after the label's text has been looked up, since that may change LanguageID; read
    // earlier, the size could belong to another language.
    titleLabel->setFontSize(labelSizeFor(LanguageID));
    addChild(titleLabel);
}

void MainScreen::addButtons() {
    languageButton = button("MS_mulity.png", "languageButton", {57, 540});
    voiceButton = button(SoundSwitches::voiceOn() ? "MS_vocal_on.png" : "MS_vocal_off.png", "voiceButton", {709, 202});
    musicButton = button(SoundSwitches::musicOn() ? "MS_sound_on.png" : "MS_sound_off.png", "musicButton", {576, 202});
    playButton = button("MS_play.png", "playButton", {708, 354});
    for (Sprite* s : {languageButton, voiceButton, musicButton, playButton}) addChild(s);
}

void MainScreen::addPrincess() {
    princess = SkeletonNode::create("tiara dash.json", "tiara dash.atlas", 1);
    princess->setName("princess");
    princess->setToSetupPose();
    princess->setTimeScale(0.8f);
    // Starts far off to the left, where EntryEffect picks her up and moves her to x 240 within a
    // second.
    princess->setPosition(-1000, 2);
    addChild(princess, 5);
    // The animation is only tried on a skeleton that loaded, so a failed load is not reported as a
    // missing "Idle".
    if (princess->isLoaded() && !princess->setAnimation(0, "Idle", true))
        logOnce("MainScreen.Idle", "MainScreen: \"tiara dash.json\" has no animation \"Idle\"");
}

void MainScreen::scheduleStartUp() {
    schedule([this](float) { idelEyeBlink(); }, 3.0f, "idelEyeBlink");
    // Runs at once, not on a timer. Its longest chain ends after 2.0 s, a second before Effect
    // starts its endless loops on the same nodes, so the two do not pull at one position together.
    EntryEffect();
    scheduleOnce([this](float) { TitleVocal(); }, 0.6f, "TitleVocal");
    scheduleOnce([this](float) { Effect(); }, 3.0f, "Effect");
    scheduleOnce([this](float) { ShowCustomPopup(); }, 2.0f, "ShowCustomPopup");
    if (!isMusicStarted) {
        isMusicStarted = true;
        scheduleOnce([this](float) { BackMusic(); }, 1.0f, "BackMusic");
    }
}

// Decided afresh on each call from the current LanguageID, so callers should ask here rather than
// keep the node.
Node* MainScreen::shownTitle() const {
    if (LanguageChoice::isTitleLanguage(LanguageID)) return titleImage;
    return titleLabel;
}

void MainScreen::EntryEffect() {
    for (Sprite* s : {playButton, musicButton, voiceButton, languageButton}) s->runAction(ScaleTo::create(1.5f, 1.0f));
    princess->runAction(MoveTo::create(1.0f, Vec2(240, -25)));
    Node* title = shownTitle();
    title->setVisible(true);
    // The picture falls from y 2000 to 584 in the first second, while the label is already there
    // and waits it out. The jump's target is the same point, so both hop twice on the spot, 10
    // high.
    title->runAction(Sequence::create(MoveTo::create(1.0f, kTitleAt), JumpTo::create(1.0f, kTitleAt, 10, 2)));
}

void MainScreen::Effect() {
    shownTitle()->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, Vec2(708, 600)), MoveTo::create(1.0f, kTitleAt))));
    wobble(playButton, 1, 10);
    wobble(voiceButton, 2, 5);
    wobble(musicButton, 3, 5);
    wobble(languageButton, 4, 5);
}

void MainScreen::TitleVocal() { AudioEngine::instance().playEffect(kTitleVoice); }

void MainScreen::BackMusic() { AudioEngine::instance().playBackgroundMusic("main music.mp3", true); }

void MainScreen::ShowCustomPopup() {
    demoClass::ORBPromotion_ShowMoreButton();
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
}

// Counts 1 to 4 play "Idle_Eb"; the fifth call, 15 s in, plays "Hi" and sets the count back to 0.
// Both play once on track 0 and so take the place of the looping "Idle".
void MainScreen::idelEyeBlink() {
    if (++blinkCount <= 4) {
        princess->setAnimation(0, "Idle_Eb", false);
        return;
    }
    blinkCount = 0;
    princess->setAnimation(0, "Hi", false);
}

// Reached through enableBackKey. Keys and touch go on together here, and pressPlay turns both off
// again.
void MainScreen::KeyPadTouchEnable() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

void MainScreen::setTitilEnable() { isTitleTapped = false; }

void MainScreen::onTouchesBegan(const std::vector<Touch*>& touches) {
    // Comes first because the hit tests below take no point of their own and rely on the stored
    // one.
    storeTouchPoint(touches);
    if (isMultiLanguagePopupOpen) return;
    touchButtons();
    touchTitle();
}

void MainScreen::touchButtons() {
    if (touchHits(playButton))
        pressPlay();
    else if (touchHits(voiceButton))
        toggleVoice();
    else if (touchHits(musicButton))
        toggleMusic();
    else if (touchHits(languageButton))
        pressLanguage();
}

void MainScreen::touchTitle() {
    Node* title = shownTitle();
    if (!touchHits(title) || isTitleTapped) return;
    isTitleTapped = true;
    // The swing takes 3 x 0.4 = 1.2 s, so the 1.5 s guard outlasts it and a new tap cannot start a
    // second swing over the first.
    scheduleOnce([this](float) { setTitilEnable(); }, 1.5f, "setTitilEnable");
    title->runAction(Sequence::create(RotateTo::create(0.4f, -10), RotateTo::create(0.4f, 10), RotateTo::create(0.4f, 0)));
    AudioEngine::instance().playEffect(kTitleVoice);
}

void MainScreen::pressPlay() {
    // Ends the blinking and whatever is still waiting, such as Effect when play is pressed between
    // 2.0 and 3.0 s.
    unscheduleAllCallbacks();
    pressAnimation(playButton);
    // Off at once: a second press during the fade must not start the story twice.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    demoClass::ORBPromotion_HideMoreButton();
    AudioEngine& audio = AudioEngine::instance();
    // Cuts off a title voice that is still speaking. It has to stay ahead of "particleSound.mp3"
    // below, which it would otherwise silence as well.
    audio.stopAllEffects();
    ParticleSystem* burst = ParticleSystem::create("eventPartical1.plist");
    burst->setName("playParticle");
    burst->setPosition(714, 350);
    addChild(burst, 300);
    StoryTable::openStart();
    audio.playEffect("particleSound.mp3");
}

void MainScreen::toggleVoice() {
    pressAnimation(voiceButton);
    // Switched off it makes no click; switched on it clicks before the volume comes back.
    const bool on = !SoundSwitches::voiceOn();
    if (on) AudioEngine::instance().playEffect(kClick);
    SoundSwitches::setVoice(on);
    voiceButton->setTexture(on ? "MS_vocal_on.png" : "MS_vocal_off.png");
}

void MainScreen::toggleMusic() {
    pressAnimation(musicButton);
    // Unlike in toggleVoice, the click is asked for whichever way the switch goes, since it is an
    // effect and not music.
    AudioEngine::instance().playEffect(kClick);
    const bool on = !SoundSwitches::musicOn();
    SoundSwitches::setMusic(on);
    musicButton->setTexture(on ? "MS_sound_on.png" : "MS_sound_off.png");
}

void MainScreen::pressLanguage() {
    AudioEngine::instance().playEffect(kClick);
    pressAnimation(languageButton);
    // The chooser is added only when fillSlot hands one back; order 500 puts it over the princess
    // at 5.
    if (LanguageSelection* chooser = fillSlot(MultiLangObj1, LanguageSelection::create())) addChild(chooser, 500);
    demoClass::ORBPromotion_HideMoreButton();
}

// With the popup open, this undoes pressLanguage: the promotion button returns, the flag is
// cleared so that touches reach the title again, and the chooser goes.
void MainScreen::keyBackClicked() {
    if (!isMultiLanguagePopupOpen) {
        demoClass::getInstance();
        return;
    }
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
    demoClass::ORBPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    if (MultiLangObj1) removeChild(MultiLangObj1);
    // Cleared after the removal, which still needs the pointer.
    MultiLangObj1 = nullptr;
}
