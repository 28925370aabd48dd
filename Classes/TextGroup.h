#pragma once
// The texts of one popup (or one picture) fitted as one design, so that a child can read all of
// them. Each text first shrinks to its own width (wrapText); the pieces of one sentence then take
// the smallest of their sizes; a text left below the wished size wraps into the free room given
// for it (more lines, or a wider line) at the largest size that fits there; and at the end no
// text stays more than kMostRatio times as large as the smallest.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

class TextGroup {
public:
    // No text is drawn smaller than this, in points of the 768-point frame, where its room allows.
    static constexpr float kSmallest = 18;
    // Within one group no text is more than this many times as large as another.
    static constexpr float kMostRatio = 1.5f;

    struct Room {
        eng::Rect rect;  // in the label's parent's space; empty: the text keeps its own width
        eng::Label::HAlign align = eng::Label::HAlign::Center;
    };

    // `limitRatio`: whether the sizes of the group are held within kMostRatio of each other
    // (a popup's texts), or only the pieces of each sentence are matched (names on a map).
    explicit TextGroup(bool limitRatio = true) : limitRatio_(limitRatio) {}

    // A label made at its largest (design) size, to be fitted to `fitWidth`. Labels given the
    // same `sentence` number (>= 0) are pieces of one sentence and end at one size.
    void add(eng::Label* label, float fitWidth, int sentence, Room room);
    void add(eng::Label* label, float fitWidth, int sentence = -1) { add(label, fitWidth, sentence, Room()); }

    // Fits every label added; call once, when all are in.
    void fit();

private:
    struct Entry {
        eng::Label* label;
        float fitWidth;
        int sentence;
        Room room;
        float design = 0;  // the size it was made at: never exceeded
        float fitted = 0;  // the largest size that fits its own width
        float size = 0;    // the size it ends at
    };

    void matchSentences();
    void growIntoRooms(float wished);
    void apply(const Entry& e) const;
    static bool fitsRoom(const eng::Label* label, float size, const Room& room);
    static bool hasRoom(const Entry& e) { return e.room.rect.size.width > 0 && e.room.rect.size.height > 0; }

    bool limitRatio_;
    std::vector<Entry> entries_;
};
