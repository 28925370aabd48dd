#pragma once
// Writes Value trees as XML property lists in the layout Apple's tools use (tab indents).
#include <string>

#include "engine/data/Value.h"

namespace eng {

class PlistWriter {
public:
    // A whole document: XML declaration, DOCTYPE, <plist version="1.0"> and the value.
    // A null root gives an empty <plist>.
    static std::string document(const Value& root);

    static const char* prologue();  // declaration, DOCTYPE and the opening <plist> line
    static const char* epilogue();  // "</plist>\n"

    // One value element at the given indent depth, ending with a newline. Null values have no
    // plist form: inside a dict or array they are left out (logged once).
    static void writeValue(std::string& out, const Value& v, int depth);
    static void writeKey(std::string& out, const std::string& key, int depth);
    // XML text with &, < and > escaped and CR kept as &#13;; control characters that XML 1.0
    // cannot hold are left out (logged once).
    static void writeEscaped(std::string& out, const std::string& s);

    // Shortest text that reads back to the same number; "nan", "+infinity", "-infinity".
    static std::string formatReal(double d);
    static std::string formatReal(float f);

private:
    static void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth), '\t'); }
    static void writeDict(std::string& out, const Value& v, int depth);
    static void writeArray(std::string& out, const Value& v, int depth);
};

}  // namespace eng
