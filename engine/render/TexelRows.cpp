#include "engine/render/TexelRows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sse2Intrinsics.h"

namespace eng {

namespace {

// Bit i set when pixel i of the four at p is opaque, or not clear.
#if defined(TD_SIMD_SSE2)
inline __m128i load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline int opaque4(const uint32_t* p) {
    const __m128i a = _mm_or_si128(load4(p), _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, _mm_set1_epi32(-1))));
}
inline int visible4(const uint32_t* p) {
    return ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(load4(p), _mm_setzero_si128()))) & 0xF;
}
// Bit i set when pixel i of the four at p equals pixel i + 1.
inline int sameAsNext4(const uint32_t* p) {
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(load4(p), load4(p + 1))));
}
// The first group of four from x (x + 16k) before `last` that is not all `v`, with its next.
inline int sameRunEnd(const uint32_t* row, int x, int last, uint32_t v) {
    const __m128i value = _mm_set1_epi32(int(v));
    for (; x + 17 <= last; x += 16) {
        __m128i eq = _mm_and_si128(_mm_cmpeq_epi32(load4(row + x), value), _mm_cmpeq_epi32(load4(row + x + 4), value));
        eq = _mm_and_si128(eq, _mm_and_si128(_mm_cmpeq_epi32(load4(row + x + 8), value),
                                             _mm_cmpeq_epi32(load4(row + x + 12), value)));
        if (_mm_movemask_epi8(eq) != 0xFFFF || row[x + 16] != v) break;
    }
    return x;
}
#else
inline int sameRunEnd(const uint32_t*, int x, int, uint32_t) { return x; }
inline int sameAsNext4(const uint32_t* p) {
    int m = 0;
    for (int i = 0; i < 4; ++i) m |= (p[i] == p[i + 1]) << i;
    return m;
}
inline int opaque4(const uint32_t* p) {
    int m = 0;
    for (int i = 0; i < 4; ++i) m |= (pixelA(p[i]) == 255) << i;
    return m;
}
inline int visible4(const uint32_t* p) {
    int m = 0;
    for (int i = 0; i < 4; ++i) m |= (p[i] != 0) << i;
    return m;
}
#endif

// The longest run of opaque texels in [x, end), four at a time where it can.
void longestOpaqueRun(const uint32_t* row, int x, int end, TexelRow& r) {
    int best = 0, runBegin = -1;
    auto endRun = [&](int at) {
        // The strict comparison keeps the leftmost of equally long runs: with runs [2, 6) and [8,
        // 12), the result stays [2, 6).
        if (runBegin >= 0 && at - runBegin > best) {
            best = at - runBegin;
            r.opaqueBegin = runBegin;
            r.opaqueEnd = at;
        }
        runBegin = -1;
    };
    auto one = [&](int i, bool opaque) {
        if (opaque) {
            if (runBegin < 0) runBegin = i;
        } else {
            endRun(i);
        }
    };
    for (; x + 4 <= end; x += 4) {
        const int m = opaque4(row + x);
        if (m == 0xF) {
            if (runBegin < 0) runBegin = x;
        } else if (m == 0) {
            endRun(x);
        } else {
            for (int i = 0; i < 4; ++i) one(x + i, (m >> i) & 1);
        }
    }
    for (; x < end; ++x) one(x, pixelA(row[x]) == 255);
    endRun(end);
}

// The longest run of equal texels in [x, end), when it is long enough to be worth filling.
// Runs that begin and end within one group of four texels are too short to count, so a group
// only ends the run coming in (its low bits) and starts the one going out (its high bits).
void longestUniformRun(const uint32_t* row, int x, int end, TexelRow& r) {
    int best = 0, runBegin = -1;  // texels from runBegin on each equal the next
    auto endRun = [&](int at) {   // texels [runBegin, at] are equal
        if (runBegin >= 0 && at + 1 - runBegin > best) {
            best = at + 1 - runBegin;
            r.uniformBegin = runBegin;
            r.uniformEnd = at + 1;
        }
        runBegin = -1;
    };
    const int last = end - 1;  // texels before it have a next one
    for (; x + 4 <= last; x += 4) {
        if (runBegin >= 0) x = sameRunEnd(row, x, last, row[x]);  // whole groups of the run at once
        if (x + 4 > last) break;
        const unsigned m = unsigned(sameAsNext4(row + x));
        if (m == 0xF) {
            if (runBegin < 0) runBegin = x;
            continue;
        }
        if (runBegin >= 0) endRun(x + __builtin_ctz(~m));
        const int lead = m & 8 ? (m & 4 ? (m & 2 ? 3 : 2) : 1) : 0;  // m < 0xF: at most three
        if (lead > 0) runBegin = x + 4 - lead;
    }
    for (; x < last; ++x) {
        if (row[x] == row[x + 1]) {
            if (runBegin < 0) runBegin = x;
        } else {
            endRun(x);
        }
    }
    endRun(last);
    if (best < TexelRow::kMinUniformRun) {
        r.uniformBegin = r.uniformEnd = 0;
        return;
    }
    r.uniformTexel = row[r.uniformBegin];
}

TexelRow scanRow(const uint32_t* row, int w) {
    TexelRow r;
    int first = 0;
    while (first + 4 <= w && visible4(row + first) == 0) first += 4;
    while (first < w && row[first] == 0) ++first;
    if (first == w) return r;
    int end = w;
    while (end - 4 >= first && visible4(row + end - 4) == 0) end -= 4;
    while (row[end - 1] == 0) --end;
    r.visibleBegin = first;
    r.visibleEnd = end;
    longestOpaqueRun(row, first, end, r);
    longestUniformRun(row, first, end, r);
    return r;
}

}  // namespace

namespace {
size_t& budgetLeft() {
    static size_t left = TexelRowBudget::kPerFrame;
    return left;
}
}  // namespace

void TexelRowBudget::newFrame() { budgetLeft() = kPerFrame; }

bool TexelRowBudget::take(size_t texels) {
    size_t& left = budgetLeft();
    if (left == 0) return false;
    // The last grant may exceed what is left: with 100 texels left, a request for 5000 succeeds
    // and leaves 0, so even a picture larger than kPerFrame gets its turn.
    left = texels >= left ? 0 : left - texels;
    return true;
}

TexelRows TexelRows::scan(const Image& image) { return scan(image, PixelRect{0, 0, image.width, image.height}); }

TexelRows TexelRows::scan(const Image& image, const PixelRect& area) {
    TexelRows t;
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) return t;
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.w > image.width - area.x ||
        area.h > image.height - area.y)
        return t;
    t.area = area;
    t.imageWidth = image.width;
    t.imageHeight = image.height;
    t.rows.resize(size_t(area.h));
    for (int y = 0; y < area.h; ++y) {
        TexelRow r = scanRow(image.row(area.y + y) + area.x, area.w);
        for (int* x : {&r.visibleBegin, &r.visibleEnd, &r.opaqueBegin, &r.opaqueEnd, &r.uniformBegin, &r.uniformEnd})
            *x += area.x;
        t.rows[size_t(y)] = r;
    }
    const uint32_t first = image.row(area.y)[area.x];
    uint32_t differ = 0;
    for (int y = 0; y < area.h && differ == 0; ++y) {
        const uint32_t* row = image.row(area.y + y) + area.x;
        for (int x = 0; x < area.w; ++x) differ |= row[x] ^ first;
    }
    t.uniform = differ == 0;
    t.uniformTexel = first;
    return t;
}

bool TexelRows::describe(const Image& image, const Rect& source) const {
    if (rows.empty() || image.width != imageWidth || image.height != imageHeight) return false;
    if (area.x == 0 && area.y == 0 && area.w == imageWidth && area.h == imageHeight) return true;
    // The texels a sampler may read: those the source touches, clamped to the image.
    auto within = [](double v, int size) { return int(std::clamp(v, 0.0, double(size))); };
    if (!(source.size.width > 0 && source.size.height > 0)) return false;
    const int x0 = within(std::floor(source.minX()), image.width), x1 = within(std::ceil(source.maxX()), image.width);
    const int y0 = within(std::floor(source.minY()), image.height), y1 = within(std::ceil(source.maxY()), image.height);
    return x0 >= area.x && y0 >= area.y && x1 <= area.x + area.w && y1 <= area.y + area.h;
}

}  // namespace eng
