#pragma once
// XML property lists (Apple's plist format) to and from Value trees.
//
// Types: <dict> -> Map, <array> -> Array, <string> -> String, <integer> -> Int, <real> -> Double,
// <true/>/<false/> -> Bool, <data> (base64) -> Data, <date> (ISO 8601) -> Date.
// Read numbers through the Value conversions: a key written as <real> or <integer>, or as a
// <string> holding digits, reads the same through asInt() / asFloat().
#include <string>

#include "engine/data/Value.h"

namespace eng {

// Parses a whole document. On failure `out` is null, false is returned and `error` (when given)
// says what and where; nothing is logged.
bool parsePlist(const std::string& xml, Value& out, std::string* error = nullptr);

// Resolves a name through FileUtils (search paths) or takes an absolute path, and parses it.
// A missing or broken file logs one line (once per name and fault) and gives a null Value.
Value loadPlistFile(const std::string& nameOrPath);

// The whole document for a value (see PlistWriter for the layout).
std::string writePlist(const Value& root);

}  // namespace eng
