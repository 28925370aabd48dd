/*
 * Pins down how a Value converts, looks up, copies and compares. Conversions are driven by a table
 * in which each row pairs one value with its expected int, double, bool and string. The other
 * tests build nested maps and arrays and check that odd lookups give null and that copies stay
 * independent.
 */
#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

struct Conversion {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

// Doubles lose their fraction on the way to int (-12.7 gives -12), and 1e20 is clamped to the
// largest int. Strings are read up to the first character that does not fit, so " 42px" gives 42.
// A string is true unless it is empty, "0" or "false", so "abc" is true although its number is 0.
TEST(Value, ConversionsNeverFail) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Conversion cases[] = {
        {Value(), 0, 0, false, ""},
        {Value(true), 1, 1, true, "true"},
        {Value(false), 0, 0, false, "false"},
        {Value(12), 12, 12, true, "12"},
        {Value(-3), -3, -3, true, "-3"},
        {Value(12.7), 12, 12.7, true, "12.7"},
        {Value(-12.7), -12, -12.7, true, "-12.7"},
        {Value(0.0), 0, 0, false, "0"},
        {Value(1e20), std::numeric_limits<int>::max(), 1e20, true, "1e+20"},
        {Value(nan), 0, nan, true, "nan"},
        {Value("12"), 12, 12, true, "12"},
        {Value("12.7"), 12, 12.7, true, "12.7"},
        {Value(" 42px"), 42, 42, true, " 42px"},
        {Value("-7"), -7, -7, true, "-7"},
        {Value("1e3"), 1000, 1000, true, "1e3"},
        {Value("abc"), 0, 0, true, "abc"},
        {Value("true"), 0, 0, true, "true"},
        {Value("YES"), 0, 0, true, "YES"},
        {Value("false"), 0, 0, false, "false"},
        {Value("0"), 0, 0, false, "0"},
        {Value(""), 0, 0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0, false, ""},
        {Value::data({1, 2}), 0, 0, false, ""},
        {Value::date(86400, "1970-01-02T00:00:00Z"), 86400, 86400, false, "1970-01-02T00:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString + " / type " + std::to_string(static_cast<int>(c.value.type())));
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is not equal to itself, so an ordinary comparison would fail even for the correct
        // result.
        if (std::isnan(c.value.asDouble())) {
            EXPECT_TRUE(std::isnan(c.asDouble)) << "only NaN may read NaN";
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    // This is 2^53 + 1, which a double rounds to 9007199254740992. The exact result shows that the
    // string was not parsed through a double.
    EXPECT_EQ(Value("9007199254740993").asInt64(), 9007199254740993LL) << "large whole numbers stay exact";
}

TEST(Value, LookupsOfAbsentOrWrongTypeGiveNull) {
    Value map(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    EXPECT_EQ(map["list"][1].asString(), "two");
    EXPECT_TRUE(map["list"][2].isNull());
    // A failed lookup gives a null Value that can be indexed again, so a chain needs no check at
    // each step.
    EXPECT_TRUE(map["missing"]["deeper"].isNull());
    EXPECT_TRUE(map[0].isNull());
    EXPECT_TRUE(map.has("list"));
    EXPECT_FALSE(map["list"].has("list"));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map["list"].size(), 2u);
    EXPECT_EQ(Value("text").size(), 0u);
}

TEST(Value, CopiesDoNotSeeEachOthersEdits) {
    Value a(ValueMap{{"x", Value(1)}});
    Value b = a;
    // Editing through mutableMap() must not reach the value that b was copied from, even for a key
    // both hold.
    b.mutableMap()["x"] = Value(2);
    b.mutableMap()["y"] = Value(3);
    EXPECT_EQ(a["x"].asInt(), 1);
    EXPECT_FALSE(a.has("y"));
    EXPECT_EQ(b["x"].asInt(), 2);

    Value list(ValueVector{Value(1)});
    Value copy = list;
    copy.mutableArray().push_back(Value(2));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(copy.size(), 2u);

    Value scalar(5);
    // Asking a non-array for its mutable array turns it into an empty one first, and the 5 is
    // lost.
    scalar.mutableArray().push_back(Value("now a list"));
    EXPECT_EQ(scalar.type(), Value::Type::Array);
    EXPECT_EQ(scalar[0].asString(), "now a list");
}

TEST(Value, EqualityComparesTypeAndContent) {
    EXPECT_EQ(Value(ValueMap{{"a", Value(ValueVector{Value(1.5), Value::data({7})})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value(1.5), Value::data({7})})}}));
    // Equal numbers of different types are not equal values.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value::data({1}), Value::data({2}));
    EXPECT_EQ(Value(), Value());
}

}  // namespace
