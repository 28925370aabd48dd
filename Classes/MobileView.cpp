#include "MobileView.h"

#include "MaskNode.h"
#include "OrbMultiLanguageString.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "StoryProgress.h"
#include "TextGroup.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {
// The phone is an overlay of the rooms and the riverside: start-up values, no scene of its own.
const ScreenRegistry::Entry kScreenRow({
    MobileView::kClassName,
    nullptr,
    ScreenValues{MobileView::kClassName, "tiaradash_MobileView", 2.0f, false, true, false},
    {},
});
}  // namespace

using namespace eng;

namespace {

struct MessageLine {
    const char* key;  // the English text, the lookup key
    float below;      // label y below the bubble's top edge
};

struct Message {
    const char* bubble;
    float scaleX;  // the bubble's x scale once grown; its y scale is 1
    Vec2 bubbleAt;
    Vec2 iconAt;
    float fontSize;
    int lineCount;
    MessageLine lines[4];
    float fitWidth;
    const char* voice;
};

const Message kMessages[MobileView::kMessageCount] = {
    {"MobileView_text.png", 0.7f, {838, 230}, {707, 260}, 30, 4,
     {{"hey birthday girl!", 20}, {"i have surprise for you!", 50}, {"follow the clues and", 80},
      {"they will lead you to it!", 110}},
     200, "msg1.mp3"},
    {"MobileView_TextSmall.png", 0.95f, {838, 240}, {707, 260}, 25, 2,
     {{"it\u2019s time to find the", 15}, {"next clue!", 40}}, 180, "msg2.mp3"},
    {"MobileView_TextSmall.png", 0.95f, {838, 230}, {707, 250}, 25, 2,
     {{"You\u2019re almost there!", 15}, {"search for the next clue!", 40}}, 180, "msg3.mp3"},
    {"MobileView_TextSmall.png", 0.95f, {838, 230}, {707, 250}, 25, 2,
     {{"this is a last clue!", 15}, {"search carefully!", 40}}, 180, "msg4.mp3"},
};

// Where the earlier messages (bubble, icon) stand once message `arriving` comes in; row =
// arriving - 2, column = earlier message - 1.
struct Placing {
    Vec2 bubble, icon;
};
const Placing kMovedUp[3][3] = {
    {{{838, 310}, {707, 340}}},
    {{{838, 380}, {707, 410}}, {{838, 310}, {707, 330}}},
    {{{838, 450}, {707, 480}}, {{838, 380}, {707, 410}}, {{838, 310}, {707, 330}}},
};

const Vec2 kButtonAt{807, 155};
const Vec2 kButtonAtMiddle{507, 155};  // message 4: the phone rests 300 points further left

AudioEngine& audio() { return AudioEngine::instance(); }

using ScreenKit::addSprite;

}  // namespace

bool MobileView::init() {
    if (!GameScreen::init()) return false;
    setTouchEnabled(false);
    levelNo = StoryProgress::mobileLevelNo();

    addPhone();
    scheduleOnce([this](float) { MobileEntry(); }, 2.0f, "MobileEntry");
    if (levelNo != 4) addMaskNode();
    addCloseButton();

    if (levelNo >= 1 && levelNo <= kMessageCount) {
        showMessagesUpTo(levelNo);
        placeButtons(levelNo == 4 ? kButtonAtMiddle : kButtonAt);
    } else {
        // Nothing to show: the phone comes in empty and only the back key leaves it. The button,
        // its highlight and the hand keep the places they were created at.
        eng::log("MobileView: \"MobileLevelNo\" %d is outside 1-4; the phone shows no message", levelNo);
    }
    scheduleOnce([this](float) { setTouchEnable(); }, 4.0f, "setTouchEnable");
    return true;
}

void MobileView::addPhone() {
    phoneLayer = Layer::create();
    phoneLayer->setName("phoneLayer");
    phoneLayer->setPosition(500, 0);
    addChild(phoneLayer, 101);

    // Enabled and without a handler, so it takes every tap while it is shown.
    darkBackground = MenuItemImage::create("MobileView_black-bg.png", "MobileView_black-bg.png");
    darkBackground->setName("darkBackground");
    Menu* darkMenu = Menu::create({darkBackground});
    darkMenu->setName("darkMenu");
    darkMenu->setPosition(512, 384);
    addChild(darkMenu, 100);

    messagePage = addSprite(phoneLayer, "MobileView_page.png", {804, 384}, 160, "messagePage");
    phoneBody = addSprite(phoneLayer, "MobileView_new phone.png", {804, 380}, 160, "phoneBody");
    phoneMask = addSprite(phoneLayer, "MobileView_new phone.png", {804, 380}, 160, "phoneMask");
    phoneFrame = addSprite(phoneLayer, "MobileView_Frame.png", {804, 380}, 162, "phoneFrame");
}

void MobileView::addMaskNode() {
    // The page and the frame with the phone's shape cut out. The texture goes at z 160, before
    // the messages, so that its copy of the page lies under them (at 161 it would hide every
    // bubble). It stays clear until the phone comes in (drawMask).
    maskNode = MaskNode::createMaskForObject(messagePage, phoneFrame, phoneMask);
    maskNode->setName("maskNode");
    phoneLayer->addChild(maskNode, 160);
    // The mask copy only serves the texture: drawn in the scene with its cutting blend it would
    // punch the phone's body out of the picture.
    phoneMask->setVisible(false);
}

// Cuts the phone's shape as the phone comes in, not at creation: its three pictures are then
// decoded (off the main thread, during the scene's fade), where drawing them at creation would
// decode them on the spot in the frame that builds the scene. Until then the phone waits off the
// screen and the inputs keep the places they were given, so the texture is the same.
void MobileView::drawMask() {
    if (!maskNode) return;
    phoneMask->setVisible(true);
    maskNode->mask();
    phoneMask->setVisible(false);
}

void MobileView::addCloseButton() {
    buttonPicture = addSprite(phoneLayer, "MobileView_button_new.png", {807, 156}, 200, "buttonPicture");

    closeButton = MenuItemImage::create("MobileView_button_new.png", "MobileView_button_new.png",
                                        [this](Node* sender) { Menu_Action(sender); });
    closeButton->setTag(kCloseTag);
    closeButton->setName("closeButton");
    closeMenu = Menu::create({closeButton});
    closeMenu->setName("closeMenu");
    addChild(closeMenu, 180);
    closeMenu->setVisible(false);

    buttonHighlight = addSprite(this, "MobileView_selected.png", {}, 179, "buttonHighlight");
    buttonHighlight->setVisible(false);
    pointerHand = addSprite(this, "Indication.png", {}, 250, "pointerHand");
    pointerHand->setScale(1.0f);
    pointerHand->setVisible(false);
    pointerHand->runAction(ScreenKit::handPulse(0.3f, 0.6f));
}

void MobileView::showMessagesUpTo(int n) {
    for (int i = 1; i <= n; ++i) setMobileMessage(i);
    scheduleOnce([this, n](float) { setEffectMessage(n); }, 2.0f, "setEffectMessage");
}

void MobileView::placeButtons(Vec2 at) {
    closeMenu->setPosition(at);
    buttonHighlight->setPosition(at);
    pointerHand->setPosition(at);
}

void MobileView::setMobileMessage(int n) {
    const Message& m = kMessages[n - 1];
    const std::string index = std::to_string(n);

    Sprite* bubble = addSprite(phoneLayer, m.bubble, m.bubbleAt, 160, ("messageBubble" + index).c_str());
    bubble->setAnchorPoint(Vec2(0.5f, 0));
    bubble->setScale(m.scaleX, 1);
    messageBubble[n - 1] = bubble;

    Sprite* icon = addSprite(phoneLayer, "MobileView_pic.png", m.iconAt, 160, ("messageIcon" + index).c_str());
    icon->setScale(0.7f, 0.7f);
    messageIcon[n - 1] = icon;

    // Children of the bubble: they take on its scale, and its growth. The lines are fitted
    // together; a line too long for its width wraps across the bubble, and the bubble then
    // stands taller to hold them (the labels keep their own height: they undo its stretch).
    const Size area = bubble->getContentSize();
    TextGroup texts;
    Label* lines[4] = {};
    for (int i = 0; i < m.lineCount; ++i) {
        lines[i] = ScreenKit::label(OrbMultiLanguageString(m.lines[i].key), m.fontSize);
        lines[i]->setColor(Color3B{36, 76, 5});
        lines[i]->setPosition(Vec2(area.width / 2, area.height - m.lines[i].below));
        lines[i]->setName("message" + index + "Line" + std::to_string(i + 1));
        bubble->addChild(lines[i]);
        const float margin = (area.width - m.fitWidth) / 4;
        texts.add(lines[i], m.fitWidth, -1, {Rect(margin, 0, area.width - 2 * margin, area.height * 4)});
    }
    texts.fit();
    // A line widened into its room keeps its own place (the room is the bubble's width only).
    for (int i = 0; i < m.lineCount; ++i) {
        lines[i]->setPosition(Vec2(area.width / 2, area.height - m.lines[i].below));
        // A wrapped line's box is as high as its lines, so that the lines stack.
        const Size box = lines[i]->getDimensions();
        if (box.width > 0) lines[i]->setDimensions(Size(box.width, 0));
    }
    bubbleTall[n - 1] = stackLines(lines, m.lineCount, area);
    bubble->setScale(m.scaleX, bubbleTall[n - 1]);
}

// Lines that all stay on one line keep their places; otherwise they stack from the bubble's
// top, and the bubble's height scale that holds them is returned (1 when it already does).
float MobileView::stackLines(Label* const* lines, int count, Size area) {
    bool wrapped = false;
    float total = 0;
    for (int i = 0; i < count; ++i) {
        wrapped = wrapped || lines[i]->rendered().lineCount > 1;
        total += lines[i]->getContentSize().height;
    }
    if (!wrapped) return 1;
    constexpr float kPad = 6;  // above the first line and below the last, in points of the frame
    const float tall = std::max(1.0f, (total + 2 * kPad) / area.height);
    float y = area.height * tall - kPad;  // from the top, in points
    for (int i = 0; i < count; ++i) {
        const float h = lines[i]->getContentSize().height;
        lines[i]->setScaleY(1 / tall);
        lines[i]->setPosition(area.width / 2, (y - h / 2) / tall);
        y -= h;
    }
    return tall;
}

void MobileView::setEffectMessage(int n) {
    if (n >= 2) voiceSelector = n - 1;
    moveEarlierMessages(n);

    const Message& m = kMessages[n - 1];
    Sprite* bubble = messageBubble[n - 1];
    bubble->setScaleY(0);
    auto* grow = ScaleTo::create(0.2f, m.scaleX, bubbleTall[n - 1]);
    auto* ring = CallFunc::create([this] { setMobileSFX(); });
    auto* showButton = CallFunc::create([this] { setVisibleEnableButton(); });
    if (n == 1) {
        bubble->runAction(Sequence::create(DelayTime::create(2.0f), ring, grow,
                                           CallFunc::create([this] { StartingVocal(); }),
                                           DelayTime::create(1.0f), showButton));
    } else {
        bubble->runAction(Sequence::create(DelayTime::create(2.0f), ring,
                                           CallFunc::create([this] { VocalCall(); }), grow, showButton));
    }
}

void MobileView::moveEarlierMessages(int arriving) {
    if (arriving < 2) return;
    for (int i = 0; i < arriving - 1; ++i) {
        const Placing& p = kMovedUp[arriving - 2][i];
        // Above the places of the table by however much the bubbles below stand taller.
        float lift = 0;
        for (int j = i + 1; j < arriving; ++j)
            lift += (bubbleTall[j] - 1) * messageBubble[j]->getContentSize().height;
        messageBubble[i]->setPosition(p.bubble + Vec2(0, lift));
        messageIcon[i]->setPosition(p.icon + Vec2(0, lift));
        // A message pushed above the screen's top has scrolled away, as in a chat.
        const float top = messageBubble[i]->getPositionY() +
                          messageBubble[i]->getContentSize().height * bubbleTall[i];
        const bool onScreen = top <= screenTop();
        messageBubble[i]->setVisible(onScreen);
        messageIcon[i]->setVisible(onScreen);
    }
}

// The top of the phone's screen (the chat page's top edge), in the phone layer's space.
float MobileView::screenTop() const {
    return messagePage->getPositionY() + messagePage->getContentSize().height / 2;
}

void MobileView::MobileEntry() {
    drawMask();
    audio().playEffect("pop Up open.mp3");
    if (levelNo == 4) {
        messagePage->setVisible(false);
        phoneLayer->runAction(MoveBy::create(0.5f, Vec2(-800, 0)));
    } else {
        phoneLayer->runAction(MoveBy::create(0.5f, Vec2(-500, 0)));
    }
    pointerHand->runAction(Sequence::create(DelayTime::create(1.0f), Show::create()));
}

void MobileView::Menu_Action(Node* sender) {
    if (isClosed || !sender || sender->getTag() != kCloseTag) return;
    if (StoryProgress::mobileLevelNo() == 1) isFirstView = true;
    isClosed = true;
    closePhone();
}

void MobileView::closePhone() {
    float away = 500;
    if (levelNo == 4) {
        away = 800;
        isRiverViewReady = true;
    }
    phoneLayer->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { setPopupSFX(); }),
                                           MoveBy::create(0.5f, Vec2(away, 0))));
    setKeypadEnabled(false);
    audio().stopEffect(voiceId);
    audio().playEffect("tap button.mp3");
    pointerHand->setVisible(false);
    buttonHighlight->runAction(Blink::create(0.1f, 1));
    darkBackground->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(1.0f),
                                               CallFunc::create([this] { DoneAction(); })));
    closeButton->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create()));
}

void MobileView::DoneAction() {
    // Each removal releases the node: clear the pointer first so nothing reaches it later.
    Node* gone[] = {closeButton, phoneLayer, darkBackground};
    closeButton = nullptr;
    phoneLayer = nullptr;
    darkBackground = nullptr;
    messagePage = phoneBody = phoneMask = phoneFrame = buttonPicture = nullptr;
    maskNode = nullptr;
    for (Sprite*& s : messageBubble) s = nullptr;
    for (Sprite*& s : messageIcon) s = nullptr;
    for (Node* n : gone) n->removeFromParent();
}

void MobileView::VocalCall() {
    // Selector 1-3: the voice lines of messages 2-4.
    if (voiceSelector < 1 || voiceSelector > 3) return;
    voiceId = audio().playEffect(kMessages[voiceSelector].voice);
}

void MobileView::StartingVocal() { voiceId = audio().playEffect(kMessages[0].voice); }
void MobileView::setMobileSFX() { audio().playEffect("Mobile ring.mp3"); }
void MobileView::setPopupSFX() { audio().playEffect("pop up close.mp3"); }
void MobileView::setVisibleEnableButton() { closeMenu->setVisible(true); }
void MobileView::setTouchEnable() { setTouchEnabled(true); }
void MobileView::KeyPadTouchEnable() { setKeypadEnabled(true); }

void MobileView::stopOverlay() {
    unscheduleAllCallbacks();
    stopAllActions();
}

void MobileView::removeFromScene() {
    stopOverlay();
    removeFromParent();
}
