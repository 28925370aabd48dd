/*
 * Translates between nlohmann's json tree and Value by two recursive functions, one for each
 * direction, with parseJson and writeJson as thin wrappers around them. The trip is not symmetric:
 * Data and Date are written as strings, and strings are read back as plain strings.
 */
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/data/Base64.h"
#include "engine/data/IsoDate.h"

namespace eng {
namespace {

using nlohmann::json;

Value fromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return Value(j.get<bool>());
        case json::value_t::number_integer: return Value(j.get<int64_t>());
        // The parser gives whole numbers without a minus sign as unsigned. Up to
        // 9223372036854775807 they fit Int; one more becomes a Double, which may lose low digits.
        case json::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Value(static_cast<int64_t>(u));
            return Value(static_cast<double>(u));
        }
        case json::value_t::number_float: return Value(j.get<double>());
        case json::value_t::string: return Value(j.get<std::string>());
        case json::value_t::array: {
            ValueVector items;
            items.reserve(j.size());
            for (const json& item : j) items.push_back(fromJson(item));
            return Value(std::move(items));
        }
        case json::value_t::object: {
            ValueMap map;
            for (auto it = j.begin(); it != j.end(); ++it) map[it.key()] = fromJson(it.value());
            return Value(std::move(map));
        }
        default: return {};
    }
}

json toJson(const Value& v) {
    using T = Value::Type;
    switch (v.type()) {
        case T::Null: return nullptr;
        case T::Bool: return v.asBool();
        case T::Int: return v.asInt64();
        case T::Double: return v.asDouble();  // NaN and infinities dump as null
        case T::String: return v.asString();
        case T::Data: return Base64::encode(v.asData());
        // A date that carries its text is written with that text, so its zone and fraction
        // survive; otherwise the text is made from the seconds.
        case T::Date: return v.asString().empty() ? IsoDate::format(v.asDouble()) : v.asString();
        case T::Array: {
            // Made an array explicitly, since an untouched json value is null and an empty array
            // would be written as null.
            json a = json::array();
            for (const Value& item : v.asArray()) a.push_back(toJson(item));
            return a;
        }
        case T::Map: {
            json o = json::object();
            for (const auto& [key, item] : v.asMap()) o[key] = toJson(item);
            return o;
        }
    }
    return nullptr;
}

}  // namespace

bool parseJson(const std::string& text, Value& out, std::string* error) {
    out = Value();
    try {
        // The assignment happens after both calls succeed, so a throw leaves out null.
        out = fromJson(json::parse(text));
        return true;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string writeJson(const Value& v, bool pretty) {
    // An indent of -1 means one line. The replace handler matters because the default one throws
    // on invalid UTF-8.
    return toJson(v).dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace eng
