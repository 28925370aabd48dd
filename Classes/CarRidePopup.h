#pragma once
// The car ride's three popups: welcome (instructions), completion and flat tyre. Each is a
// full-screen layer at scale 0 (invisible) that the scene grows to open; every popup starts
// with the backdrop "Complete_PopupBg.png" at the centre, z 1. Labels are in "Aparajita", show
// the localised text of their key and are fitted together (TextGroup): a text too long for its
// width wraps into the free room of the page given for it. The welcome popup's comma follows the
// bulb on the sentence's line, or stands left of the line where the text reads from the right.
#include <string>
#include <vector>

#include "TextGroup.h"
#include "engine/base/Geometry.h"

namespace eng {
class Layer;
}

class CarRidePopup {
public:
    // The node names of the buttons, for the scene's hit tests (and the dump).
    static constexpr const char* kWelcomeClose = "imgWelcomeClose";
    static constexpr const char* kCompletePlay = "imgCompletePlay";
    static constexpr const char* kFlatTyreReplay = "imgFlatTyreReplay";

    static eng::Layer* createWelcome();
    static eng::Layer* createComplete();
    static eng::Layer* createFlatTyre();

private:
    struct Element {
        enum Kind { Image, Text, Literal };
        Kind kind;
        const char* content;  // image file, text key or literal text
        int z;
        eng::Vec2 at;
        float fontSize = 0;
        float fitWidth = 0;  // 0: not fitted
        const char* name = nullptr;
        int sentence = -1;       // texts of one sentence share a number, and one size
        TextGroup::Room room{};  // where the text may wrap when its width is too small
    };

    static eng::Layer* create(const std::string& name, const std::vector<Element>& elements,
                              eng::Color3B labelColour);
    static void addElement(eng::Layer* popup, const Element& e, eng::Color3B labelColour, TextGroup& texts);
    static void placeComma(eng::Layer* popup);
};
