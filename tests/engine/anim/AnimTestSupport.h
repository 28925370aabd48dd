#pragma once
// Shared helpers of the animation tests: the fixture folder and counting log lines.
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace animtest {

inline std::string fixtures() { return std::string(TD_SOURCE_DIR) + "/tests/engine/anim/fixtures"; }
inline std::string fixture(const std::string& name) { return fixtures() + "/" + name; }

// Difference of two angles in degrees, folded into [-180, 180).
inline float angleDelta(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Counts the log lines written while it lives.
class LogWatch {
public:
    LogWatch() : start_(eng::logLines().size()) { eng::setLogToStderr(false); }
    size_t count() const { return eng::logLines().size() - start_; }
    std::string last() const { return count() ? eng::logLines().back() : std::string(); }

private:
    size_t start_;
};

}  // namespace animtest
