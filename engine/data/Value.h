#pragma once
// A loosely typed value tree, as read from property lists and JSON.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Data, Date, Array, Map };

    Value() = default;
    Value(bool b) : type_(Type::Bool), i_(b) {}  // NOLINT
    Value(int i) : type_(Type::Int), i_(i) {}  // NOLINT
    Value(int64_t i) : type_(Type::Int), i_(i) {}  // NOLINT
    Value(double d) : type_(Type::Double), d_(d) {}  // NOLINT
    Value(float d) : type_(Type::Double), d_(d) {}  // NOLINT
    Value(const char* s) : type_(Type::String), s_(s) {}  // NOLINT
    Value(std::string s) : type_(Type::String), s_(std::move(s)) {}  // NOLINT
    Value(ValueVector v) : type_(Type::Array), a_(std::make_shared<ValueVector>(std::move(v))) {}  // NOLINT
    Value(ValueMap m) : type_(Type::Map), m_(std::make_shared<ValueMap>(std::move(m))) {}  // NOLINT

    static Value data(std::vector<uint8_t> bytes);
    // A date as seconds since 1970-01-01 UTC; its text form is kept as read.
    static Value date(double seconds, std::string text);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Double || type_ == Type::Bool; }

    // Conversions never fail: a string is parsed as a number (leading number only, else 0),
    // a number formatted as text, anything else reads 0 / false / "".
    // Numbers: a real truncates towards zero into the target range ("12.7" -> 12), NaN reads 0;
    // bool reads 0 / 1. A string is false only when it is "", "0" or "false".
    // A date reads its seconds as a number and its text as a string.
    // Copies share containers; mutableArray() / mutableMap() clone a shared one first.
    int asInt() const;
    int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::string asString() const;

    const std::vector<uint8_t>& asData() const;
    const ValueVector& asArray() const;  // empty when not an array
    const ValueMap& asMap() const;       // empty when not a map
    ValueVector& mutableArray();         // turns this into an array when it is not one
    ValueMap& mutableMap();              // turns this into a map when it is not one

    // Map lookup: a null value when absent or when this is not a map.
    const Value& operator[](const std::string& key) const;
    // Array index: a null value when out of range or when this is not an array.
    const Value& operator[](size_t index) const;
    bool has(const std::string& key) const;
    size_t size() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::Null;
    int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
    std::shared_ptr<ValueVector> a_;
    std::shared_ptr<ValueMap> m_;
    std::shared_ptr<std::vector<uint8_t>> bytes_;
};

}  // namespace eng
