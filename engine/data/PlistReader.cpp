/*
 * Walks a tinyxml2 tree and builds the matching Value tree. rootValue picks the starting element,
 * readElement chooses by tag name, and readDict and readArray call it again for their children.
 * Structural faults stop the walk and pass false up through the callers with a message, while
 * badly written numbers and dates are logged and still give a value.
 */
#include "engine/data/PlistReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/data/Base64.h"
#include "engine/data/IsoDate.h"

namespace eng {
namespace {

// The documents are parsed with whitespace preserved, so numbers and dates may arrive with line
// breaks and indents around them.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Returns false so that a caller can report and leave in one statement.
bool fail(std::string* error, const std::string& message, const tinyxml2::XMLElement& e) {
    if (error) *error = message + " (line " + std::to_string(e.GetLineNum()) + ")";
    return false;
}

void logLooseNumber(const char* kind, const std::string& text, const Value& read) {
    // Kind and text form the log key, so the same bad text repeated through a file is reported
    // once.
    logOnce(std::string("plist-number:") + kind + text,
            std::string("plist: <") + kind + "> \"" + text + "\" is not a clean number, read as " +
                read.asString());
}

}  // namespace

const tinyxml2::XMLElement* PlistReader::rootValue(const tinyxml2::XMLDocument& doc,
                                                   std::string* error) {
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) {
        if (error) *error = "no root element";
        return nullptr;
    }
    // The <plist> wrapper is optional; without it the root element is itself the value.
    if (std::strcmp(root->Name(), "plist") != 0) return root;
    const tinyxml2::XMLElement* value = root->FirstChildElement();
    if (!value && error) *error = "empty <plist>";
    return value;
}

std::string PlistReader::textOf(const tinyxml2::XMLElement& e) {
    std::string text;
    // A comment inside an element splits its text into several nodes: ab, a comment, then cd reads
    // as "abcd".
    for (const tinyxml2::XMLNode* n = e.FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLText* t = n->ToText()) text += t->Value();
    }
    return text;
}

// On failure out may hold a partly read tree, so callers discard it.
bool PlistReader::readElement(const tinyxml2::XMLElement& e, Value& out, std::string* error) {
    const char* name = e.Name();
    if (std::strcmp(name, "dict") == 0) return readDict(e, out, error);
    if (std::strcmp(name, "array") == 0) return readArray(e, out, error);
    if (std::strcmp(name, "string") == 0) {
        out = Value(textOf(e));
    } else if (std::strcmp(name, "integer") == 0) {
        out = readInteger(e);
    } else if (std::strcmp(name, "real") == 0) {
        out = readReal(e);
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else if (std::strcmp(name, "data") == 0) {
        out = Value::data(Base64::decode(textOf(e)));
    } else if (std::strcmp(name, "date") == 0) {
        out = readDate(e);
    } else {
        return fail(error, std::string("unknown element <") + name + ">", e);
    }
    return true;
}

bool PlistReader::readDict(const tinyxml2::XMLElement& e, Value& out, std::string* error) {
    ValueMap& map = out.mutableMap();
    // A repeated key reaches a slot that is already filled; clearing keeps the earlier dict's
    // entries out of the later one.
    map.clear();
    for (const tinyxml2::XMLElement* k = e.FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0)
            return fail(error, std::string("<") + k->Name() + "> in a <dict> where a <key> belongs", *k);
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (!v) return fail(error, "<key>" + textOf(*k) + "</key> has no value", *k);
        // Filling the slot in place spares a copy of every nested tree.
        if (!readElement(*v, map[textOf(*k)], error)) return false;
        // Moves onto the value, and the loop's own step then goes to the next key, so elements are
        // taken in pairs.
        k = v;
    }
    return true;
}

bool PlistReader::readArray(const tinyxml2::XMLElement& e, Value& out, std::string* error) {
    ValueVector& items = out.mutableArray();
    items.clear();
    for (const tinyxml2::XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
        items.emplace_back();
        // The reference from back() is used up before the next emplace_back can move the items.
        if (!readElement(*c, items.back(), error)) return false;
    }
    return true;
}

Value PlistReader::readInteger(const tinyxml2::XMLElement& e) {
    std::string text = trimmed(textOf(e));
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old error would make
    // a good number look bad.
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // "42" passes here. "42px" stops at p, and a number beyond 64 bits sets errno; both go through
    // the Value conversion below and are logged.
    if (!text.empty() && *end == '\0' && errno == 0) return Value(static_cast<int64_t>(n));
    Value read(Value(text).asInt64());
    logLooseNumber("integer", text, read);
    return read;
}

Value PlistReader::readReal(const tinyxml2::XMLElement& e) {
    std::string text = trimmed(textOf(e));
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // strtod also takes "nan" and "+infinity", so the special values formatReal writes read back
    // as clean numbers.
    if (!text.empty() && *end == '\0') return Value(d);
    Value read(Value(text).asDouble());
    logLooseNumber("real", text, read);
    return read;
}

Value PlistReader::readDate(const tinyxml2::XMLElement& e) {
    std::string text = trimmed(textOf(e));
    double seconds = 0;
    // A failed parse leaves seconds at 0, hence 1970. The text is handed on with the number either
    // way.
    if (!IsoDate::parse(text, seconds))
        logOnce("plist-date:" + text, "plist: <date> \"" + text + "\" is not an ISO 8601 date, read as 1970");
    return Value::date(seconds, text);
}

}  // namespace eng
