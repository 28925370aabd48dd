#include "RiverSidePrincess.h"

#include <cstdio>

#include "PrincessLook.h"
#include "ScreenKit.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

std::string RiverSidePrincess::lookPicture(const char* format, int value, int fallback) {
    char name[96];
    std::snprintf(name, sizeof name, format, value > 0 ? value : fallback);
    return name;
}

bool RiverSidePrincess::init() {
    if (!GameWidget::init()) return false;
    addFigure();
    addFace();
    startBlink();
    return true;
}

// Body, arm, head, dress, purse and hair band. The arm goes over the dress once the dress is
// there, and the purse, added after it at the same z, over the arm.
void RiverSidePrincess::addFigure() {
    using ScreenKit::addSprite;
    addSprite(this, "characterBody1NW.png", {628, 353}, 2, "princessBody");
    eng::Sprite* hand = addSprite(this, "characterhand.png", {628, 353}, 3, "princessHand");

    lyrPrincessFace = eng::Layer::create();
    lyrPrincessFace->setName("lyrPrincessFace");
    lyrPrincessFace->setPosition(127, 272);
    lyrPrincessFace->setScale(0.35f);
    lyrPrincessFace->setRotation(-20);
    addChild(lyrPrincessFace, 50);

    addSprite(this, lookPicture("DV_Dress%d.png", dress_var, 10), {606, 355}, 13, "princessDress");
    reorderChild(hand, 14);
    addSprite(this, lookPicture("DV_Purse%d.png", handPursce_var, 10), {628, 433}, 14, "princessPurse");
    addSprite(this, lookPicture("DV_HairBand%d.png", hairband_var, 10), {614, 700}, 250, "princessHairBand");
}

// The head, in its own coordinates. The eyeballs lie under the face and show through its eye
// openings.
void RiverSidePrincess::addFace() {
    using ScreenKit::addSprite;
    eng::Layer* head = lyrPrincessFace;
    addSprite(head, "Makeup_eye-back.png", {512, 386}, 240, "princessEyeWhites");
    addSprite(head, "DressUp_character_body.png", {448, 317}, 250, "princessFace");
    addSprite(head, lookPicture("MakupView_Hair_Use_%d.png", hair_var, 9), {466, 313}, 250, "princessHair");
    addSprite(head, lookPicture("Makup_eyeball_Right_Left_%d.png", EyeBall_var, 1), {466, 403}, 241,
              "princessEyeballLeft");
    addSprite(head, lookPicture("Makup_eyeball_Right_%d.png", EyeBall_var, 1), {568, 369}, 241, "princessEyeballRight");
    addSprite(head, lookPicture("MakupView_Lips_Use_%d.png", LipStick_var, 1), {502, 278}, 250, "princessLips");
    addSprite(head, lookPicture("MakupView_EyeShadow_Use_%d.png", EyeShadow_var, 1), {518, 406}, 250,
              "princessEyeShadow");
    imgEyeLiner = addSprite(head, lookPicture("MakupView_EyeLinerl_Use_%d.png", EyeLash_var, 1), {511, 394}, 250,
                            "princessEyeLiner");
    imgClosedEyes = addSprite(head, "RiverSideHidden_EyeBlink.png", {504, 396}, 250, "princessClosedEyes");
    imgClosedEyes->setVisible(false);
    addSprite(head, lookPicture("MakupView_Blush_use_%d.png", blush_var, 1), {469, 358}, 250, "princessBlush");
}

// The closed eyes show for 0.15 s every 3 s; the liner hides meanwhile.
void RiverSidePrincess::startBlink() {
    using namespace eng;
    imgClosedEyes->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3), Show::create(), DelayTime::create(0.15f), Hide::create())));
    imgEyeLiner->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3), Hide::create(), DelayTime::create(0.15f), Show::create())));
}
