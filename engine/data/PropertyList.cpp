/*
 * Joins the XML parser, the plist reader and writer and the file lookup into three calls. Loading
 * resolves the name, reads the text and hands it to parsePlist; that function reports faults
 * through its result, and loadPlistFile turns them into log lines.
 */
#include "engine/data/PropertyList.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PlistReader.h"
#include "engine/data/PlistWriter.h"

namespace eng {

bool parsePlist(const std::string& xml, Value& out, std::string* error) {
    out = Value();
    // Preserving whitespace keeps the blanks at either end of a <string>; the number and date
    // readers trim for themselves.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        if (error) *error = std::string("XML: ") + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = PlistReader::rootValue(doc, error);
    if (!root) return false;
    if (!PlistReader::readElement(*root, out, error)) {
        // Drops whatever was read before the fault, so no half-filled tree gets out.
        out = Value();
        return false;
    }
    return true;
}

Value loadPlistFile(const std::string& nameOrPath) {
    std::string path = FileUtils::instance().fullPathFor(nameOrPath);
    if (path.empty()) {
        logOnce("plist-missing:" + nameOrPath, "plist: file not found: " + nameOrPath);
        return {};
    }
    std::string xml;
    if (!FileUtils::readText(path, xml)) {
        logOnce("plist-unreadable:" + path, "plist: cannot read " + path);
        return {};
    }
    Value out;
    std::string error;
    if (!parsePlist(xml, out, &error)) {
        // The error is part of the key, so a file that breaks in a new way is logged again.
        logOnce("plist-broken:" + path + error, "plist: broken file " + path + ": " + error);
        return {};
    }
    return out;
}

std::string writePlist(const Value& root) { return PlistWriter::document(root); }

}  // namespace eng
