/*
 * Runs the search in a room: furniture is built from a table, the chit is hidden at a random
 * place, and taps become wobbles, a hint or the find. hideChit records the place in hidingPlace;
 * searchAt compares it with each piece hit and hands a match to the room's FindChitAction. The
 * chit must be added before hideChit, and the hint hand before a hint or a find. Furniture is
 * looked up by place number through defs and searchable, which share one index.
 */
#include "HiddenObjectRoom.h"

#include "MobileView.h"
#include "ParticleSetup.h"
#include "ScreenKit.h"
#include "SettingPanel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

const Vec2 kCentre{512, 384};
const char* const kCompletionBackground = "Complete_PopupBg.png";

// Null for None: such a piece stays still when tapped, yet searchAt still plays the tap sound and
// can find the chit under it.
FiniteTimeAction* wobbleAction(const HiddenObjectRoom::RoomObject& o) {
    using Wobble = HiddenObjectRoom::Wobble;
    switch (o.wobble) {
        case Wobble::Jump: return JumpBy::create(0.5f, Vec2(0, 0), o.steps[0], 1);
        case Wobble::Slide:
            return Sequence::create(MoveBy::create(0.5f, Vec2(o.steps[0], 0)), MoveBy::create(0.5f, Vec2(-o.steps[0], 0)));
        case Wobble::Turn: {
            std::vector<FiniteTimeAction*> turns;
            // Zero steps are skipped, so {20, -20, 0} gives two turns, 1.0 s in all, ending at the
            // starting angle.
            for (float a : o.steps)
                if (a != 0) turns.push_back(RotateBy::create(0.5f, a));
            return Sequence::createWithList(turns);
        }
        case Wobble::None: break;
    }
    return nullptr;
}

}  // namespace

void HiddenObjectRoom::KeyPadTouchEnable() { setKeypadEnabled(true); }

void HiddenObjectRoom::keyBackClicked() {
    // phoneSlot holds the address of the global, not the phone itself. fillSlot nulls that global
    // when the phone is destroyed, so a phone already gone is skipped here.
    if (phoneSlot && *phoneSlot) (*phoneSlot)->removeFromScene();
    GameScreen::keyBackClicked();
}

SettingPanel* HiddenObjectRoom::addSettingPanel(SettingPanel*& slot) {
    SettingPanel* panel = fillSlot(slot, SettingPanel::create());
    panel->setName("settingPanel");
    addChild(panel, 100);
    panel->setSettingPanel(false, true, 1);
    // The lambda reads hintButton when it is called, so the panel may be added before the button
    // exists.
    panel->setPictureExclusions({1, 6, 10}, [this] { return std::vector<Node*>{hintButton}; });
    return panel;
}

MobileView* HiddenObjectRoom::addPhone(MobileView*& slot) {
    MobileView* phone = fillSlot(slot, MobileView::create());
    phone->setName("mobileView");
    addChild(phone, 1000);
    phoneSlot = &slot;
    return phone;
}

void HiddenObjectRoom::addParticles(ParticleSetup*& slot) {
    particles = fillSlot(slot, ParticleSetup::create());
    particles->setName("particles");
    addChild(particles, 1000);
}

int HiddenObjectRoom::indexOfPlace(int place) const {
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].place == place) return static_cast<int>(i);
    return -1;
}

Sprite* HiddenObjectRoom::objectForPlace(int place) const {
    int i = indexOfPlace(place);
    return i < 0 ? nullptr : searchable[i];
}

void HiddenObjectRoom::addChit(const char* image) {
    chit = ScreenKit::addSprite(this, image, ScreenKit::kParked, 0, "chit");
}

void HiddenObjectRoom::addRoomObjects(const RoomObject* table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const RoomObject& o = table[i];
        Sprite* s = ScreenKit::addSprite(this, o.image, o.position, o.z, o.name);
        s->setAnchorPoint(o.anchor);
        // Pieces without a place are drawn but never searched. The two push_backs below must stay
        // paired, or an index would name the wrong sprite.
        if (o.place == 0) continue;
        defs.push_back(o);
        searchable.push_back(s);
    }
}

void HiddenObjectRoom::addHintHand(int z) {
    hintHand = ScreenKit::addSprite(this, "Indication.png", ScreenKit::kParked, z, "hintHand");
    hintHand->runAction(ScreenKit::handPulse());
}

void HiddenObjectRoom::addHintButton(int z) {
    hintButton = ScreenKit::addSprite(this, "HiddenView_HintButton.png", {970, 60}, z, "hintButton");
    hintButton->runAction(RepeatForever::create(
        EaseBackInOut::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)))));
}

void HiddenObjectRoom::hideChit(const Vec2* points, int count) {
    chit->setScale(0.2f, 0.2f);
    // count must be above zero. Places are 1-based and points 0-based: with count 9, a draw of 23
    // gives r = 5, so the chit sits at points[5] and hidingPlace is 6. The points must therefore
    // follow the order of the place numbers.
    const int r = static_cast<int>(eng::arc4random() % static_cast<unsigned>(count));
    hidingPlace = r + 1;
    chit->setPosition(points[r]);
}

void HiddenObjectRoom::searchAt(const int* order, size_t count) {
    if (touchHits(hintButton) && !isHintUsed) useHint();
    if (isChitFound) return;
    // Every object under the point reacts, so one tap may wobble several that overlap.
    for (size_t k = 0; k < count; ++k) {
        const int i = indexOfPlace(order[k]);
        if (i < 0) continue;
        Sprite* object = searchable[i];
        // A piece still moving ignores the tap entirely, so it cannot trigger the find until its
        // wobble ends.
        if (!touchHits(object) || object->getNumberOfRunningActions() > 0) continue;
        AudioEngine::instance().playEffect("Find tap.mp3");
        wobble(i);
        if (order[k] == hidingPlace) FindChitAction();
    }
}

void HiddenObjectRoom::wobble(size_t index) {
    if (FiniteTimeAction* a = wobbleAction(defs[index])) searchable[index]->runAction(a);
}

void HiddenObjectRoom::useHint() {
    AudioEngine::instance().playEffect("Other button.mp3");
    // Set at once, so searchAt grants only one hint per room even while the button is still
    // sliding away.
    isHintUsed = true;
    hintHand->setPosition(chit->getPosition());
    // The button presses and slides off the right edge; its pulse goes on.
    hintButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f),
                                           MoveBy::create(0.5f, Vec2(150, 0))));
}

void HiddenObjectRoom::revealChit(float moveTime, std::function<void()> then) {
    RandomApricaition();
    AudioEngine::instance().playEffect("Paper come out.mp3");
    hintHand->setVisible(false);
    if (particles) particles->ResetParticle(false, touchPoint, 0.1f, false);
    // Lifts the chit above furniture with a lower z before it flies.
    reorderChild(chit, 100);
    // The spawn lasts as long as its longer part, so a moveTime under 0.8 does not shorten it.
    // With moveTime 1.0, `then` runs after 1.0 + 0.5 + 0.5 + 0.4 = 2.4 s, when the chit is already
    // hidden.
    chit->runAction(Sequence::create(
        Spawn::create(EaseBackInOut::create(MoveTo::create(moveTime, kCentre)), RotateBy::create(0.8f, 360)),
        ScaleTo::create(0.5f, 0.5f), RotateBy::create(0.5f, 360), DelayTime::create(0.4f), Hide::create(),
        CallFunc::create(std::move(then))));
}

void HiddenObjectRoom::preloadCompletion(const char* effectImage) {
    ScreenKit::preloadPictures({kCompletionBackground, effectImage});
}

void HiddenObjectRoom::RandomApricaition() {
    static const char* const kLines[] = {"EXCELLENT .mp3", "SO CLEVER .mp3", "TOO GOOD .mp3", "VERY GOOD .mp3",
                                         "VERY QUICK .mp3"};
    // The 5 must match the number of lines in kLines, since the remainder is used directly as the
    // index.
    AudioEngine::instance().playEffect(kLines[eng::arc4random() % 5]);
}

void HiddenObjectRoom::showCompletion(const char* chitImage, const char* effectImage, bool effectFirst,
                                      std::function<void(Node*)> onBackground) {
    auto* background = MenuItemImage::create(kCompletionBackground, kCompletionBackground, std::move(onBackground));
    background->setName("completeBackground");
    Menu* menu = Menu::create({background});
    menu->setName("completeMenu");
    menu->setPosition(kCentre);
    addChild(menu, 100);

    const std::pair<const char*, int> effect{effectImage, 104}, clue{chitImage, 105};
    // effectFirst changes only the order of adding. The z values travel with the images, so the
    // clue is drawn over the effect either way, and the node names below are chosen by z.
    const std::pair<const char*, int> pictures[] = {effectFirst ? effect : clue, effectFirst ? clue : effect};
    for (const auto& [image, z] : pictures) {
        Sprite* s = ScreenKit::addSprite(this, image, kCentre, z, z == 104 ? "completeEffect" : "completeChit");
        s->setScale(0);
        // Each picture takes 1 + 2 + 1 = 4 s and ends at scale 0. Neither it nor the background is
        // removed here, so the background goes on taking taps afterwards.
        s->runAction(Sequence::create(EaseBounceOut::create(ScaleTo::create(1.0f, 1.0f)), DelayTime::create(2.0f),
                                      EaseBackIn::create(ScaleTo::create(1.0f, 0.0f))));
    }
}
