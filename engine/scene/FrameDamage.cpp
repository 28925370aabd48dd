/*
 * Decides which pixels of a target must be drawn again by comparing the quads of two successive
 * frames. compare() moves the newer lists into the older place, refills them through keyOf() and
 * reach(), then has match() pair equal quads. Whatever stays unpaired in either list adds its
 * rectangle to the damage. The lists live on between calls, so frames must be given in the order
 * they are drawn.
 */
#include "engine/scene/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// Bytes are compared, not values: 0.0 and -0.0 count as different, which costs only a needless
// redraw.
bool FrameDamage::Key::operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }

static_assert(sizeof(uint64_t) * 2 + sizeof(float) * 10 + sizeof(int32_t) * 4 + sizeof(uint32_t) * 4 == 88,
              "FrameDamage::Key has no padding");

FrameDamage::Key FrameDamage::keyOf(const DrawQuad& q) {
    Key k;
    // Zeroes `unused` and the scissor of a quad that has none, so neither stray bytes nor ignored
    // scissor values make equal quads differ.
    std::memset(&k, 0, sizeof k);
    k.image = reinterpret_cast<uintptr_t>(q.image);
    k.version = q.image ? q.image->version() : 0;
    const float src[4] = {q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height};
    const float m[6] = {q.toTarget.a, q.toTarget.b, q.toTarget.c, q.toTarget.d, q.toTarget.tx, q.toTarget.ty};
    std::memcpy(k.source, src, sizeof src);
    std::memcpy(k.toTarget, m, sizeof m);
    if (q.scissorOn) {
        k.scissor[0] = q.scissor.x, k.scissor[1] = q.scissor.y, k.scissor[2] = q.scissor.w, k.scissor[3] = q.scissor.h;
    }
    k.modulation = packRGBA(q.r, q.g, q.b, q.opacity);
    k.blend = uint32_t(q.blend.src) << 16 | uint32_t(q.blend.dst);
    k.flags = uint32_t(q.mask.r) | uint32_t(q.mask.g) << 1 | uint32_t(q.mask.b) << 2 | uint32_t(q.mask.a) << 3 |
              uint32_t(q.scissorOn) << 4;
    return k;
}

uint64_t FrameDamage::hashOf(const Key& k) {
    // FNV-1a over the key's 64-bit words.
    uint64_t words[sizeof(Key) / 8];
    std::memcpy(words, &k, sizeof words);
    uint64_t h = 1469598103934665603ull;
    for (uint64_t w : words) {
        h ^= w;
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    return h;
}

PixelRect FrameDamage::reach(const DrawQuad& q, int width, int height) {
    double x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (q.scissorOn) {
        x0 = std::max<double>(x0, q.scissor.x);
        y0 = std::max<double>(y0, q.scissor.y);
        x1 = std::min<double>(x1, double(q.scissor.x) + q.scissor.w);
        y1 = std::min<double>(y1, double(q.scissor.y) + q.scissor.h);
    }
    const Affine& m = q.toTarget;
    const double w = q.source.size.width, h = q.source.size.height;
    const double xs[4] = {m.tx, m.a * w + m.tx, m.c * h + m.tx, m.a * w + m.c * h + m.tx};
    const double ys[4] = {m.ty, m.b * w + m.ty, m.d * h + m.ty, m.b * w + m.d * h + m.ty};
    bool finite = true;
    for (int i = 0; i < 4; ++i) finite = finite && std::isfinite(xs[i]) && std::isfinite(ys[i]);
    // With an infinite or NaN corner the bounds stay at the target and the scissor.
    if (finite) {
        // A pixel of margin: edge pixels are covered in part, and exact copies snap to whole pixels.
        x0 = std::max(x0, std::floor(*std::min_element(xs, xs + 4)) - 1);
        y0 = std::max(y0, std::floor(*std::min_element(ys, ys + 4)) - 1);
        x1 = std::min(x1, std::ceil(*std::max_element(xs, xs + 4)) + 1);
        y1 = std::min(y1, std::ceil(*std::max_element(ys, ys + 4)) + 1);
    }
    // The bounds lie within the target here, so the casts to int fit. Corners from 10.4 to 20.6
    // give 9 to 22, a width of 13; a quad wholly off the target gives an empty rectangle.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

void FrameDamage::match() {
    const size_t na = prev_.size(), nb = now_.size();
    matchedPrev_.assign(na, 0);
    matchedNow_.assign(nb, 0);
    size_t p = 0;
    while (p < na && p < nb && prev_[p] == now_[p]) matchedPrev_[p] = matchedNow_[p] = 1, ++p;
    // Stopping at `p` keeps a quad from being paired twice: with A before and A A now, the prefix
    // takes the only old A and the second new one stays unmatched.
    size_t ea = na, eb = nb;
    while (ea > p && eb > p && prev_[ea - 1] == now_[eb - 1]) matchedPrev_[--ea] = matchedNow_[--eb] = 1;
    if (p == ea || p == eb) return;
    // In between, each quad takes the first equal quad of the frame before that comes after the
    // last one taken: a common subsequence of the two lists (not always the longest; what it
    // misses is only redrawn).
    at_.clear();
    for (size_t i = p; i < ea; ++i) at_[hashOf(prev_[i])].push_back(uint32_t(i));
    std::unordered_map<uint64_t, size_t> cursor;
    size_t last = p;  // places before it are taken or passed
    // With A B C before and C A B now, C takes place 2 and `last` becomes 3, so A and B find only
    // places behind it and stay unmatched.
    for (size_t j = p; j < eb; ++j) {
        const uint64_t h = hashOf(now_[j]);
        auto it = at_.find(h);
        if (it == at_.end()) continue;
        const std::vector<uint32_t>& places = it->second;
        // `last` only grows, so a place behind it stays unusable and the cursor of a hash need not
        // go back.
        size_t& c = cursor[h];
        while (c < places.size() && (places[c] < last || !(prev_[places[c]] == now_[j]))) ++c;
        if (c == places.size()) continue;
        matchedPrev_[places[c]] = matchedNow_[j] = 1;
        last = places[c] + 1;
        ++c;
    }
}

PixelRegion FrameDamage::compare(const std::vector<DrawQuad>& quads, uint32_t clearColour, int width, int height) {
    std::swap(prev_, now_);
    std::swap(prevReach_, reach_);
    now_.resize(quads.size());
    reach_.resize(quads.size());
    // Filled even when everything will be redrawn, since reaches() and the next compare() read
    // these lists.
    for (size_t i = 0; i < quads.size(); ++i) {
        now_[i] = keyOf(quads[i]);
        reach_[i] = reach(quads[i], width, height);
    }
    // Must be worked out before the fields below take the new values.
    const bool comparable = known_ && width == width_ && height == height_ && clearColour == clear_;
    known_ = true;
    width_ = width;
    height_ = height;
    clear_ = clearColour;
    if (!comparable) return PixelRegion::whole(width, height);
    match();
    PixelRegion damage;
    // Old rectangles count too: where a quad has gone, what lay behind it has to be drawn again.
    for (size_t i = 0; i < prev_.size(); ++i)
        if (!matchedPrev_[i]) damage.add(prevReach_[i]);
    for (size_t j = 0; j < now_.size(); ++j)
        if (!matchedNow_[j]) damage.add(reach_[j]);
    damage.clipTo(width, height);
    return damage;
}

}  // namespace eng
