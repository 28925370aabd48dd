#include "WrapText.h"

#include <climits>

#include "engine/scene/Label.h"
#include "engine/text/TextRenderer.h"

namespace {

// True when the label's text, set at font size n, fits the height of the label's box.
bool fitsBoxHeight(const eng::Label* label, int n) {
    eng::TextStyle style;
    style.fontName = label->getFontName();
    style.fontSize = static_cast<float>(n);
    style.dimensions = label->getDimensions();
    return eng::measureText(label->getString(), style).textHeight <= style.dimensions.height;
}

// A label with a box keeps every wrapped line inside it: the largest size not above the
// current one whose lines fit the box's height. Smaller sizes take fewer, shorter lines, so a
// search by halves finds it; a size that still does not fit steps down one point at a time.
void fitBoxHeight(eng::Label* label) {
    eng::Size box = label->getDimensions();
    int size = static_cast<int>(label->getFontSize());
    if (box.width <= 0 || box.height <= 0 || size <= 1 || fitsBoxHeight(label, size)) return;
    int lo = 1, hi = size - 1;  // the answer lies in [lo, hi]; 1 when nothing larger fits
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (fitsBoxHeight(label, mid)) lo = mid;
        else hi = mid - 1;
    }
    while (lo > 1 && !fitsBoxHeight(label, lo)) --lo;
    label->setFontSize(static_cast<float>(lo));
}

}  // namespace

void wrapText(eng::Label* label, eng::Size size) {
    if (!label) return;
    float s = label->getFontSize();
    // The label's rendered width: its box when it has one, else its text's.
    float w = label->getContentSize().width;
    if (w <= 0) return;  // nothing rendered: there is no width to fit
    float fit = s * size.width / w;
    if (!(fit < static_cast<float>(INT_MAX))) return;  // far wider than the text (and no int overflow)
    int n = static_cast<int>(fit);
    if (static_cast<float>(n) < s) label->setFontSize(static_cast<float>(n));
    if (label->getFontSize() > 0) fitBoxHeight(label);
}
