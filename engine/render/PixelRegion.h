#pragma once
// A part of a target image as the union of a few pixel rectangles: where a frame changed. Adding
// a rectangle may grow the region a little beyond it (rectangles that nearly fill their bounding
// box together are joined into it), never less.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawQuad.h"

namespace eng {

class PixelRegion {
public:
    // The rectangles are kept at most this many: past it the two that join at least cost are.
    static constexpr size_t kMaxRects = 32;

    static PixelRegion whole(int width, int height);

    // Grows the region to cover `r` (an empty rectangle adds nothing).
    void add(PixelRect r);
    void add(const PixelRegion& o);
    void clear() { rects_.clear(); }
    // Keeps only what lies inside (0, 0, width, height).
    void clipTo(int width, int height);

    bool empty() const { return rects_.empty(); }
    // The rectangles whose union the region is (they may overlap).
    const std::vector<PixelRect>& rects() const { return rects_; }
    // The same pixels as rectangles that do not overlap: rows with the same runs, stacked.
    std::vector<PixelRect> disjointRects() const;
    // Pixels in the region.
    long long area() const;
    bool intersects(const PixelRect& r) const;
    bool covers(int width, int height) const;
    // Rows [top, bottom) hold every rectangle.
    int top() const;
    int bottom() const;
    // The runs [first, second) of row y inside the region, left to right.
    void rowRuns(int y, std::vector<std::pair<int, int>>& runs) const;

private:
    std::vector<PixelRect> rects_;  // none empty, none inside another
};

}  // namespace eng
