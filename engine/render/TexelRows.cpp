#include "engine/render/TexelRows.h"

namespace eng {

namespace {

constexpr int kBlock = 8;

TexelRow scanRow(const uint32_t* row, int w) {
    TexelRow r;
    int first = -1, last = -1, runBegin = 0, run = 0, best = 0;
    auto endRun = [&](int x) {
        if (x - runBegin > best) {
            best = x - runBegin;
            r.opaqueBegin = runBegin;
            r.opaqueEnd = x;
        }
        run = 0;
    };
    int x = 0;
    // Whole blocks that are all opaque or all clear are the common case of large pictures.
    for (; x + kBlock <= w; x += kBlock) {
        uint32_t all = ~0u, any = 0;
        for (int i = 0; i < kBlock; ++i) {
            all &= row[x + i];
            any |= row[x + i];
        }
        if (pixelA(all) == 255) {
            if (first < 0) first = x;
            last = x + kBlock - 1;
            if (!run) runBegin = x;
            run = 1;
            continue;
        }
        if (any == 0) {
            if (run) endRun(x);
            continue;
        }
        for (int i = x; i < x + kBlock; ++i) {
            const uint32_t p = row[i];
            if (p != 0) {
                if (first < 0) first = i;
                last = i;
            }
            if (pixelA(p) == 255) {
                if (!run) runBegin = i;
                run = 1;
            } else if (run) {
                endRun(i);
            }
        }
    }
    for (; x < w; ++x) {
        const uint32_t p = row[x];
        if (p != 0) {
            if (first < 0) first = x;
            last = x;
        }
        if (pixelA(p) == 255) {
            if (!run) runBegin = x;
            run = 1;
        } else if (run) {
            endRun(x);
        }
    }
    if (run) endRun(w);
    if (first >= 0) {
        r.visibleBegin = first;
        r.visibleEnd = last + 1;
    }
    return r;
}

}  // namespace

TexelRows TexelRows::scan(const Image& image) {
    TexelRows t;
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) return t;
    t.rows.resize(size_t(image.height));
    for (int y = 0; y < image.height; ++y) t.rows[size_t(y)] = scanRow(image.row(y), image.width);
    return t;
}

}  // namespace eng
