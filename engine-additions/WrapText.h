#pragma once
// The game's addition to the engine's label: fitting a text to a width, and to its box.
#include "engine/base/Geometry.h"

namespace eng {
class Label;
}

// Shrinks the label's font so that its text fits size.width: with font size s and rendered width w
// (the box's width when the label has one), n = int(s * size.width / w); when n < s the font size
// becomes n and the text is rendered again. A label with a box (width and height) then shrinks
// further until its wrapped lines fit the box's height, so that no line is clipped. A label is
// never enlarged. An empty text (w = 0) is left as it is. A width too small for any size gives
// font size 0 (the label then draws nothing).
void wrapText(eng::Label* label, eng::Size size);
