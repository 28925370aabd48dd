/*
 * type_ decides which field counts: Bool and Int share i_, Double and Date use d_, String and Date
 * use s_, and the containers sit behind shared pointers. Conversions branch on type_ and fall back
 * to zero, false or empty; text passes through parseLeadingNumber() and reals through
 * clampToInteger() on the way to an integer. Failed lookups return a reference to one shared null,
 * and the mutable accessors clone shared containers before handing them out.
 */
#include "engine/data/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/data/ShortestReal.h"

namespace eng {
namespace {

// Being a Value itself, the shared null can be indexed again, so root["a"]["b"] works when "a" is
// absent.
const Value& nullValue() {
    static const Value v;
    return v;
}

// Reads the number a text starts with (after blanks): "12" -> 12, "12.7" -> 12.7, "7px" -> 7.
// Whole numbers are kept exact in `whole`; anything that is not a number reads 0.
struct LeadingNumber {
    bool isWhole = true;
    int64_t whole = 0;
    double real = 0;
};

LeadingNumber parseLeadingNumber(const std::string& s) {
    LeadingNumber n;
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    long long w = std::strtoll(begin, &end, 10);
    bool overflow = errno == ERANGE;
    // For "12.7" strtoll stops at the point, so the text goes on to strtod. Twenty nines overflow
    // and take the same way, to be clamped later by the integer conversions.
    if (end != begin && *end != '.' && *end != 'e' && *end != 'E' && !overflow) {
        n.whole = w;
        n.real = static_cast<double>(w);
        return n;
    }
    double d = std::strtod(begin, &end);
    // The text "nan" reads 0, but "inf" is kept and clamps to the largest integer.
    if (end == begin || std::isnan(d)) return n;
    n.isWhole = false;
    n.real = d;
    return n;
}

// Truncates towards zero into the range of T; NaN reads 0.
template <class T>
T clampToInteger(double d) {
    if (std::isnan(d)) return 0;
    // For int64_t the maximum rounds up to 2^63 as a double. Testing with >= catches that value
    // too, which the cast below could not represent.
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}

std::string formatDouble(double d) {
    // shortestReal() takes finite values only, so these are handled first.
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    return shortestReal(d);
}

}  // namespace

Value Value::data(std::vector<uint8_t> bytes) {
    Value v;
    v.type_ = Type::Data;
    v.bytes_ = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return v;
}

Value Value::date(double seconds, std::string text) {
    Value v;
    v.type_ = Type::Date;
    v.d_ = seconds;
    v.s_ = std::move(text);
    return v;
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return i_;
        case Type::Double:
        case Type::Date: return clampToInteger<int64_t>(d_);
        case Type::String: {
            LeadingNumber n = parseLeadingNumber(s_);
            return n.isWhole ? n.whole : clampToInteger<int64_t>(n.real);
        }
        default: return 0;
    }
}

int Value::asInt() const {
    if (type_ == Type::Double || type_ == Type::Date) return clampToInteger<int>(d_);
    int64_t v = asInt64();
    // An Int or a string of 5000000000 gives 2147483647 instead of wrapping round.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return static_cast<double>(i_);
        case Type::Double:
        case Type::Date: return d_;
        // parseLeadingNumber() fills real for whole numbers too, so isWhole need not be checked.
        case Type::String: return parseLeadingNumber(s_).real;
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return i_ != 0;
        case Type::Double: return d_ != 0;
        // The text is compared, not parsed: "0.0" is true although it reads 0 as a number.
        case Type::String: return !(s_.empty() || s_ == "0" || s_ == "false");
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return i_ ? "true" : "false";
        case Type::Int: return std::to_string(i_);
        case Type::Double: return formatDouble(d_);
        case Type::String:
        case Type::Date: return s_;
        default: return {};
    }
}

const std::vector<uint8_t>& Value::asData() const {
    static const std::vector<uint8_t> empty;
    return type_ == Type::Data && bytes_ ? *bytes_ : empty;
}

const ValueVector& Value::asArray() const {
    static const ValueVector empty;
    return type_ == Type::Array && a_ ? *a_ : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    return type_ == Type::Map && m_ ? *m_ : empty;
}

// Copies share their containers; the first change through a shared copy clones it, so a copy
// never sees another's edits.
ValueVector& Value::mutableArray() {
    // Contents of another type are dropped. The clone is made during this call, so fetch the
    // reference again after copying the Value instead of keeping an old one.
    if (type_ != Type::Array || !a_) {
        *this = Value(ValueVector{});
    } else if (a_.use_count() > 1) {
        a_ = std::make_shared<ValueVector>(*a_);
    }
    return *a_;
}

ValueMap& Value::mutableMap() {
    if (type_ != Type::Map || !m_) {
        *this = Value(ValueMap{});
    } else if (m_.use_count() > 1) {
        // The clone is one level deep: nested containers stay shared until they are changed
        // through their own mutable call.
        m_ = std::make_shared<ValueMap>(*m_);
    }
    return *m_;
}

const Value& Value::operator[](const std::string& key) const {
    if (type_ != Type::Map || !m_) return nullValue();
    auto it = m_->find(key);
    return it == m_->end() ? nullValue() : it->second;
}

const Value& Value::operator[](size_t index) const {
    if (type_ != Type::Array || !a_ || index >= a_->size()) return nullValue();
    return (*a_)[index];
}

bool Value::has(const std::string& key) const {
    return type_ == Type::Map && m_ && m_->count(key) > 0;
}

size_t Value::size() const {
    if (type_ == Type::Array) return a_ ? a_->size() : 0;
    if (type_ == Type::Map) return m_ ? m_->size() : 0;
    return 0;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: Int 1 differs from Double 1.0 and from Bool true.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool:
        case Type::Int: return i_ == o.i_;
        // NaN is made equal to NaN, so a tree holding one still equals its copy.
        case Type::Double: return d_ == o.d_ || (std::isnan(d_) && std::isnan(o.d_));
        case Type::String: return s_ == o.s_;
        // Only the seconds count; two dates written differently can be equal.
        case Type::Date: return d_ == o.d_;
        case Type::Data: return asData() == o.asData();
        case Type::Array: return asArray() == o.asArray();
        case Type::Map: return asMap() == o.asMap();
    }
    return false;
}

}  // namespace eng
