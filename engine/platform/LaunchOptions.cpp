/*
 * Turns the command line into LaunchOptions and later writes the --set pairs into the
 * user-defaults store. parse checks each --set value but keeps it as text; applyDefaultsOverrides
 * reads that text again with the same readSetValue to pick the stored type, so both steps agree on
 * what a value is. The store therefore has to be open before the second step, not during parsing.
 * A failed parse returns at once with a message, leaving the options read so far in place.
 */
#include "engine/platform/LaunchOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {

// How a --set value is stored.
struct SetValue {
    // The kind says which field below holds the value. For String none does, and the caller uses
    // the original text.
    enum class Kind { Bool, Int, Float, String } kind = Kind::String;
    bool b = false;
    int i = 0;
    float f = 0;
};

// Scanners for the number forms of a --set value, written out rather than as regular
// expressions: std::regex recurses once a character and overflows the stack on a long value.
size_t digitsAt(const std::string& v, size_t i) {
    // Counts digits from i and gives 0 at or past the end, so callers may pass an index beyond the
    // last character.
    size_t j = i;
    while (j < v.size() && v[j] >= '0' && v[j] <= '9') ++j;
    return j - i;
}
size_t signAt(const std::string& v, size_t i) { return i < v.size() && (v[i] == '+' || v[i] == '-') ? 1 : 0; }

// [+-]digits
bool isInteger(const std::string& v) {
    // The sign and digits must cover the whole text: "-12" gives i = 1, n = 2 and size 3, while
    // "-" and "" fail on n = 0.
    size_t i = signAt(v, 0), n = digitsAt(v, i);
    return n > 0 && i + n == v.size();
}

// [+-] then digits.digits, digits. or .digits with an optional exponent, or digits with one.
bool isDecimal(const std::string& v) {
    // For "-1.5e3" the index i goes to 1 after the sign, 2 after the whole part, 4 after ".5", 5
    // after "e" and 6 after the exponent's digit, which is the size, so it matches.
    size_t i = signAt(v, 0);
    size_t whole = digitsAt(v, i);
    i += whole;
    size_t fraction = 0;
    bool point = i < v.size() && v[i] == '.';
    if (point) {
        fraction = digitsAt(v, ++i);
        i += fraction;
    }
    // A lone "." or "-.e5" has no digit before the exponent and is no number.
    if (whole + fraction == 0) return false;
    bool exponent = i < v.size() && (v[i] == 'e' || v[i] == 'E');
    if (exponent) {
        i += 1 + signAt(v, i + 1);
        size_t n = digitsAt(v, i);
        if (n == 0) return false;
        i += n;
    }
    // Without a point or an exponent the text is an integer, which isInteger handles; "1e5" counts
    // as a decimal.
    return i == v.size() && (point || exponent);
}

// A value as the message shows it: a long one is cut, with its length.
std::string shown(const std::string& v) {
    constexpr size_t kShown = 40;
    if (v.size() <= kShown) return v;
    return v.substr(0, kShown) + "... (" + std::to_string(v.size()) + " characters)";
}

// Bytes outside printable ASCII as \xNN, so that a message about bad bytes is plain text.
std::string escaped(const std::string& v) {
    std::string out;
    // The unsigned type matters: a negative char would be widened and print as eight hex digits
    // instead of two.
    for (unsigned char c : v.substr(0, 80)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : std::string(hex);
    }
    return v.size() > 80 ? out + "..." : out;
}

bool isUtf8(const std::string& s) {
    int invalid = 0;
    decodeUtf8(s, &invalid);
    return invalid == 0;
}

// False with `error` when the value looks like a number that its type cannot hold.
bool readSetValue(const std::string& v, SetValue& out, std::string& error) {
    using K = SetValue::Kind;
    // Just these two lowercase spellings are bools; "TRUE" is stored as a string.
    if (v == "true" || v == "false") {
        out.kind = K::Bool;
        out.b = v == "true";
    } else if (isInteger(v)) {
        // strtoll reports overflow through errno but never clears it, so an older ERANGE would
        // reject a good number.
        errno = 0;
        long long n = std::strtoll(v.c_str(), nullptr, 10);
        // 2147483648 is refused here, while "2147483648.0" goes to the decimal branch and is
        // stored as a float.
        if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
            error = shown(v) + " does not fit a 32-bit integer (" + std::to_string(INT_MIN) + " to " +
                    std::to_string(INT_MAX) + ")";
            return false;
        }
        out.kind = K::Int;
        out.i = int(n);
    } else if (isDecimal(v)) {
        float f = std::strtof(v.c_str(), nullptr);
        // "1e39" becomes infinity and is refused. A value too small for a float is finite, so it
        // passes as zero or nearly zero.
        if (!std::isfinite(f)) {
            error = shown(v) + " does not fit a float";
            return false;
        }
        out.kind = K::Float;
        out.f = f;
    } else {
        // Everything else lands here, including an empty value and words such as "nan" or "inf",
        // which have no digits.
        out.kind = K::String;
    }
    return true;
}

// The seed: a whole number that fits 64 bits, nothing else.
bool readSeed(const std::string& v, unsigned long long& out, std::string& error) {
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // The digit check is needed because strtoull accepts leading spaces and signs and would turn
    // "-1" into the largest 64-bit number. On failure `out` keeps its old value.
    if (v.empty() || digitsAt(v, 0) != v.size() || errno == ERANGE || !end || *end) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, got: " + shown(v);
        return false;
    }
    out = n;
    return true;
}

}  // namespace

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions o;
    return o;
}

bool LaunchOptions::parse(int argc, char** argv, std::string& error) {
    // Moves the caller's loop index onto the value, so the loop does not read it as an option. The
    // next argument is taken whatever it looks like, even when it starts with "--".
    auto value = [&](int& i, std::string& out) {
        if (i + 1 >= argc) {
            error = std::string("missing value for ") + argv[i];
            return false;
        }
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            if (!value(i, script)) return false;
        } else if (a == "--data-dir") {
            if (!value(i, dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(i, resources)) return false;
        } else if (a == "--lang") {
            if (!value(i, lang)) return false;
        } else if (a == "--seed") {
            if (!value(i, v) || !readSeed(v, seed, error)) return false;
        } else if (a == "--set" || a == "--option") {
            if (!value(i, v)) return false;
            auto eq = v.find('=');
            // The first "=" splits the pair, so "a=b=c" is key "a" with value "b=c". An empty key
            // is refused, an empty value is not.
            if (eq == std::string::npos || eq == 0) {
                error = a + " needs KEY=VALUE, got: " + v;
                return false;
            }
            if (!isUtf8(v)) {
                // The store is UTF-8 text; raw bytes would make the next launch set it aside.
                error = a + " " + escaped(v) + ": not valid UTF-8";
                return false;
            }
            SetValue checked;
            std::string why;
            // The parsed result is dropped; this call is made for its error, so that a bad number
            // stops the program before launch. Values of --option stay plain text and skip it.
            if (a == "--set" && !readSetValue(v.substr(eq + 1), checked, why)) {
                error = "--set " + shown(v) + ": " + why;
                return false;
            }
            // sets keeps repeats in order, so the last one applied to a key wins; the options map
            // overwrites the earlier value.
            if (a == "--set") sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
            else options[v.substr(0, eq)] = v.substr(eq + 1);
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

const char* LaunchOptions::usage() {
    return "usage: tiaradash [--headless] [--script FILE|-] [--data-dir DIR] [--resources DIR]\n"
           "                 [--lang CODE] [--seed N] [--set KEY=VALUE]... [--option NAME=VALUE]...\n"
           "  --headless         no window and no sound device; a fixed 1/60 s clock driven by the script\n"
           "  --script FILE|-    automation commands, one a line (- reads standard input)\n"
           "  --data-dir DIR     the writable directory (user defaults, saved picture, analytics)\n"
           "  --resources DIR    where the game's pictures, sounds and property lists are\n"
           "  --lang CODE        the two-letter device language the host reports\n"
           "  --seed N           seed of the game's random source\n"
           "  --set KEY=VALUE    stores a user-defaults key before launch (true/false, integer, decimal)\n"
           "  --option NAME=VALUE  a named setting of the host\n"
           "  --help, -h         this text\n";
}

std::string LaunchOptions::setting(const std::string& name, const std::string& envVar, const std::string& def) const {
    // An option given as "NAME=" still wins with its empty value, whereas an empty environment
    // variable falls through to `def`.
    if (auto it = options.find(name); it != options.end()) return it->second;
    if (!envVar.empty())
        if (const char* e = std::getenv(envVar.c_str()); e && *e) return e;
    return def;
}

void applyDefaultsOverrides(const std::vector<std::pair<std::string, std::string>>& sets) {
    auto& ud = UserDefaults::instance();
    for (const auto& [key, v] : sets) {
        SetValue s;
        std::string error;
        if (!readSetValue(v, s, error)) {  // parse() refuses these; a caller that did not parse is told
            log("--set %s=%s ignored: %s", key.c_str(), v.c_str(), error.c_str());
            // One bad value is skipped and the remaining pairs are still stored.
            continue;
        }
        switch (s.kind) {
            case SetValue::Kind::Bool: ud.setBoolForKey(key, s.b); break;
            case SetValue::Kind::Int: ud.setIntegerForKey(key, s.i); break;
            case SetValue::Kind::Float: ud.setFloatForKey(key, s.f); break;
            case SetValue::Kind::String: ud.setStringForKey(key, v); break;
        }
    }
    // A single flush covers the whole batch, and a run without --set causes no write here.
    if (!sets.empty()) ud.flush();
}

}  // namespace eng
