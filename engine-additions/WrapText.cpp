#include "WrapText.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"

void wrapText(eng::Label* label, eng::Size size) {
    if (!label) return;
    float s = label->getFontSize();
    float w = label->getTextWidth();
    if (w <= 0) return;  // nothing rendered: there is no width to fit
    int n = static_cast<int>(s * size.width / w);
    if (static_cast<float>(n) >= s) return;
    if (n < 1) {
        // A width of zero or less would leave no font at all; the smallest size still shows it.
        eng::log("wrapText: width %.1f cannot hold \"%s\"; font size 1", size.width, label->getString().c_str());
        n = 1;
    }
    label->setFontSize(static_cast<float>(n));
}
