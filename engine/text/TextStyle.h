#pragma once
// How a label's text is set: font, size, box, alignment and drop shadow.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

struct TextStyle {
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    // A system font name: a family ("Arial", "Aparajita"), optionally followed by a style word
    // ("Arial Bold", "Arial Italic", "Arial Bold Italic"). Unknown names fall back to the
    // default sans-serif font, with a log line.
    std::string fontName;
    float fontSize = 12;  // in points; 1 point = 1 pixel of the rendered image
    // The label's box in points. (0, 0): the box fits the text and lines never wrap.
    // width > 0 and height 0: lines wrap to the width and the height fits the lines.
    // Both > 0: lines wrap to the width and text outside the height is clipped.
    Size dimensions;
    HAlign hAlign = HAlign::Center;  // each line within the box width
    VAlign vAlign = VAlign::Center;  // the block of lines within the box height

    // Drop shadow, drawn in black under the text.
    bool shadow = false;
    Vec2 shadowOffset;         // in points, x to the right and y upwards
    float shadowOpacity = 1;   // 0..1; values outside are clamped
    float shadowBlur = 0;      // radius in points over which the shadow's edge softens
};

}  // namespace eng
