/*
 * Turns the command line into launch options, looks up named host settings and writes --set values
 * into the user-defaults store. parse() keeps each --set value as text after checking it with the
 * same reader that applyDefaultsOverrides() uses later, so both agree on its type and range.
 * Parsing itself does not touch the store; the overrides are applied separately, once a store is
 * open.
 */
#include "engine/platform/LaunchOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"

namespace eng {

namespace {

// How a --set value is stored.
struct SetValue {
    enum class Kind { Bool, Int, Float, String } kind = Kind::String;
    bool b = false;
    int i = 0;
    float f = 0;
};

// False with `error` when the value looks like a number that its type cannot hold.
bool readSetValue(const std::string& v, SetValue& out, std::string& error) {
    static const std::regex integer("[+-]?[0-9]+");
    // A point or an exponent is required, so "12" stays an integer while "1.", ".5" and "2e3" are
    // floats. The whole text must match: "1.2.3" and "inf" end up as strings.
    static const std::regex decimal("[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|[+-]?[0-9]+[eE][+-]?[0-9]+");
    using K = SetValue::Kind;
    // Only these exact lower-case words are booleans; "True" is stored as a string.
    if (v == "true" || v == "false") {
        out.kind = K::Bool;
        out.b = v == "true";
    } else if (std::regex_match(v, integer)) {
        // Cleared first because strtoll sets errno on overflow but does not reset it on success.
        errno = 0;
        long long n = std::strtoll(v.c_str(), nullptr, 10);
        // ERANGE catches what 64 bits cannot hold, the comparisons what 32 bits cannot.
        // "3000000000" is therefore an error and does not quietly become a string.
        if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
            error = v + " does not fit a 32-bit integer (" + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
            return false;
        }
        out.kind = K::Int;
        out.i = int(n);
    } else if (std::regex_match(v, decimal)) {
        float f = std::strtof(v.c_str(), nullptr);
        // strtof returns infinity on overflow, so "1e99" is refused here.
        if (!std::isfinite(f)) {
            error = v + " does not fit a float";
            return false;
        }
        out.kind = K::Float;
        out.f = f;
    } else {
        out.kind = K::String;
    }
    return true;
}

}  // namespace

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions o;
    return o;
}

// Fields are filled in as the arguments are read, so after a failure those before the bad one are
// already set. --help does not stop the loop, and a later mistake still returns false.
bool LaunchOptions::parse(int argc, char** argv, std::string& error) {
    auto value = [&](int& i, std::string& out) {
        if (i + 1 >= argc) {
            error = std::string("missing value for ") + argv[i];
            return false;
        }
        // Advancing the caller's index makes the loop skip the value. The next argument is taken
        // whatever it looks like: "--lang --headless" sets the language to "--headless".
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
            if (!value(i, v)) return false;
            seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--set" || a == "--option") {
            if (!value(i, v)) return false;
            // The first '=' splits the text, so "a=b=c" gives key "a" and value "b=c". "k=" is
            // accepted with an empty value, but "=x" has no key and is refused.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = a + " needs KEY=VALUE, got: " + v;
                return false;
            }
            SetValue checked;
            std::string why;
            // Only the verdict matters here; the typed result is dropped and worked out again when
            // the value is stored.
            if (a == "--set" && !readSetValue(v.substr(eq + 1), checked, why)) {
                error = "--set " + v + ": " + why;
                return false;
            }
            // Sets keep their order and duplicates, and the last one wins when they are applied.
            // Options are a map, so a repeated name replaces the earlier value at once.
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
    // This text is written by hand, so an option added to parse() has to be added here too.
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
    // An option given on the command line wins even when its value is empty, whereas an empty
    // environment variable falls through to the default.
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
            continue;
        }
        switch (s.kind) {
            case SetValue::Kind::Bool: ud.setBoolForKey(key, s.b); break;
            case SetValue::Kind::Int: ud.setIntegerForKey(key, s.i); break;
            case SetValue::Kind::Float: ud.setFloatForKey(key, s.f); break;
            // The text comes from the pair itself, because SetValue carries no string.
            case SetValue::Kind::String: ud.setStringForKey(key, v); break;
        }
    }
    // One flush covers the whole list, and a run without overrides writes nothing here.
    if (!sets.empty()) ud.flush();
}

}  // namespace eng
