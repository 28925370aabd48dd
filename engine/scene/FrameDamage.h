#pragma once
// Where a frame differs from the one drawn before it into the same image, found from the quads
// the two frames draw: every quad of either frame that the other does not draw in the same
// order (moved, turned, faded, recoloured, another picture or new pixels in it, added, removed)
// damages the pixels it covers. Outside the damage every pixel sees the same quads, in the same
// order, over the same clear colour, so it keeps the value it already has.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawQuad.h"
#include "engine/render/PixelRegion.h"

namespace eng {

class FrameDamage {
public:
    // The pixels of a `width` x `height` target (clamped to it, a pixel of margin) that `q` may
    // change.
    static PixelRect reach(const DrawQuad& q, int width, int height);

    // The part of the target to redraw for `quads`, drawn over `clearColour` (every quad's image
    // as it is now), against the frame compared before. All of it when there is none, when the
    // size or the clear colour changed, or after forget().
    PixelRegion compare(const std::vector<DrawQuad>& quads, uint32_t clearColour, int width, int height);
    // What each quad of the last compare() may change, in the same order.
    const std::vector<PixelRect>& reaches() const { return reach_; }
    // The next compare() redraws everything (the target was changed some other way).
    void forget() { known_ = false; }

private:
    // Everything about a quad that decides its pixels, laid out without padding so that equal
    // quads compare equal byte for byte.
    struct Key {
        uint64_t image, version;
        float source[4], toTarget[6];
        int32_t scissor[4];
        uint32_t modulation, blend, flags, unused;
        bool operator==(const Key& o) const;
    };
    static Key keyOf(const DrawQuad& q);
    static uint64_t hashOf(const Key& k);
    // Marks `matchedPrev_` / `matchedNow_` for quads both lists draw in the same order.
    void match();

    bool known_ = false;
    int width_ = 0, height_ = 0;
    uint32_t clear_ = 0;
    std::vector<Key> prev_, now_;
    std::vector<PixelRect> prevReach_, reach_;
    std::vector<char> matchedPrev_, matchedNow_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> at_;  // hash -> places in prev_
};

}  // namespace eng
