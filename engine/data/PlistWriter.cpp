/*
 * Serialises a Value tree to property list XML by appending to one string. writeValue sends
 * containers to writeDict and writeArray, which call it back one level deeper, so nesting depth
 * sets both the indent and the recursion. What the format cannot hold is dropped and logged once
 * rather than failing the write.
 */
#include "engine/data/PlistWriter.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/Base64.h"
#include "engine/data/IsoDate.h"
#include "engine/data/ShortestReal.h"

namespace eng {
namespace {

// A template so that a float is formatted as a float: 0.1f widened to double first would need
// 0.10000000149011612 to read back exactly.
template <class T>
std::string realText(T d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    return shortestReal(d);
}

void logNullLeftOut() {
    logOnce("plist-null", "plist: a null value has no plist form and was left out");
}

// A file with such a character would not parse again, so one odd string cannot cost a
// whole store.
void logControlDropped() {
    logOnce("plist-control", "plist: a control character has no XML form and was left out");
}

}  // namespace

const char* PlistWriter::prologue() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

const char* PlistWriter::epilogue() { return "</plist>\n"; }

std::string PlistWriter::document(const Value& root) {
    std::string out = prologue();
    // The root starts at depth 0, so it is not indented under the <plist> line.
    if (!root.isNull()) writeValue(out, root, 0);
    out += epilogue();
    return out;
}

std::string PlistWriter::formatReal(double d) { return realText(d); }
std::string PlistWriter::formatReal(float f) { return realText(f); }

void PlistWriter::writeEscaped(std::string& out, const std::string& s) {
    for (char c : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control characters below; unsigned, they are kept.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#13;";  // a raw CR would be folded into the newline
        else if (u < 0x20 && c != '\t' && c != '\n') logControlDropped();
        else out += c;
    }
}

void PlistWriter::writeKey(std::string& out, const std::string& key, int depth) {
    indent(out, depth);
    out += "<key>";
    writeEscaped(out, key);
    out += "</key>\n";
}

void PlistWriter::writeValue(std::string& out, const Value& v, int depth) {
    using T = Value::Type;
    if (v.type() == T::Map) return writeDict(out, v, depth);
    if (v.type() == T::Array) return writeArray(out, v, depth);
    // Returns before the indent is written, so a null leaves no blank line behind.
    if (v.type() == T::Null) return logNullLeftOut();
    indent(out, depth);
    switch (v.type()) {
        case T::Bool: out += v.asBool() ? "<true/>" : "<false/>"; break;
        case T::Int: out += "<integer>" + std::to_string(v.asInt64()) + "</integer>"; break;
        case T::Double: out += "<real>" + formatReal(v.asDouble()) + "</real>"; break;
        case T::String:
            out += "<string>";
            writeEscaped(out, v.asString());
            out += "</string>";
            break;
        case T::Data: out += "<data>" + Base64::encode(v.asData()) + "</data>"; break;
        // A Date gives its time as seconds through asDouble, which is what IsoDate::format takes.
        case T::Date: out += "<date>" + IsoDate::format(v.asDouble()) + "</date>"; break;
        // Map, Array and Null have already returned above.
        default: break;
    }
    out += '\n';
}

void PlistWriter::writeDict(std::string& out, const Value& v, int depth) {
    indent(out, depth);
    if (v.asMap().empty()) {
        out += "<dict/>\n";
        return;
    }
    out += "<dict>\n";
    for (const auto& [key, item] : v.asMap()) {
        // Checked before the key goes out: writeValue would skip the null by itself, but leave a
        // <key> with no value after it, and a dict must be key / value pairs.
        if (item.isNull()) {
            logNullLeftOut();
            continue;
        }
        writeKey(out, key, depth + 1);
        writeValue(out, item, depth + 1);
    }
    indent(out, depth);
    out += "</dict>\n";
}

void PlistWriter::writeArray(std::string& out, const Value& v, int depth) {
    indent(out, depth);
    if (v.asArray().empty()) {
        out += "<array/>\n";
        return;
    }
    out += "<array>\n";
    // Nulls vanish here and later items move up: 1, null, 2 is written as two elements, so
    // positions are not kept.
    for (const Value& item : v.asArray()) writeValue(out, item, depth + 1);
    indent(out, depth);
    out += "</array>\n";
}

}  // namespace eng
