#include "RiverSidePrincess.h"

#include <cstdio>

#include "PrincessLook.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
eng::Sprite* piece(const std::string& file, const char* name, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setName(name);
    s->setPosition(at);
    return s;
}
}  // namespace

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
    addChild(piece("characterBody1NW.png", "princessBody", {628, 353}), 2);
    eng::Sprite* hand = piece("characterhand.png", "princessHand", {628, 353});
    addChild(hand, 3);

    lyrPrincessFace = eng::Layer::create();
    lyrPrincessFace->setName("lyrPrincessFace");
    lyrPrincessFace->setPosition(127, 272);
    lyrPrincessFace->setScale(0.35f);
    lyrPrincessFace->setRotation(-20);
    addChild(lyrPrincessFace, 50);

    addChild(piece(lookPicture("DV_Dress%d.png", dress_var, 10), "princessDress", {606, 355}), 13);
    reorderChild(hand, 14);
    addChild(piece(lookPicture("DV_Purse%d.png", handPursce_var, 10), "princessPurse", {628, 433}), 14);
    addChild(piece(lookPicture("DV_HairBand%d.png", hairband_var, 10), "princessHairBand", {614, 700}), 250);
}

// The head, in its own coordinates. The eyeballs lie under the face and show through its eye
// openings.
void RiverSidePrincess::addFace() {
    eng::Layer* head = lyrPrincessFace;
    head->addChild(piece("Makeup_eye-back.png", "princessEyeWhites", {512, 386}), 240);
    head->addChild(piece("DressUp_character_body.png", "princessFace", {448, 317}), 250);
    head->addChild(piece(lookPicture("MakupView_Hair_Use_%d.png", hair_var, 9), "princessHair", {466, 313}), 250);
    head->addChild(piece(lookPicture("Makup_eyeball_Right_Left_%d.png", EyeBall_var, 1), "princessEyeballLeft",
                         {466, 403}),
                   241);
    head->addChild(piece(lookPicture("Makup_eyeball_Right_%d.png", EyeBall_var, 1), "princessEyeballRight",
                         {568, 369}),
                   241);
    head->addChild(piece(lookPicture("MakupView_Lips_Use_%d.png", LipStick_var, 1), "princessLips", {502, 278}), 250);
    head->addChild(piece(lookPicture("MakupView_EyeShadow_Use_%d.png", EyeShadow_var, 1), "princessEyeShadow",
                         {518, 406}),
                   250);
    imgEyeLiner = piece(lookPicture("MakupView_EyeLinerl_Use_%d.png", EyeLash_var, 1), "princessEyeLiner", {511, 394});
    head->addChild(imgEyeLiner, 250);
    imgClosedEyes = piece("RiverSideHidden_EyeBlink.png", "princessClosedEyes", {504, 396});
    imgClosedEyes->setVisible(false);
    head->addChild(imgClosedEyes, 250);
    head->addChild(piece(lookPicture("MakupView_Blush_use_%d.png", blush_var, 1), "princessBlush", {469, 358}), 250);
}

// The closed eyes show for 0.15 s every 3 s; the liner hides meanwhile.
void RiverSidePrincess::startBlink() {
    using namespace eng;
    imgClosedEyes->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3), Show::create(), DelayTime::create(0.15f), Hide::create())));
    imgEyeLiner->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3), Hide::create(), DelayTime::create(0.15f), Show::create())));
}
