#include "TextGroup.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "WrapText.h"
#include "engine/text/TextRenderer.h"

namespace {

eng::TextStyle styleOf(const eng::Label* label, float size, eng::Size box) {
    eng::TextStyle style;
    style.fontName = label->getFontName();
    style.fontSize = size;
    style.dimensions = box;
    return style;
}

}  // namespace

void TextGroup::add(eng::Label* label, float fitWidth, int sentence, Room room) {
    if (!label) return;
    Entry e{label, fitWidth, sentence, room};
    e.design = label->getFontSize();
    if (fitWidth > 0) wrapText(label, eng::Size(fitWidth, 0));
    // Nor does its line stand taller than its room.
    if (hasRoom(e) && label->getDimensions().width <= 0) {
        float s = label->getFontSize();
        while (s > 1 && eng::measureText(label->getString(), styleOf(label, s, eng::Size())).textHeight >
                            room.rect.size.height)
            s -= 1;
        if (s != label->getFontSize()) label->setFontSize(s);
    }
    e.size = e.fitted = label->getFontSize();
    entries_.push_back(e);
}

void TextGroup::fit() {
    if (entries_.empty()) return;
    matchSentences();
    float largest = 0;
    for (const Entry& e : entries_) largest = std::max(largest, e.size);
    // Small texts grow towards the size the largest one allows them, and at least kSmallest.
    growIntoRooms(std::max(kSmallest, std::ceil(largest / kMostRatio)));
    matchSentences();
    if (limitRatio_) {
        // A text fitted to nothing (size 0: far too wide for any size) draws nothing and holds
        // no other text down.
        float smallest = 0;
        for (const Entry& e : entries_)
            if (e.size >= 1 && (smallest == 0 || e.size < smallest)) smallest = e.size;
        if (smallest > 0) {
            const float cap = std::floor(smallest * kMostRatio);
            for (Entry& e : entries_) e.size = std::min(e.size, cap);
        }
    }
    for (const Entry& e : entries_) apply(e);
}

void TextGroup::matchSentences() {
    std::map<int, float> smallest;
    for (const Entry& e : entries_) {
        if (e.sentence < 0 || e.size < 1) continue;
        auto it = smallest.find(e.sentence);
        if (it == smallest.end()) smallest[e.sentence] = e.size;
        else it->second = std::min(it->second, e.size);
    }
    for (Entry& e : entries_)
        if (e.sentence >= 0 && e.size >= 1) e.size = smallest[e.sentence];
}

void TextGroup::growIntoRooms(float wished) {
    for (Entry& e : entries_) {
        if (e.size >= wished) continue;
        const float top = std::floor(std::min(wished, e.design));
        // Back up to the size that fits its own width (a sentence may have held it lower)...
        e.size = std::max(e.size, std::min(top, e.fitted));
        if (!hasRoom(e)) continue;
        // ...or larger, wrapped in its room.
        for (float s = top; s > e.size; s -= 1)
            if (fitsRoom(e.label, s, e.room)) {
                e.size = s;
                break;
            }
    }
}

bool TextGroup::fitsRoom(const eng::Label* label, float size, const Room& room) {
    const eng::Size box = room.rect.size;
    eng::RenderedText r = eng::measureText(label->getString(), styleOf(label, size, eng::Size(box.width, 0)));
    return r.textWidth <= box.width && r.textHeight <= box.height;
}

void TextGroup::apply(const Entry& e) const {
    eng::Label* l = e.label;
    if (l->getFontSize() != e.size) l->setFontSize(e.size);
    // wrapText's size is the largest that fits the label's own width; above it the text takes
    // its room, wrapped and aligned there.
    if (e.size <= e.fitted || !hasRoom(e)) return;
    l->setDimensions(e.room.rect.size);
    l->setHorizontalAlignment(e.room.align);
    l->setVerticalAlignment(eng::Label::VAlign::Center);
    l->setPosition(eng::Vec2(e.room.rect.midX(), e.room.rect.midY()));
}
