/*
 * Builds the car ride's popups from tables of elements. Each public method hands its table, a node
 * name and a label colour to create, which makes the hidden layer with its backdrop and passes the
 * entries one by one to addElement. There each entry becomes a sprite or a label and joins the
 * layer. The layers are returned without a parent, so the scene has to add them and open them
 * itself.
 */
#include "CarRidePopup.h"

#include "OrbMultiLanguageString.h"
#include "WrapText.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {
const eng::Vec2 kCentre(512, 384);
const eng::Color3B kGrey{80, 80, 80};
const eng::Color3B kPink{232, 35, 146};
}  // namespace

eng::Layer* CarRidePopup::createWelcome() {
    // Image entries give 0, 0 for font size and width just to reach the name slot; the buttons
    // alone carry a name, because the scene looks them up by it.
    return create("lyrWelcomePopup",
                  {
                      {Element::Image, "CarRide_PopUp_page.png", 2, kCentre},
                      {Element::Image, "CarDrive_TirePopUp_close-button.png", 2, {951, 710}, 0, 0, kWelcomeClose},
                      {Element::Image, "CarView_arrow_1.png", 3, {410, 448}},
                      {Element::Image, "CarView_arrow_2.png", 3, {563, 443}},
                      {Element::Image, "CarView_arrow_3.png", 3, {488, 521}},
                      {Element::Image, "CarView_arrow_4.png", 3, {485, 370}},
                      {Element::Image, "CarRide_PopUp_bulb.png", 3, {751, 254}},
                      {Element::Image, "CarRide_PopUp_nails.png", 3, {744, 96}},
                      {Element::Text, "CarRide_WelCome_PopUp_Line1", 4, {512, 616}, 70, 700},
                      {Element::Text, "CarRide_WelCome_PopUp_Line2", 4, {436, 251}, 70, 500},
                      {Element::Text, "CarRide_WelCome_PopUp_Line3", 4, {573, 171}, 70, 370},
                      {Element::Text, "CarRide_WelCome_PopUp_Line4", 4, {572, 86}, 70, 260},
                      {Element::Literal, ",", 4, {807, 234}, 70},
                  },
                  kGrey);
}

eng::Layer* CarRidePopup::createComplete() {
    return create("lyrCompletePopup",
                  {
                      {Element::Image, "CarDrive_CompletePopUpBG.png", 2, kCentre},
                      {Element::Image, "CarDrive_CompletePopUp_play-button.png", 4, {536, 108}, 0, 0, kCompletePlay},
                      {Element::Text, "CarRide_Complete_PopUp_Line1", 4, {513, 424}, 90, 300},
                      {Element::Text, "CarRide_Complete_PopUp_Line2", 4, {515, 319}, 70, 320},
                      {Element::Text, "Hooray.!", 4, {524, 571}, 110, 280},
                  },
                  kPink);
}

eng::Layer* CarRidePopup::createFlatTyre() {
    // From z 4 upwards each entry lies one step above the one before, so the character at 6 covers
    // the image at 5 and the three text lines stay on top.
    return create("lyrFlatTyrePopup",
                  {
                      {Element::Image, "CarDrive_TirePopUp_pop-up.png", 2, kCentre},
                      {Element::Image, "CarDrive_TirePopUp_replay.png", 4, {561, 136}, 0, 0, kFlatTyreReplay},
                      {Element::Image, "CarRide_CompletePopUP.png", 5, {547, 661}},
                      {Element::Image, "CarDrive_TirePopUp_character.png", 6, {366, 392}},
                      {Element::Text, "CarRide_TireFlat_PopUp_Line1", 7, {540, 704}, 35, 140},
                      {Element::Text, "CarRide_TireFlat_PopUp_Line2", 8, {557, 664}, 35, 250},
                      {Element::Text, "CarRide_TireFlat_PopUp_Line3", 9, {554, 622}, 35, 210},
                  },
                  kPink);
}

eng::Layer* CarRidePopup::create(const std::string& name, const std::vector<Element>& elements,
                                 eng::Color3B labelColour) {
    eng::Layer* popup = eng::Layer::create();
    popup->setName(name);
    // Scale 0 hides the popup while it already sits in the scene; the scene's grow action brings
    // it to 1.
    popup->setScale(0);
    eng::Sprite* backdrop = eng::Sprite::create("Complete_PopupBg.png");
    backdrop->setPosition(kCentre);
    // The table entries start at z 2, so the backdrop at 1 stays behind them.
    popup->addChild(backdrop, 1);
    for (const Element& e : elements) addElement(popup, e, labelColour);
    return popup;
}

void CarRidePopup::addElement(eng::Layer* popup, const Element& e, eng::Color3B labelColour) {
    eng::Node* node = nullptr;
    if (e.kind == Element::Image) {
        node = eng::Sprite::create(e.content);
    } else {
        // A Text entry is a key and goes through the language lookup; a Literal, such as the
        // comma, is shown unchanged.
        std::string text = e.kind == Element::Text ? OrbMultiLanguageString(e.content) : std::string(e.content);
        eng::Label* label = eng::Label::create(text, "Aparajita", e.fontSize);
        label->setColor(labelColour);
        // The comma has width 0 and skips the fitting.
        if (e.fitWidth > 0) wrapText(label, eng::Size(e.fitWidth, 0));
        node = label;
    }
    node->setPosition(e.at);
    // Entries without a name hold null, which must not reach setName.
    if (e.name) node->setName(e.name);
    popup->addChild(node, e.z);
}
