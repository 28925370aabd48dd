#include "engine/platform/LaunchOptions.h"

#include <cstdlib>
#include <regex>

#include "engine/data/UserDefaults.h"

namespace eng {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions o;
    return o;
}

bool LaunchOptions::parse(int argc, char** argv, std::string& error) {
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
        if (a == "--headless") {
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
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = a + " needs KEY=VALUE, got: " + v;
                return false;
            }
            if (a == "--set") sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
            else options[v.substr(0, eq)] = v.substr(eq + 1);
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

std::string LaunchOptions::setting(const std::string& name, const std::string& envVar, const std::string& def) const {
    if (auto it = options.find(name); it != options.end()) return it->second;
    if (!envVar.empty())
        if (const char* e = std::getenv(envVar.c_str()); e && *e) return e;
    return def;
}

void applyDefaultsOverrides(const std::vector<std::pair<std::string, std::string>>& sets) {
    static const std::regex integer("[+-]?[0-9]+");
    static const std::regex decimal("[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|[+-]?[0-9]+[eE][+-]?[0-9]+");
    auto& ud = UserDefaults::instance();
    for (const auto& [key, v] : sets) {
        if (v == "true" || v == "false") ud.setBoolForKey(key, v == "true");
        else if (std::regex_match(v, integer)) ud.setIntegerForKey(key, std::atoi(v.c_str()));
        else if (std::regex_match(v, decimal)) ud.setFloatForKey(key, std::strtof(v.c_str(), nullptr));
        else ud.setStringForKey(key, v);
    }
    if (!sets.empty()) ud.flush();
}

}  // namespace eng
