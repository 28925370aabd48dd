#pragma once
// Float-to-integer conversions for numbers that come from files or from arithmetic on them.
// Converting a float that does not fit the integer type is undefined behaviour in C++, so every
// such conversion goes through one of these.
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

// The integer part of `v` (truncated) in `out`; false for NaN, infinities and values outside Int.
template <class Int>
bool checkedInt(double v, Int& out) {
    using L = std::numeric_limits<Int>;
    // 2^(bits-1) for signed types, 2^bits for unsigned ones: exact doubles, the first value that does not fit.
    constexpr double hi = L::is_signed ? -double(L::min()) : 2.0 * double(L::max() / 2 + 1);
    constexpr double lo = L::is_signed ? double(L::min()) : 0.0;
    if (!(v > lo - 1.0 && v < hi)) return false;
    out = Int(v);
    return true;
}

// `v` truncated and clamped into Int; NaN gives `nanValue`.
template <class Int>
Int saturatingInt(double v, Int nanValue = 0) {
    if (std::isnan(v)) return nanValue;
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return Int(v);
}

}  // namespace eng
