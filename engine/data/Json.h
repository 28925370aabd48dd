#pragma once
// JSON to and from Value trees (nlohmann-json underneath).
//
// Reading: null, bool, whole numbers (Int; beyond 64 bits Double), other numbers (Double),
// strings, arrays, objects (Map; a repeated key keeps its last value).
// Writing: Data as a base64 string, Date as its ISO 8601 text, NaN and infinities as null,
// invalid UTF-8 replaced by U+FFFD. Map keys come out sorted.
#include <string>

#include "engine/data/Value.h"

namespace eng {

// On failure `out` is null, false is returned and `error` (when given) says what and where.
bool parseJson(const std::string& text, Value& out, std::string* error = nullptr);

// Compact, or indented by two spaces when `pretty`.
std::string writeJson(const Value& v, bool pretty = false);

}  // namespace eng
