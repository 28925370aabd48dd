#pragma once
// Engine log and assertion. Every line also goes to an in-memory list that the automation dump
// shows, so tests can see missing files and failed assertions.
#include <string>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logString(const std::string& line);

// Lines logged since start (or since clearLogLines()).
const std::vector<std::string>& logLines();
void clearLogLines();
// When false, lines are kept but not written to stderr (tests keep their output short).
void setLogToStderr(bool on);

// While one is alive on a thread, that thread's lines are kept in it instead of the log, so
// work done off the main thread can hand its lines to the main thread to log at a fixed point.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
    std::vector<std::string>* outer_;  // the capture this one nests in, if any
};

// Reports a failed assertion with its source location; the program goes on.
void assertionFailed(const char* file, int line, const char* message);

// Logs a message only the first time it is seen with this key (missing files are reported once).
void logOnce(const std::string& key, const std::string& line);
// For tests that run one after another in a process: forgets every key logOnce has seen, so
// each test hears its own once-only lines.
void forgetLoggedOnce();

}  // namespace eng

#define ENG_ASSERT(cond, msg)                                   \
    do {                                                         \
        if (!(cond)) ::eng::assertionFailed(__FILE__, __LINE__, (msg)); \
    } while (0)
