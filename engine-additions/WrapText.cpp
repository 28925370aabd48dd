#include "WrapText.h"

#include <climits>

#include "engine/scene/Label.h"

void wrapText(eng::Label* label, eng::Size size) {
    if (!label) return;
    float s = label->getFontSize();
    float w = label->getTextWidth();
    if (w <= 0) return;  // nothing rendered: there is no width to fit
    float fit = s * size.width / w;
    if (!(fit < static_cast<float>(INT_MAX))) return;  // far wider than the text (and no int overflow)
    int n = static_cast<int>(fit);
    if (static_cast<float>(n) >= s) return;
    label->setFontSize(static_cast<float>(n));
}
