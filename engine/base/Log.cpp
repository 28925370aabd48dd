/*
 * Turns messages into lines and sends each either to the capture active on the calling thread or
 * to the process-wide list and, unless switched off, to stderr. Formatted messages, assertion
 * failures and once-only lines all pass through logString, so the choice is made in one place.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>

namespace eng {
namespace {
std::vector<std::string>& lines() {
    static std::vector<std::string> v;
    return v;
}
bool& toStderr() {
    static bool on = true;
    return on;
}
thread_local std::vector<std::string>* t_capture = nullptr;
}  // namespace

LogCapture::LogCapture() : outer_(t_capture) { t_capture = &lines_; }

// Nested captures must end in reverse order of creation, on the thread that made them, or
// t_capture would be left on the wrong list.
LogCapture::~LogCapture() { t_capture = outer_; }

void logString(const std::string& line) {
    if (t_capture) {
        t_capture->push_back(line);
        return;
    }
    lines().push_back(line);
    if (toStderr()) std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* fmt, ...) {
    // Text beyond 2047 characters is cut off; vsnprintf still terminates it.
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    logString(buf);
}

const std::vector<std::string>& logLines() { return lines(); }
void clearLogLines() { lines().clear(); }
void setLogToStderr(bool on) { toStderr() = on; }

void assertionFailed(const char* file, int line, const char* message) {
    log("Assert failed: %s (%s:%d)", message, file, line);
}

namespace {
std::unordered_set<std::string>& keysLoggedOnce() {
    static std::unordered_set<std::string> seen;
    return seen;
}
}  // namespace

void logOnce(const std::string& key, const std::string& line) {
    // The key alone decides: a second line under a known key is dropped even when its text
    // differs.
    if (keysLoggedOnce().insert(key).second) logString(line);
}

void forgetLoggedOnce() { keysLoggedOnce().clear(); }

}  // namespace eng
