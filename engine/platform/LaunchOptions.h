#pragma once
// Command-line options shared by the window and the headless runner:
//   tiaradash [--headless] [--script FILE|-] [--data-dir DIR] [--resources DIR] [--lang CODE]
//             [--seed N] [--set KEY=VALUE]... [--option NAME=VALUE]...
// --option passes a named setting to the game (the host reads its own settings from these, with
// environment variables as a fallback).
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct LaunchOptions {
    bool help = false;  // --help / -h: print the usage and exit
    bool headless = false;
    std::string script;  // "" none, "-" standard input
    std::string dataDir;
    std::string resources;
    std::string lang;  // two-letter device language; "" = from the locale
    unsigned long long seed = 1;
    std::vector<std::pair<std::string, std::string>> sets;
    std::map<std::string, std::string> options;

    // Parses argv; false (with `error` set) on an unknown option, a missing value or a --set
    // number its type cannot hold (an integer beyond 32 bits, a decimal beyond a float).
    bool parse(int argc, char** argv, std::string& error);
    // A setting by name: --option NAME=VALUE first, then the environment variable, then `def`.
    std::string setting(const std::string& name, const std::string& envVar, const std::string& def) const;

    static LaunchOptions& current();
    // The usage text printed by --help and after a bad option.
    static const char* usage();
};

// Stores each --set value in the user-defaults store: true/false as bool, an integer as int,
// a decimal number as float, anything else as a string.
void applyDefaultsOverrides(const std::vector<std::pair<std::string, std::string>>& sets);

}  // namespace eng
