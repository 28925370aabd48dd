#include "HiddenView1.h"

#include <iterator>

#include "GameApplication.h"
#include "GameGlobals.h"
#include "MobileView.h"
#include "OrbMultiLanguageString.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "SettingPanel.h"
#include "StoryProgress.h"
#include "TextGroup.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    HiddenView1::kClassName,
    &HiddenView1::scene,
    ScreenValues{HiddenView1::kClassName, "tiaradash_HiddenView1", 2.0f, false, true, false},
    {overlaySlot("setObj1", &setObj1), overlaySlot("mobileViewObject", &mobileViewObject),
     overlaySlot("partEvent", &partEvent)},
});
}  // namespace

using namespace eng;

namespace {

using Wobble = HiddenObjectRoom::Wobble;
// The centre of a picture, used as its anchor. The pieces that turn name an edge or corner
// instead: {0.5, 1} makes the mirror swing from its top, {0.5, 0} makes the balloon sway on its
// foot.
constexpr Vec2 kMid{0.5f, 0.5f};

// The furniture in creation order (the chit, added before it, lies under every piece of z 0).
const HiddenObjectRoom::RoomObject kObjects[] = {
    {"picture123", "HiddenView1_123.png", {107, 644}, kMid, 0, 13, Wobble::Jump, {25}},
    {"purse", "HiddenView1_purse.png", {102, 391}, kMid, 0, 12, Wobble::Slide, {20}},
    {"book", "HiddenView1_book.png", {98, 264}, kMid, 0, 11, Wobble::Jump, {30}},
    {"paper", "HiddenView1_paper.png", {151, 68}, {1, 0}, 0, 10, Wobble::Turn, {20, -20}},
    {"mirror", "HiddenView1_mirrore.png", {771, 765}, {0.5f, 1}, 0, 4, Wobble::Turn, {-10, 10}},
    {"bigLamp", "HiddenView1_big-lamp.png", {333, 314}, {0.5f, 0}, 0, 7, Wobble::Turn, {6, -6}},
    {"dustbin", "HiddenView1_dustbin.png", {938, 89}, {1, 0}, 0, 8, Wobble::Turn, {20, -20}},
    {"floorMat", "HiddenView1_floor-met.png", {381, 234}, kMid, 0, 9, Wobble::Slide, {-40}},
    {"window", "HiddenView1_window.png", {501, 619}, kMid, 0, 0, Wobble::None, {}},
    {"pictureFrame", "HiddenView1_frame.png", {420, 525}, {0.5f, 1}, 0, 6, Wobble::Turn, {20, -20}},
    {"lamp", "HiddenView1_lamp.png", {503, 439}, kMid, 0, 5, Wobble::Jump, {30}},
    {"pillow", "HiddenView1_pillow_1.png", {780, 330}, kMid, 0, 2, Wobble::Jump, {30}},
    {"teddy", "HiddenView1_teddy.png", {658, 359}, kMid, 0, 3, Wobble::Jump, {30}},
    {"smallMirror", "HiddenView1_mirrore_2.png", {190, 268}, kMid, 0, 0, Wobble::None, {}},
    {"balloon", "HiddenView1_ballon2.png", {955, 335}, {0.5f, 0}, 0, 1, Wobble::Turn, {-10, 20, -10}},
    {"wallLamp", "HiddenView1_lamp (2).png", {1001, 322}, kMid, 10, 0, Wobble::None, {}},
    {"box", "HiddenView1_box.png", {33, 235}, kMid, 10, 0, Wobble::None, {}},
};

// Hiding places 1-13, each under the object of that place.
const Vec2 kPlaces[] = {{956, 445}, {773, 333}, {659, 349}, {732, 622}, {502, 391}, {420, 465}, {336, 613},
                        {895, 113}, {393, 246}, {97, 107},  {92, 263},  {91, 386},  {110, 628}};

// Balloon, mirror, teddy, pillow, dustbin, picture frame, lamp, big lamp, floor mat, paper,
// book, "123" picture, purse.
const int kSearchOrder[] = {1, 4, 3, 2, 8, 6, 5, 7, 9, 10, 11, 13, 12};

// Shared by the next button and the pulsing hand that points at it, so the two stay together when
// this changes.
const Vec2 kNextAt{900, 80};
// Named once because the picture preloaded in FindChitAction() has to be the one MapPopup() shows.
const char* const kEffectImage = "HiddenView_Effect.png";

}  // namespace

// A failing base init returns before the story is restarted. scheduleUpdate() is essential:
// update() is what notices isFirstView and sets the popup going.
bool HiddenView1::init() {
    if (!GameScreen::init()) return false;
    StoryProgress::screenCreated(kClassName);
    addOverlays();
    addRoom();
    scheduleUpdate();
    return true;
}

void HiddenView1::addOverlays() {
    panel = addSettingPanel(setObj1);
    // Hidden until the popup's next button brings it back in Menu_Action().
    panel->HideSettingPanel();
    // Reads "MobileLevelNo" now, before the restart below stores 1.
    addPhone(mobileViewObject);
    // Touches stay off through the phone and the opening of the popup; setTouchpopup() turns them
    // on.
    setTouchEnabled(false);
    StoryProgress::restartStory();
    addParticles(partEvent);
}

// Pieces of equal z are drawn in the order they are added, so the background has to come first or
// it would cover the furniture of z 0.
void HiddenView1::addRoom() {
    ScreenKit::addSprite(this, "HiddenView1_i-pad.png", {512, 384}, 0, "background");

    addChit("HiidenObject.png");
    addRoomObjects(kObjects, std::size(kObjects));
    addHintHand(300);

    // Waits parked with its pulse already running until setTouchpopup() moves it. Its z of 300
    // puts it above the popup layer, which is added at 20.
    popupHand = ScreenKit::addSprite(this, "Indication.png", ScreenKit::kParked, 300, "popupHand");
    popupHand->runAction(ScreenKit::handPulse());

    addHintButton(0);
}

// The flag is cleared before anything is scheduled, so the following frames stop at the guard and
// the timers are not set again.
void HiddenView1::update(float) {
    if (!isFirstView) return;
    isFirstView = false;
    // The task popup's pictures decode in the 2 s before it opens.
    ScreenKit::preloadPictures({"Complete_PopupBg.png", "HiddenView1_popup_page.png", "HiddenView1_popup_next.png",
                                "HiddenView1_popup_button.png", "HiddenView1_popup_box.png", "Indication_Hand.png"});
    // Counted from this frame, the popup opens at 2 s, the voice starts at 2 + 1.5 = 3.5 s and
    // touches open at 3.5 + 1 = 4.5 s. The clue is placed at 4 s, so it has its hiding place
    // before the first tap can arrive.
    scheduleOnce([this](float) { CallPopup(); }, 2.0f, "CallPopup");
    scheduleOnce([this](float) { RandomPosition(); }, 4.0f, "RandomPosition");
}

// The page's parts are all children of one layer, so a single scale action opens them here and
// another closes them in Menu_Action().
void HiddenView1::CallPopup() {
    // A plain layer: it scales about its anchor, the middle of the screen.
    popupLayer = Layer::create();
    popupLayer->setName("popupLayer");
    popupLayer->setScale(0);
    addChild(popupLayer, 20);
    // The ease carries the layer a little past full size before it settles at 1.
    popupLayer->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)));

    addPopupMenus();
    addPopupPage();
    scheduleOnce([this](float) { setStartingVocal(); }, 1.5f, "setStartingVocal");
}

// The dimmed background and the page are menu items as well, though a tap on them does nothing:
// they send it to Menu_Action(), which drops it for want of kNextTag.
void HiddenView1::addPopupMenus() {
    auto handler = [this](Node* sender) { Menu_Action(sender); };
    auto* dim = MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", handler);
    dim->setName("popupBackground");
    dim->setOpacity(0);
    // The dimming ends at 0.3 + 1.0 = 1.3 s, shortly after the layer has reached full size at 1 s.
    dim->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(1.0f)));
    auto* page = MenuItemImage::create("HiddenView1_popup_page.png", "HiddenView1_popup_page.png", handler);
    page->setName("popupPage");
    Menu* pageMenu = Menu::create({dim, page});
    pageMenu->setName("popupPageMenu");
    pageMenu->setPosition(512, 384);
    popupLayer->addChild(pageMenu, 100);

    auto* next = MenuItemImage::create("HiddenView1_popup_next.png", "HiddenView1_popup_next.png", handler);
    next->setName("popupNext");
    // Menu_Action() tells the next button from its other senders by this tag alone.
    next->setTag(kNextTag);
    Menu* nextMenu = Menu::create({next});
    nextMenu->setName("popupNextMenu");
    nextMenu->setPosition(kNextAt);
    popupLayer->addChild(nextMenu, 100);
}

// The texts and pictures of the page, in the order they are drawn at equal z. The texts are
// fitted together; each may wrap into the free room of the page given for it.
void HiddenView1::addPopupPage() {
    const Color3B black{0, 0, 0};
    using HAlign = Label::HAlign;
    TextGroup texts;
    auto addText = [&](const char* name, const char* key, Vec2 at, float fit, Size box, int sentence,
                       TextGroup::Room room) {
        Label* l = ScreenKit::label(OrbMultiLanguageString(key), 80, box);
        l->setColor(black);
        l->setPosition(at);
        l->setName(name);
        popupLayer->addChild(l, box.width > 0 ? 105 : 110);
        texts.add(l, fit, sentence, room);
    };
    addText("popupTitle", "Search the Room to find the First Clue !", {512, 520}, 600, Size(650, 250), -1, {});
    addText("popupLine1", "If you get stuck,", {512, 230}, 400, Size(), -1, {Rect(150, 188, 724, 86)});
    // "click on [bulb] for a hint!": the halves change places when the sentence reads from the
    // right, so that it still reads in order. A place keeps its fitting width (the room beside
    // the bulb), and its room reaches from the bulb to the page's edge (clear of the next button).
    // (The lookups above have set LanguageID.)
    const bool rightToLeft = GameApplication::readsRightToLeft(LanguageID);
    struct Place {
        Vec2 at;
        float fit;
        TextGroup::Room room;
    };
    const Place left{{230, 130}, 160, {Rect(150, 80, 244, 104), HAlign::Right}};
    const Place right{{700, 130}, 220, {Rect(486, 80, 334, 104), HAlign::Left}};
    const Place& first = rightToLeft ? right : left;
    const Place& second = rightToLeft ? left : right;
    constexpr int kHintSentence = 0;
    addText("popupLine2Left", "click on ", first.at, first.fit, Size(), kHintSentence, first.room);

    ScreenKit::addSprite(popupLayer, "HiddenView1_popup_button.png", {440, 130}, 110, "popupBulb");

    addText("popupLine2Right", "for a hint ! ", second.at, second.fit, Size(), kHintSentence, second.room);
    texts.fit();

    Sprite* box = ScreenKit::addSprite(popupLayer, "HiddenView1_popup_box.png", {400, 280}, 110, "popupBox");
    box->setAnchorPoint(Vec2(0, 0));
    box->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.5f), RotateBy::create(0.5f, -20),
                                                          RotateBy::create(0.5f, 20))));

    Sprite* hand = ScreenKit::addSprite(popupLayer, "Indication_Hand.png", {680, 330}, 110, "popupPointer");
    hand->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.5f), MoveBy::create(0.5f, Vec2(-100, 0)), MoveBy::create(0.5f, Vec2(100, 0)))));
}

// The id is kept so that Menu_Action() can cut the voice off when the player moves on before it
// ends.
void HiddenView1::setStartingVocal() {
    voiceId = AudioEngine::instance().playEffect(
        "YOU NEED TO SEARCH THE ROOM TO FIND THE FIRST CLUE - CLICK ON LIGHT BULB FOR HINT.mp3");
    scheduleOnce([this](float) { setTouchpopup(); }, 1.0f, "setTouchpopup");
}

// Opens the popup for an answer. Until isPopupReady is set here, Menu_Action() ignores the next
// button too.
void HiddenView1::setTouchpopup() {
    popupHand->setPosition(kNextAt);
    popupHand->setVisible(true);
    isPopupReady = true;
    setTouchEnable();
}

void HiddenView1::setTouchEnable() { setTouchEnabled(true); }

void HiddenView1::Menu_Action(Node* sender) {
    // The popup's background and page, and the completion background, come here too.
    if (!isPopupReady || !sender || sender->getTag() != kNextTag) return;
    AudioEngine::instance().playEffect("Other button.mp3");
    AudioEngine::instance().stopEffect(voiceId);
    // Cleared at once, so a second tap during the 1 s closing animation is ignored. The layer is
    // only scaled to 0 and stays a child of the room.
    isPopupReady = false;
    popupHand->setVisible(false);
    popupLayer->runAction(EaseBackIn::create(ScaleTo::create(1.0f, 0.0f)));
    panel->ShowSettingPanel();
}

void HiddenView1::RandomPosition() { hideChit(kPlaces, static_cast<int>(std::size(kPlaces))); }

void HiddenView1::onTouchesBegan(const std::vector<Touch*>& touches) {
    // Has to come first: searchAt() is handed the search order but no point.
    storeTouchPoint(touches);
    searchAt(kSearchOrder, std::size(kSearchOrder));
}

// Loads the completion picture before the reveal starts; MapPopup() runs as the reveal's callback.
void HiddenView1::FindChitAction() {
    isChitFound = true;
    isHintUsed = true;  // the hint button no longer reacts
    preloadCompletion(kEffectImage);
    revealChit(0.5f, [this] { MapPopup(); });
}

void HiddenView1::MapPopup() {
    // Taps on the completion background reach Menu_Action() and end at its guard, because
    // isPopupReady has been false since the popup closed.
    showCompletion("HiidenObject.png", kEffectImage, true, [this](Node* sender) { Menu_Action(sender); });
    scheduleOnce([this](float) { CompleteView(); }, 2.0f, "CompleteView");
}

// The progress is recorded first, then the stage is closed.
void HiddenView1::CompleteView() {
    StoryProgress::firstRoomCompleted();
    StoryProgress::completeStage(StoryStage::FirstRoom);
}

