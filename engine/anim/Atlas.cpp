#include "engine/anim/Atlas.h"

#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Reads `count` integers of a "key: a, b, ..." line; false when fewer are there.
bool ints(const std::vector<std::string>& values, size_t count, int* out) {
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = int(std::strtol(values[i].c_str(), &end, 10));
        if (end == values[i].c_str()) return false;
    }
    return true;
}

bool readRotate(const std::string& value, int& degrees) {
    if (value == "true") degrees = 90;
    else if (value == "false") degrees = 0;
    else {
        char* end = nullptr;
        long d = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || d % 90 != 0) return false;
        degrees = int(((d % 360) + 360) % 360);
    }
    return true;
}

// Applies one "key: values" line to a region; false for a malformed value.
bool regionProperty(const std::string& key, const std::string& value, AtlasRegion& r, bool& hasOrig) {
    std::vector<std::string> v = splitValues(value);
    int n[4] = {0, 0, 0, 0};
    if (key == "xy") {
        if (!ints(v, 2, n)) return false;
        r.x = n[0]; r.y = n[1];
    } else if (key == "size") {
        if (!ints(v, 2, n)) return false;
        r.width = n[0]; r.height = n[1];
    } else if (key == "bounds") {
        if (!ints(v, 4, n)) return false;
        r.x = n[0]; r.y = n[1]; r.width = n[2]; r.height = n[3];
    } else if (key == "orig") {
        if (!ints(v, 2, n)) return false;
        r.originalWidth = n[0]; r.originalHeight = n[1];
        hasOrig = true;
    } else if (key == "offset") {
        if (!ints(v, 2, n)) return false;
        r.offsetX = n[0]; r.offsetY = n[1];
    } else if (key == "offsets") {
        if (!ints(v, 4, n)) return false;
        r.offsetX = n[0]; r.offsetY = n[1]; r.originalWidth = n[2]; r.originalHeight = n[3];
        hasOrig = true;
    } else if (key == "rotate") {
        return readRotate(value, r.degrees);
    }
    return true;  // index, split, pad, ...: not needed to draw a region
}

}  // namespace

bool Atlas::parse(const std::string& text, Atlas& out, std::string& error) {
    out = Atlas{};
    std::stringstream in(text);
    std::string raw;
    bool expectPage = true;
    bool hasOrig = false;
    int lineNo = 0;
    auto finishRegion = [&] {
        if (out.regions_.empty() || hasOrig) return;
        AtlasRegion& r = out.regions_.back();
        r.originalWidth = r.width;
        r.originalHeight = r.height;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            hasOrig = false;
            if (expectPage) {
                out.pages_.push_back({line, 0, 0});
                expectPage = false;
            } else {
                AtlasRegion r;
                r.name = line;
                r.page = int(out.pages_.size()) - 1;
                out.regions_.push_back(r);
            }
            continue;
        }
        if (out.pages_.empty()) {
            error = "line " + std::to_string(lineNo) + ": a property before the first page name";
            return false;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        expectPage = false;
        bool ok = true;
        if (out.regions_.empty() || out.regions_.back().page != int(out.pages_.size()) - 1) {
            if (key == "size") {
                int n[2] = {0, 0};
                ok = ints(splitValues(value), 2, n);
                if (ok) { out.pages_.back().width = n[0]; out.pages_.back().height = n[1]; }
            }
        } else {
            ok = regionProperty(key, value, out.regions_.back(), hasOrig);
        }
        if (!ok) {
            error = "line " + std::to_string(lineNo) + ": bad value for \"" + key + "\"";
            return false;
        }
    }
    finishRegion();
    if (out.pages_.empty()) {
        error = "no pages";
        return false;
    }
    return true;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace eng
