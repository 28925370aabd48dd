/*
 * Keeps the changed part of an image as a short list of rectangles that may overlap. add() joins a
 * new rectangle with those it nearly fills a box with, and past kMaxRects merges the cheapest
 * pair, so the list stays short at the price of some extra pixels. Questions about exact pixels go
 * through rowRuns(), which turns the list into separate runs for one row; area(), disjointRects()
 * and covers() build on it row by row.
 */
#include "engine/render/PixelRegion.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

long long areaOf(const PixelRect& r) { return (long long)r.w * r.h; }

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Edges are half-open, so rectangles that merely touch do not overlap.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const PixelRect& outer, const PixelRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

long long overlapArea(const PixelRect& a, const PixelRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// What joining two rectangles into their bounding box adds to what they cover together.
long long joinCost(const PixelRect& a, const PixelRect& b) {
    // Two 10 x 10 squares at (0, 0) and (5, 5) have a box of 225 pixels and cover 100 + 100 - 25 =
    // 175, so joining them costs 50.
    return areaOf(unionOf(a, b)) - (areaOf(a) + areaOf(b) - overlapArea(a, b));
}

// A quad that moved a little covers nearly the box of where it was and where it is: one
// rectangle then serves better than two.
bool shouldJoin(const PixelRect& a, const PixelRect& b) { return joinCost(a, b) <= 512; }

}  // namespace

PixelRegion PixelRegion::whole(int width, int height) {
    PixelRegion r;
    r.add(PixelRect{0, 0, width, height});
    return r;
}

void PixelRegion::add(PixelRect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (contains(rects_[i], r)) return;
            if (!contains(r, rects_[i]) && !shouldJoin(rects_[i], r)) continue;
            // The box may now reach others: round again.
            r = unionOf(rects_[i], r);
            // The erase shifts the indexes, so the scan starts afresh with the grown `r`. Each
            // round removes one rectangle, which bounds the loop.
            rects_.erase(rects_.begin() + long(i));
            joined = true;
            break;
        }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const long long cost = joinCost(rects_[i], rects_[j]);
            if (cost < best) best = cost, bi = i, bj = j;
        }
    const PixelRect u = unionOf(rects_[bi], rects_[bj]);
    // bj is the larger index, so erasing it first leaves bi valid.
    rects_.erase(rects_.begin() + long(bj));
    rects_.erase(rects_.begin() + long(bi));
    // The list now holds two fewer than the 33 that led here, so this call ends with at most 32
    // and does not merge again.
    add(u);
}

void PixelRegion::add(const PixelRegion& o) {
    for (const PixelRect& r : o.rects_) add(r);
}

void PixelRegion::clipTo(int width, int height) {
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects_) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(width, r.x + r.w), y1 = std::min(height, r.y + r.h);
        // Rectangles wholly outside come out with no width or height and are dropped, which keeps
        // empty ones off the list.
        if (x0 < x1 && y0 < y1) kept.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    rects_ = std::move(kept);
}

long long PixelRegion::area() const {
    long long a = 0;
    std::vector<std::pair<int, int>> runs;
    for (int y = top(), end = bottom(); y < end; ++y) {
        // Counting merged runs takes a pixel shared by several rectangles once, which summing
        // their areas would not.
        rowRuns(y, runs);
        for (const auto& [x0, x1] : runs) a += x1 - x0;
    }
    return a;
}

std::vector<PixelRect> PixelRegion::disjointRects() const {
    std::vector<PixelRect> out;
    std::vector<std::pair<int, int>> runs, above;
    size_t firstOfAbove = 0;  // where the rectangles of the rows above begin in `out`
    for (int y = top(), end = bottom(); y < end; ++y) {
        rowRuns(y, runs);
        // A row with the same runs as the one above makes that row's rectangles one taller. An
        // empty row resets `above`, so equal runs on both sides of a gap stay separate rectangles.
        if (runs == above && !runs.empty()) {
            for (size_t i = firstOfAbove; i < out.size(); ++i) ++out[i].h;
            continue;
        }
        firstOfAbove = out.size();
        for (const auto& [x0, x1] : runs) out.push_back({x0, y, x1 - x0, 1});
        above = runs;
    }
    return out;
}

bool PixelRegion::intersects(const PixelRect& r) const {
    for (const PixelRect& q : rects_)
        if (overlap(q, r)) return true;
    return false;
}

bool PixelRegion::covers(int width, int height) const {
    for (const PixelRect& r : rects_)
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height) return true;
    // No single rectangle covers the image, but several together may; the row check is skipped
    // when the top or bottom rows are already missing.
    if (rects_.empty() || top() > 0 || bottom() < height) return false;
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < height; ++y) {
        rowRuns(y, runs);
        // Touching runs are merged, so a fully covered row has exactly one run, from 0 or less to
        // `width` or more.
        if (runs.size() != 1 || runs[0].first > 0 || runs[0].second < width) return false;
    }
    return true;
}

int PixelRegion::top() const {
    int t = std::numeric_limits<int>::max();
    for (const PixelRect& r : rects_) t = std::min(t, r.y);
    // 0 here and in bottom() for an empty region, so loops from top to bottom visit no rows.
    return rects_.empty() ? 0 : t;
}

int PixelRegion::bottom() const {
    int b = std::numeric_limits<int>::min();
    for (const PixelRect& r : rects_) b = std::max(b, r.y + r.h);
    return rects_.empty() ? 0 : b;
}

void PixelRegion::rowRuns(int y, std::vector<std::pair<int, int>>& runs) const {
    runs.clear();
    for (const PixelRect& r : rects_)
        if (y >= r.y && y < r.y + r.h) runs.emplace_back(r.x, r.x + r.w);
    if (runs.size() < 2) return;
    // Sorted by start, a run can only join the last one kept, at index n. [0, 5), [3, 8), [8, 10),
    // [12, 15) become [0, 10), [12, 15).
    std::sort(runs.begin(), runs.end());
    // Overlapping and touching runs become one.
    size_t n = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
        // The maximum matters when a run lies inside the kept one: [2, 4) must not shorten [0,
        // 10).
        if (runs[i].first <= runs[n].second) runs[n].second = std::max(runs[n].second, runs[i].second);
        else runs[++n] = runs[i];
    }
    runs.resize(n + 1);
}

}  // namespace eng
