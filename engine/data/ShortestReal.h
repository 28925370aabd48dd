#pragma once
// The shortest text that reads back as the same number, laid out as std::to_chars(first, last,
// value) does: fixed or scientific notation, whichever is shorter (fixed on a tie), exponents of
// at least two digits. Finite values only.
#include <string>

namespace eng {

std::string shortestReal(double d);
std::string shortestReal(float f);

// The same from printf and strtod, for C++ libraries without the floating-point to_chars; the
// functions above use it there. Exposed so it can be checked against to_chars where both exist.
std::string shortestRealByPrintf(double d);
std::string shortestRealByPrintf(float f);

}  // namespace eng
