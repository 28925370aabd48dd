#pragma once
// Undoing PNG's per-row filters (None, Sub, Up, Average, Paeth) on 8-bit samples.
#include <cstddef>
#include <cstdint>

namespace eng {

// Turns one filtered row of `n` bytes back into its samples in `row`, which must not overlap
// `filtered` or `prior`. `prior` is the previous row already unfiltered (all zeros for the first row); `bpp`
// is the bytes per pixel (1 to 8). False for a filter type PNG does not define.
bool unfilterPngRow(uint8_t filter, const uint8_t* filtered, uint8_t* row, const uint8_t* prior, size_t n,
                    int bpp);

}  // namespace eng
