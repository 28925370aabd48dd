#include "WrapText.h"

#include <climits>

#include "engine/scene/Label.h"

void wrapText(eng::Label* label, eng::Size size) {
    if (!label) return;
    float s = label->getFontSize();
    // The label's rendered width: its box when it has one, else its text's.
    float w = label->getContentSize().width;
    if (w <= 0) return;  // nothing rendered: there is no width to fit
    float fit = s * size.width / w;
    if (!(fit < static_cast<float>(INT_MAX))) return;  // far wider than the text (and no int overflow)
    int n = static_cast<int>(fit);
    if (static_cast<float>(n) >= s) return;
    label->setFontSize(static_cast<float>(n));
}
