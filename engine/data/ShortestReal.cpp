/*
 * Two routes lead to the same kind of text: viaLibrary() takes std::to_chars when the library
 * announces it at compile time and byPrintf() otherwise, while the ByPrintf pair goes to
 * byPrintf() directly. There shortestDigits() searches for the digits and exponent, and byPrintf()
 * lays them out in fixed and in scientific notation and returns one of the two. No state is kept
 * between calls.
 */
#include "engine/data/ShortestReal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace eng {
namespace {

// Digits and decimal exponent of the fewest significant digits that read back as `value`:
// value = 0.d1d2... x 10^(exponent + 1).
template <class T>
void shortestDigits(T value, std::string& digits, int& exponent, bool& negative) {
    constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, double(value));
        // A float is read back with strtof and compared as a float: 0.1f stops at "1e-01", whereas
        // compared as a double it would need more digits.
        T back = sizeof(T) == 4 ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
        if (back == value) break;
    }
    const char* p = buf;
    negative = *p == '-';
    if (negative) ++p;
    digits.clear();
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::string byPrintf(T value) {
    // -0.0 compares equal to 0, so only signbit tells them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int e = 0;
    bool negative = false;
    shortestDigits(value, digits, e, negative);
    const int n = int(digits.size());
    std::string fixed;
    // With digits "125", e = 1 gives "12.5" and e = -3 gives "0.00125".
    if (e >= 0) {
        if (n <= e + 1) {
            // A whole number is written with all its digits, as to_chars does, not the shortest
            // ones padded with zeros.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
            fixed = whole;
        } else {
            fixed = digits.substr(0, size_t(e + 1)) + "." + digits.substr(size_t(e + 1));
        }
    } else {
        fixed = "0." + std::string(size_t(-e - 1), '0') + digits;
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exp;
    const std::string sign = negative ? "-" : "";
    // 1000 stays fixed against "1e+03", while 100000 is longer than "1e+05" and turns scientific.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class T>
std::string viaLibrary(T value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
#else
    return byPrintf(value);
#endif
}

}  // namespace

std::string shortestReal(double d) { return viaLibrary(d); }
std::string shortestReal(float f) { return viaLibrary(f); }
std::string shortestRealByPrintf(double d) { return byPrintf(d); }
std::string shortestRealByPrintf(float f) { return byPrintf(f); }

}  // namespace eng
