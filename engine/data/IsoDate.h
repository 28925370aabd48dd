#pragma once
// ISO 8601 dates as property lists store them ("2024-05-01T12:30:00Z").
#include <string>

namespace eng {

class IsoDate {
public:
    // Accepts "YYYY-MM-DD", optionally followed by "THH:MM[:SS[.fff]]" and "Z" or "+hh:mm" /
    // "-hh:mm" (no zone means UTC). Gives seconds since 1970-01-01 UTC; false when malformed.
    static bool parse(const std::string& text, double& seconds);
    // "YYYY-MM-DDTHH:MM:SSZ", whole seconds (the plist form).
    static std::string format(double seconds);
};

}  // namespace eng
