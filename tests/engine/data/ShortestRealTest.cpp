// The printf-based shortest form (used where the C++ library lacks floating-point to_chars, as
// in the browser build) must give the same text as to_chars, since stores and dumps are compared
// across builds.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

#include <gtest/gtest.h>

#include "engine/data/ShortestReal.h"

namespace {

// Every build, whichever way it formats: the texts to_chars gives.
TEST(ShortestReal, GivesTheShortestTextInToCharsLayout) {
    // The layout is whichever of plain and exponent form is shorter, with plain winning a tie: 1e6
    // gives "1e+06" (5 characters against 7), while 0.001 stays plain because "1e-03" is just as
    // long.
    const std::pair<double, const char*> doubles[] = {
        {0.0, "0"},         {-0.0, "-0"},       {0.1, "0.1"},         {1.0 / 3, "0.3333333333333333"},
        {100.0, "100"},     {1e6, "1e+06"},     {123456.0, "123456"}, {1e20, "1e+20"},
        {0.001, "0.001"},   {1e-5, "1e-05"},    {1.5e-7, "1.5e-07"},  {-2.5, "-2.5"},
        {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"}};
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(eng::shortestReal(value), text);
        EXPECT_EQ(eng::shortestRealByPrintf(value), text);
    }
    // Floats need only enough digits to be told from other floats: 0.1f is "0.1", though widened
    // to double it would need "0.10000000149011612".
    const std::pair<float, const char*> floats[] = {{0.1f, "0.1"}, {768.0f, "768"}, {1e7f, "1e+07"},
                                                    {16777216.0f, "16777216"}, {3.4028235e38f, "3.4028235e+38"}};
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(eng::shortestReal(value), text);
        EXPECT_EQ(eng::shortestRealByPrintf(value), text);
    }
}

#if defined(__cpp_lib_to_chars)

template <class T>
std::string toChars(T v) {
    char buf[64];
    // to_chars writes no terminating null, so the end comes from r.ptr. The longest shortest-form
    // double takes 24 characters, well inside the buffer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T, class Bits>
T fromBits(Bits b) {
    T v;
    // Copying the bytes is the defined way to reinterpret them; Bits must be as wide as T.
    std::memcpy(&v, &b, sizeof v);
    return v;
}

TEST(ShortestReal, PrintfFormMatchesToCharsOnChosenValues) {
    // Includes both zeros, the smallest subnormal and normal doubles, the largest double, and
    // 9007199254740993, which rounds to a neighbour because it needs 54 bits.
    const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 1e20, 1e21, 123456789012345678.0, 1e-5,
                              1.5e-7, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308,
                              100.0, 1234.5, 0.001, 3.14159, 1e16, 9007199254740993.0, 60.0, 1.0 / 60};
    for (double d : doubles) EXPECT_EQ(eng::shortestRealByPrintf(d), toChars(d)) << d;
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 1e20f, 3.4028235e38f, 1e-45f, 1.17549435e-38f,
                            768.0f, 0.75f, 16777217.0f, 1e7f, 123.456f};
    for (float f : floats) EXPECT_EQ(eng::shortestRealByPrintf(f), toChars(f)) << f;
}

TEST(ShortestReal, PrintfFormMatchesToCharsOnRandomBitPatterns) {
    // A fixed seed repeats the same patterns on each run, so a failure can be reproduced.
    std::mt19937_64 rng(25);
    int checked = 0;
    while (checked < 20000) {
        double d = fromBits<double>(uint64_t(rng()));
        float f = fromBits<float>(uint32_t(rng()));
        // Random bits can form infinities or NaN, which are skipped; only finite doubles advance
        // the count.
        if (std::isfinite(d)) {
            ASSERT_EQ(eng::shortestRealByPrintf(d), toChars(d));
            ++checked;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(eng::shortestRealByPrintf(f), toChars(f));
        }
    }
}

#endif  // __cpp_lib_to_chars

}  // namespace
