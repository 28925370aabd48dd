#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <vector>

#include "engine/render/PixelRegion.h"
#include "engine/render/PreparedQuad.h"

namespace eng {

void Rasterizer::clear(Image& target, uint32_t colour, const PixelRect* scissor) {
    if (target.empty()) return;
    int x0 = 0, y0 = 0, x1 = target.width, y1 = target.height;
    if (scissor) {
        x0 = std::max(x0, scissor->x);
        y0 = std::max(y0, scissor->y);
        x1 = int(std::min<long long>(x1, (long long)scissor->x + scissor->w));
        y1 = int(std::min<long long>(y1, (long long)scissor->y + scissor->h));
    }
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        uint32_t* row = target.row(y);
        std::fill(row + x0, row + x1, colour);
    }
}

void Rasterizer::drawQuad(Image& target, const DrawQuad& q) {
    PreparedQuad p;
    if (p.prepare(target, q, spanKernels(activeSimdLevel()))) p.drawRows(target, p.rowBegin(), p.rowEnd());
}

namespace {

// The pixels of one row that a quad still has to draw: its span less what later quads hide.
struct RowPieces {
    int cover0 = 0;
    int x[4] = {};  // [x[0], x[1]) and [x[2], x[3])
};

// [a, b) less [h0, h1), as up to two pieces.
void cutOut(int a, int b, int h0, int h1, int out[4]) {
    if (h0 >= h1 || h1 <= a || h0 >= b) {
        out[0] = a, out[1] = b, out[2] = out[3] = 0;
        return;
    }
    out[0] = a, out[1] = std::max(a, h0);
    out[2] = std::min(b, h1), out[3] = b;
}

// Grows the hidden run [h0, h1) by [o0, o1): their union when they meet, else the longer one.
void hide(int o0, int o1, int& h0, int& h1) {
    if (o0 >= o1) return;
    if (h0 >= h1) {
        h0 = o0, h1 = o1;
    } else if (o0 <= h1 && o1 >= h0) {
        h0 = std::min(h0, o0), h1 = std::max(h1, o1);
    } else if (o1 - o0 > h1 - h0) {
        h0 = o0, h1 = o1;
    }
}

// Rows per band: the quads that reach a band are found once for all its rows.
constexpr int kBandRows = 16;

// Pixels [a, b) of row y, cut to the runs of the region being drawn (all of them without one).
template <class Fill>
void withinRuns(int a, int b, const std::vector<std::pair<int, int>>* runs, Fill fill) {
    if (a >= b) return;
    if (!runs) {
        fill(a, b);
        return;
    }
    for (const auto& [r0, r1] : *runs)
        if (r0 < b && r1 > a) fill(std::max(a, r0), std::min(b, r1));
}

// One row of a batch. Back to front, each quad's pixels lose what the quads after it hide
// (pixels they set to values of their own: opaque texels drawn over, a copy); then the row is
// cleared outside what is hidden, and the quads draw what is left of them in their order. With
// `runs` only those pixels of the row are written; each keeps the value drawing the whole row
// gives it, as quads sample from where their covered span begins.
void drawRow(Image& target, int y, const std::vector<PreparedQuad>& prepared, const std::vector<size_t>& active,
             std::vector<RowPieces>& pieces, bool anyOwns, const uint32_t* clearColour,
             const std::vector<std::pair<int, int>>* runs) {
    int h0 = 0, h1 = 0;
    // Only the pixels within the region's runs matter: what quads draw or hide elsewhere is
    // not written.
    const int lo = runs ? runs->front().first : 0, hi = runs ? runs->back().second : target.width;
    for (size_t i = active.size(); i-- > 0;) {
        const PreparedQuad& p = prepared[active[i]];
        RowPieces& r = pieces[active[i]];
        if (y < p.rowBegin() || y >= p.rowEnd()) {
            r.x[0] = r.x[1] = r.x[2] = r.x[3] = 0;
            continue;
        }
        int x0, x1;
        if (!anyOwns && !runs) {
            p.span(y, r.cover0, x0, x1);
            cutOut(x0, x1, h0, h1, r.x);
            continue;
        }
        int o0, o1;
        p.spanAndOwn(y, lo, hi, r.cover0, x0, x1, o0, o1);
        cutOut(x0, x1, h0, h1, r.x);
        hide(o0, o1, h0, h1);
    }
    if (clearColour) {
        int c[4];
        cutOut(0, target.width, h0, h1, c);
        uint32_t* row = target.row(y);
        auto fill = [&](int a, int b) { std::fill(row + a, row + b, *clearColour); };
        withinRuns(c[0], c[1], runs, fill);
        withinRuns(c[2], c[3], runs, fill);
    }
    for (size_t k : active) {
        const RowPieces& r = pieces[k];
        auto draw = [&](int a, int b) { prepared[k].drawSpan(target, y, r.cover0, a, b); };
        withinRuns(r.x[0], r.x[1], runs, draw);
        withinRuns(r.x[2], r.x[3], runs, draw);
    }
}

}  // namespace

void Rasterizer::drawQuads(Image& target, const DrawQuad* quads, size_t count,
                           const uint32_t* clearColour, const PixelRegion* region) {
    if (target.empty()) return;
    if (region && region->empty()) return;
    const SpanKernels& kernels = spanKernels(activeSimdLevel());
    // Kept from call to call: a frame's prepared quads come to a megabyte and more, and new
    // pages for them each frame (mapped, faulted in, unmapped) cost more than drawing the quads.
    thread_local std::vector<PreparedQuad> prepared;
    if (prepared.size() < count) prepared.resize(count);
    size_t used = 0;
    int top = target.height, bottom = 0;
    bool anyOwns = false;
    for (size_t i = 0; i < count; ++i) {
        prepared[used] = PreparedQuad();
        if (!prepared[used].prepare(target, quads[i], kernels)) continue;
        top = std::min(top, prepared[used].rowBegin());
        bottom = std::max(bottom, prepared[used].rowEnd());
        anyOwns = anyOwns || prepared[used].mayOwnPixels();
        ++used;
    }
    if (clearColour) {
        top = 0;
        bottom = target.height;
    }
    if (region) {
        top = std::max(top, region->top());
        bottom = std::min(bottom, region->bottom());
    }
    // Row by row, each pixel sees the quads in their order: the result is that of drawing them
    // one after the other.
    std::vector<RowPieces> pieces(used);
    std::vector<size_t> active;  // the quads that reach the current band of rows, in order
    active.reserve(used);
    std::vector<std::pair<int, int>> runs;  // of the region, in the current row
    for (int band = top; band < bottom; band += kBandRows) {
        const int bandEnd = std::min(bottom, band + kBandRows);
        active.clear();
        for (size_t k = 0; k < used; ++k)
            if (prepared[k].rowBegin() < bandEnd && prepared[k].rowEnd() > band) active.push_back(k);
        for (int y = band; y < bandEnd; ++y) {
            if (region) {
                region->rowRuns(y, runs);
                if (runs.empty()) continue;
            }
            drawRow(target, y, prepared, active, pieces, anyOwns, clearColour, region ? &runs : nullptr);
        }
    }
}

}  // namespace eng
