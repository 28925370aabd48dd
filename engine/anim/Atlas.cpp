/*
 * Builds pages and regions in one pass over the lines. A line without a colon is a name, a line
 * with one is a property of the page or region still open, and a blank line makes the next name a
 * page. A region is checked, and kept or dropped, when the next name or the end of the text closes
 * it. A malformed value that is read ends the whole parse, while an out-of-range number in a
 * region costs just that region.
 */
#include "engine/anim/Atlas.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

std::string trim(const std::string& s) {
    // getline leaves the \r of a Windows line end in place, so it is stripped here. A line of
    // nothing but whitespace comes back empty, which parse takes as a blank line.
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// An empty value gives no items at all, and "1,,2" gives an empty middle item; ints reports both
// as malformed when it needs them.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Atlas numbers are pixels of a page image and are drawn as floats: beyond 2^24 neither holds.
constexpr long long kMaxAtlasNumber = 1 << 24;

enum class Read { Ok, Malformed, OutOfRange };

// Reads `count` integers of a "key: a, b, ..." line.
Read ints(const std::vector<std::string>& values, size_t count, int* out) {
    // Surplus values are ignored.
    if (values.size() < count) return Read::Malformed;
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise be taken for this number's.
        errno = 0;
        long long v = std::strtoll(values[i].c_str(), &end, 10);
        // No digits were read. Text after the digits is accepted, so "12px" reads as 12.
        if (end == values[i].c_str()) return Read::Malformed;
        if (errno == ERANGE || v > kMaxAtlasNumber || v < -kMaxAtlasNumber) return Read::OutOfRange;
        out[i] = int(v);
    }
    return Read::Ok;
}

// Whether the pixels of a region lie inside its page (when the page gives its size).
bool insidePage(const AtlasRegion& r, const AtlasPage& page) {
    if (page.width <= 0 || page.height <= 0) return true;
    bool sideways = r.degrees == 90 || r.degrees == 270;
    // A 100 x 40 region turned by 90 degrees covers 40 x 100 pixels: at x = 200 it ends at 240 and
    // fits a page 256 wide, where unturned it would reach 300.
    int64_t w = sideways ? r.height : r.width, h = sideways ? r.width : r.height;
    return r.x >= 0 && r.y >= 0 && w >= 0 && h >= 0 && r.x + w <= page.width && r.y + h <= page.height;
}

bool readRotate(const std::string& value, int& degrees) {
    if (value == "true") degrees = 90;
    else if (value == "false") degrees = 0;
    else {
        char* end = nullptr;
        long d = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || d % 90 != 0) return false;
        // The remainder keeps the sign of d, hence the added turn: -90 becomes 270, and 450
        // becomes 90.
        degrees = int(((d % 360) + 360) % 360);
    }
    return true;
}

// Applies one "key: values" line to a region.
Read regionProperty(const std::string& key, const std::string& value, AtlasRegion& r, bool& hasOrig) {
    std::vector<std::string> v = splitValues(value);
    // Numbers land here first and reach the region once the whole line has been read, so a failed
    // line leaves the region's fields as they were.
    int n[4] = {0, 0, 0, 0};
    Read got = Read::Ok;
    if (key == "xy") {
        if ((got = ints(v, 2, n)) != Read::Ok) return got;
        r.x = n[0]; r.y = n[1];
    } else if (key == "size") {
        if ((got = ints(v, 2, n)) != Read::Ok) return got;
        r.width = n[0]; r.height = n[1];
    } else if (key == "bounds") {
        if ((got = ints(v, 4, n)) != Read::Ok) return got;
        r.x = n[0]; r.y = n[1]; r.width = n[2]; r.height = n[3];
    } else if (key == "orig") {
        if ((got = ints(v, 2, n)) != Read::Ok) return got;
        r.originalWidth = n[0]; r.originalHeight = n[1];
        hasOrig = true;
    } else if (key == "offset") {
        if ((got = ints(v, 2, n)) != Read::Ok) return got;
        r.offsetX = n[0]; r.offsetY = n[1];
    } else if (key == "offsets") {
        if ((got = ints(v, 4, n)) != Read::Ok) return got;
        r.offsetX = n[0]; r.offsetY = n[1]; r.originalWidth = n[2]; r.originalHeight = n[3];
        hasOrig = true;
    } else if (key == "rotate") {
        return readRotate(value, r.degrees) ? Read::Ok : Read::Malformed;
    }
    return Read::Ok;  // index, split, pad, ...: not needed to draw a region
}

}  // namespace

bool Atlas::parse(const std::string& text, Atlas& out, std::string& error) {
    // Drops any earlier content. After a failure, out still holds what was read before the bad
    // line.
    out = Atlas{};
    std::stringstream in(text);
    std::string raw;
    // Starts true so that the first name is a page even without a blank line above it.
    bool expectPage = true;
    bool hasOrig = false;
    int lineNo = 0;
    bool inRegion = false;
    std::string badRegion;  // why the region being read is skipped, if it is
    // Closes the open region, if there is one, so it can run at every name line. The first reason
    // recorded wins over the page check. The message is built before pop_back, which ends the
    // reference r.
    auto finishRegion = [&] {
        if (!inRegion) return;
        inRegion = false;
        AtlasRegion& r = out.regions_.back();
        if (badRegion.empty() && !insidePage(r, out.pages_[size_t(r.page)])) badRegion = "lies outside its page";
        if (!badRegion.empty()) {
            out.skipped_.push_back({r.name, "region \"" + r.name + "\" skipped: " + badRegion});
            out.regions_.pop_back();
            badRegion.clear();
            return;
        }
        // Without an original size nothing counts as stripped, so the packed size stands in for
        // it.
        if (hasOrig) return;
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
            // Must follow finishRegion, which still needs the flag of the region being closed.
            hasOrig = false;
            if (expectPage) {
                out.pages_.push_back({line, 0, 0});
                expectPage = false;
            } else {
                AtlasRegion r;
                r.name = line;
                // Never -1: expectPage turns false only once a page exists, which also keeps the
                // page lookup in finishRegion within bounds.
                r.page = int(out.pages_.size()) - 1;
                out.regions_.push_back(r);
                inRegion = true;
            }
            continue;
        }
        if (out.pages_.empty()) {
            error = "line " + std::to_string(lineNo) + ": a property before the first page name";
            return false;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // A property after a blank line still belongs to whatever is open, and the next name is
        // then a region, not a page.
        expectPage = false;
        bool ok = true;
        if (!inRegion) {
            if (key == "size") {
                int n[2] = {0, 0};
                // Unlike in a region, an out-of-range page size fails the parse.
                ok = ints(splitValues(value), 2, n) == Read::Ok;
                if (ok) { out.pages_.back().width = n[0]; out.pages_.back().height = n[1]; }
            }
        } else {
            Read got = regionProperty(key, value, out.regions_.back(), hasOrig);
            // An out-of-range number lets reading go on, so the regions after this one still load.
            ok = got != Read::Malformed;
            if (got == Read::OutOfRange && badRegion.empty())
                badRegion = "line " + std::to_string(lineNo) + ": \"" + key + "\" out of range";
        }
        if (!ok) {
            error = "line " + std::to_string(lineNo) + ": bad value for \"" + key + "\"";
            return false;
        }
    }
    // The last region has no following name to close it.
    finishRegion();
    if (out.pages_.empty()) {
        error = "no pages";
        return false;
    }
    return true;
}

bool Atlas::wasSkipped(const std::string& name) const {
    for (const Skipped& s : skipped_)
        if (s.name == name) return true;
    return false;
}

std::vector<std::string> Atlas::problems() const {
    std::vector<std::string> out;
    for (const Skipped& s : skipped_) out.push_back(s.why);
    return out;
}

// With duplicate names the first one wins. The pointer leads into regions_ and ends when the atlas
// is parsed again or destroyed.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace eng
