#include "engine/render/PngRowFilters.h"

#include <cstdlib>

namespace eng {

namespace {

void unfilterSub(uint8_t* row, size_t n, size_t bpp) {
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
}

void unfilterUp(uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
}

void unfilterAverage(uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
    for (size_t i = 0; i < bpp && i < n; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
}

// The neighbour (left a, above b, above-left c) closest to a + b - c, ties in that order.
inline uint8_t paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

void unfilterPaeth(uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
    for (size_t i = 0; i < bpp && i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
    for (size_t i = bpp; i < n; ++i) row[i] = uint8_t(row[i] + paeth(row[i - bpp], prior[i], prior[i - bpp]));
}

}  // namespace

bool unfilterPngRow(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    switch (filter) {
        case 0: return true;
        case 1: unfilterSub(row, n, size_t(bpp)); return true;
        case 2: unfilterUp(row, prior, n); return true;
        case 3: unfilterAverage(row, prior, n, size_t(bpp)); return true;
        case 4: unfilterPaeth(row, prior, n, size_t(bpp)); return true;
        default: return false;
    }
}

}  // namespace eng
