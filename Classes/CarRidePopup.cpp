/*
 * Builds the car ride's three popups from tables: each create function passes create() a list of
 * images, localised texts and literals, and create() turns the rows into child nodes in table
 * order. The texts are gathered in one TextGroup on the way and fitted after the last row, since
 * texts of one sentence have to agree on a size. The welcome popup's comma depends on the fitted
 * result, so it is placed last. The layers are returned without a parent; the caller adds them to
 * its scene and scales them up.
 */
#include "CarRidePopup.h"

#include "GameApplication.h"
#include "GameGlobals.h"
#include "OrbMultiLanguageString.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {
// Middle of the 1024 x 768 design frame.
const eng::Vec2 kCentre(512, 384);
const eng::Color3B kGrey{80, 80, 80};
const eng::Color3B kPink{232, 35, 146};
using HAlign = eng::Label::HAlign;
// The welcome's three lines are one sentence: "Collect the bulbs [bulb], but watch out for the
// nails [nails]".
constexpr int kBulbSentence = 0;
// placeComma() finds its two labels again by these names, so the table rows and the lookup have to
// share the constants.
constexpr const char* kCommaName = "lblWelcomeComma";
constexpr const char* kBulbLine = "lblWelcomeLine2";
}  // namespace

// A row runs kind, content, z, position, font size, fit width, name, sentence, room. The two zeros
// before kWelcomeClose only fill the font fields so that the name can be given.
eng::Layer* CarRidePopup::createWelcome() {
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
                      // Rooms: the page's face above the arrows, and beside the bulb and the nails.
                      {Element::Text, "CarRide_WelCome_PopUp_Line1", 4, {512, 616}, 70, 700, "lblWelcomeLine1",
                       -1, {eng::Rect(90, 572, 810, 150)}},
                      {Element::Text, "CarRide_WelCome_PopUp_Line2", 4, {436, 251}, 70, 500, kBulbLine,
                       kBulbSentence, {eng::Rect(86, 212, 632, 108), HAlign::Right}},
                      {Element::Text, "CarRide_WelCome_PopUp_Line3", 4, {573, 171}, 70, 370, "lblWelcomeLine3",
                       kBulbSentence, {eng::Rect(86, 130, 854, 80)}},
                      {Element::Text, "CarRide_WelCome_PopUp_Line4", 4, {572, 86}, 70, 260, "lblWelcomeLine4",
                       kBulbSentence, {eng::Rect(86, 40, 616, 88), HAlign::Right}},
                      {Element::Literal, ",", 4, {807, 234}, 70, 0, kCommaName},
                  },
                  kGrey);
}

// The last row is a Text, not a Literal, so "Hooray.!" goes through the localisation lookup as a
// key. Only the button has a name, because the scene looks up nothing else here.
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

// The z values stack the popup: page 2, button 4, header board 5, character 6, and the three lines
// at 7 to 9 so that the board cannot cover them.
eng::Layer* CarRidePopup::createFlatTyre() {
    return create("lyrFlatTyrePopup",
                  {
                      {Element::Image, "CarDrive_TirePopUp_pop-up.png", 2, kCentre},
                      {Element::Image, "CarDrive_TirePopUp_replay.png", 4, {561, 136}, 0, 0, kFlatTyreReplay},
                      {Element::Image, "CarRide_CompletePopUP.png", 5, {547, 661}},
                      {Element::Image, "CarDrive_TirePopUp_character.png", 6, {366, 392}},
                      // Rooms: the header board, a line each.
                      {Element::Text, "CarRide_TireFlat_PopUp_Line1", 7, {540, 704}, 35, 140, nullptr, -1,
                       {eng::Rect(327, 684, 440, 46)}},
                      {Element::Text, "CarRide_TireFlat_PopUp_Line2", 8, {557, 664}, 35, 250, nullptr, -1,
                       {eng::Rect(327, 641, 440, 44)}},
                      {Element::Text, "CarRide_TireFlat_PopUp_Line3", 9, {554, 622}, 35, 210, nullptr, -1,
                       {eng::Rect(327, 596, 440, 46)}},
                  },
                  kPink);
}

eng::Layer* CarRidePopup::create(const std::string& name, const std::vector<Element>& elements,
                                 eng::Color3B labelColour) {
    eng::Layer* popup = eng::Layer::create();
    popup->setName(name);
    popup->setScale(0);
    eng::Sprite* backdrop = eng::Sprite::create("Complete_PopupBg.png");
    backdrop->setPosition(kCentre);
    popup->addChild(backdrop, 1);
    TextGroup texts;
    for (const Element& e : elements) addElement(popup, e, labelColour, texts);
    // Fitting waits until every row is in the group, and comes before placeComma(), which reads
    // the fitted font size and text width.
    texts.fit();
    if (popup->getChildByName(kCommaName)) placeComma(popup);
    return popup;
}

void CarRidePopup::addElement(eng::Layer* popup, const Element& e, eng::Color3B labelColour, TextGroup& texts) {
    eng::Node* node = nullptr;
    if (e.kind == Element::Image) {
        node = eng::Sprite::create(e.content);
    } else {
        // A Literal is shown as it stands, without a lookup.
        std::string text = e.kind == Element::Text ? OrbMultiLanguageString(e.content) : std::string(e.content);
        eng::Label* label = eng::Label::create(text, "Aparajita", e.fontSize);
        label->setColor(labelColour);
        label->setPosition(e.at);
        // The comma stays out of the group and keeps its table size of 70 until placeComma() gives
        // it the line's size.
        if (e.kind == Element::Text) texts.add(label, e.fitWidth, e.sentence, e.room);
        node = label;
    }
    node->setPosition(e.at);
    if (e.name) node->setName(e.name);
    popup->addChild(node, e.z);
}

// The lone comma ends the bulb's line: at the line's size and on its baseline, right after the
// bulb, or left of the line's text where the text reads from the right.
void CarRidePopup::placeComma(eng::Layer* popup) {
    auto* comma = static_cast<eng::Label*>(popup->getChildByName(kCommaName));
    auto* line = static_cast<eng::Label*>(popup->getChildByName(kBulbLine));
    eng::Node* bulb = nullptr;
    // The bulb's row has no node name, so the sprite is recognised by its image file.
    for (eng::Node* n : popup->getChildren())
        if (n->inspectImage() == "CarRide_PopUp_bulb.png") bulb = n;
    if (!comma || !line || !bulb) return;
    // The size is set before the comma is measured, because its width and height below must be
    // those of the new font.
    comma->setFontSize(line->getFontSize());
    const eng::Size c = comma->getContentSize(), l = line->getContentSize();
    // Bottoms level: both sit on the line's baseline (the comma's font is the line's own).
    const float y = line->getPositionY() - l.height / 2 + c.height / 2;
    float x;
    if (GameApplication::readsRightToLeft(LanguageID)) {
        // Left edge of a text centred on the label's position.
        float textLeft = line->getPositionX() - line->getTextWidth() / 2;
        // In a box wider than its text the centred sum is wrong. With a box 632 wide centred at
        // 402 and a text 500 wide, the right edge is 402 + 316 = 718 and the text starts at 218,
        // not at 152.
        if (line->getDimensions().width > 0 && line->getTextWidth() < l.width)
            textLeft = line->getPositionX() + l.width / 2 - line->getTextWidth();  // right-aligned in its room
        // Positions are centres, so half the comma's width puts its right edge against the text.
        x = textLeft - c.width / 2;
    } else {
        // Here the comma's left edge touches the bulb's right edge.
        x = bulb->getBoundingBox().maxX() + c.width / 2;
    }
    comma->setPosition(x, y);
}
