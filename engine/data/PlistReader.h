#pragma once
// Turns the elements of an XML property list into Value trees. PropertyList.h is the usual entry;
// this is for readers that need the elements themselves (the user-defaults store reads markers
// that a plain Value cannot carry).
#include <string>

#include "engine/data/Value.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace eng {

class PlistReader {
public:
    // The value element of a parsed document: the one child of <plist>, or the root element
    // itself when a file leaves out the <plist> wrapper. Null (with a message) when there is none.
    static const tinyxml2::XMLElement* rootValue(const tinyxml2::XMLDocument& doc, std::string* error);

    // Reads dict, array, string, integer, real, true, false, data (base64) and date (ISO 8601).
    // Number text that is not a clean number is read by its leading number and logged once.
    // False with a message when an element is unknown or a dict is not key / value pairs.
    static bool readElement(const tinyxml2::XMLElement& e, Value& out, std::string* error);

    // Concatenated text of an element's text and CDATA children ("" when it has none).
    static std::string textOf(const tinyxml2::XMLElement& e);

private:
    static bool readDict(const tinyxml2::XMLElement& e, Value& out, std::string* error);
    static bool readArray(const tinyxml2::XMLElement& e, Value& out, std::string* error);
    static Value readInteger(const tinyxml2::XMLElement& e);
    static Value readReal(const tinyxml2::XMLElement& e);
    static Value readDate(const tinyxml2::XMLElement& e);
};

}  // namespace eng
