/*
 * Checks the JSON reader and writer against each other and against fixed texts. Trees of Value are
 * written, parsed back and compared for both content and number kind, while malformed input must
 * give a null value and a reason.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <limits>

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

TEST(Json, RoundTripKeepsTypesAndValues) {
    // The integer is -(2^53 + 1), which a double cannot hold, so a detour through floating point
    // would change it and fail the comparison.
    Value tree(ValueMap{
        {"null", Value()},
        {"bool", Value(false)},
        {"int", Value(int64_t(-9007199254740993LL))},
        {"real", Value(0.1)},
        {"whole real", Value(2.0)},
        {"text", Value("quote \" backslash \\ newline \n \xE2\x80\xA6")},
        {"list", Value(ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{})})},
        {"nested", Value(ValueMap{{"k", Value(ValueVector{Value("v")})}})},
    });
    for (bool pretty : {false, true}) {
        SCOPED_TRACE(pretty ? "pretty" : "compact");
        Value back;
        std::string error;
        ASSERT_TRUE(eng::parseJson(eng::writeJson(tree, pretty), back, &error)) << error;
        EXPECT_EQ(back, tree);
        EXPECT_EQ(back["whole real"].type(), Value::Type::Double) << "2.0 must not come back as an int";
    }
    // Keys come out sorted, "a" before "b", although "b" is listed first.
    EXPECT_EQ(eng::writeJson(Value(ValueMap{{"b", Value(1)}, {"a", Value(true)}})), R"({"a":true,"b":1})");
}

TEST(Json, ValuesWithoutAJsonFormGetAPlainOne) {
    // The literal is split after \xFF because a hex escape would otherwise swallow the following
    // "b" as another digit.
    Value tree(ValueMap{{"nan", Value(std::numeric_limits<double>::quiet_NaN())},
                        {"bytes", Value::data({'H', 'i'})},
                        {"when", Value::date(0, "1970-01-01T00:00:00Z")},
                        {"bad utf8", Value(std::string("a\xFF" "b"))}});
    // The invalid byte becomes U+FFFD (EF BF BD), the two bytes "Hi" become base64 and NaN becomes
    // null.
    EXPECT_EQ(eng::writeJson(tree),
              "{\"bad utf8\":\"a\xEF\xBF\xBD" "b\",\"bytes\":\"SGk=\",\"nan\":null,"
              "\"when\":\"1970-01-01T00:00:00Z\"}");
}

TEST(Json, ParsesNumbersByKind) {
    Value v;
    // The fourth number is 2^64 - 1, above the int64_t maximum of 9223372036854775807.
    ASSERT_TRUE(eng::parseJson(R"([1, -2, 1.5, 18446744073709551615, 1e2])", v));
    EXPECT_EQ(v[0].type(), Value::Type::Int);
    EXPECT_EQ(v[1].asInt(), -2);
    EXPECT_EQ(v[2].type(), Value::Type::Double);
    EXPECT_EQ(v[3].type(), Value::Type::Double) << "beyond 64-bit signed";
    EXPECT_DOUBLE_EQ(v[4].asDouble(), 100.0);
}

TEST(Json, BrokenTextFailsWithAReason) {
    for (const char* text : {"", "{", R"({"a": })", "[1, 2,]", "{'a': 1}", "tru"}) {
        SCOPED_TRACE(text);
        // Starts out non-null so that the isNull check proves a failed parse resets the output.
        Value v(1);
        std::string error;
        EXPECT_FALSE(eng::parseJson(text, v, &error));
        EXPECT_TRUE(v.isNull());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
