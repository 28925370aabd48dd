#pragma once
// The result of rendering a label's text.
#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

struct RenderedText {
    // White text (premultiplied) over the optional black shadow; transparent elsewhere.
    // Its size in pixels equals contentSize in points times `scale`, rounded up.
    Image image;
    float scale = 1;  // picture pixels per point
    // The box in whole points: the style's dimensions, a 0 in them replaced by the text's
    // extent that way (so no dimensions give the text's bounds), rounded up.
    Size contentSize;
    float textWidth = 0;   // advance width of the widest line, in points
    float textHeight = 0;  // sum of the line heights, in points
    int lineCount = 0;
    int missingGlyphs = 0;  // glyphs no installed font could supply (drawn as .notdef boxes)
};

}  // namespace eng
