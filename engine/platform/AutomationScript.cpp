/*
 * Turns script text into work spread over the runner's frames. Loading splits the text into lines;
 * each beforeFrame call then pays off one frame of the current wait or runs further lines until a
 * verb asks for frames. The verb's plan is kept in waitFrames_, perFrame_ and afterWait_ between
 * calls. The first error is kept, and after it no further line runs.
 */
#include "engine/platform/AutomationScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/base/Log.h"

namespace eng {

bool AutomationScript::loadFile(const std::string& fileOrDash, std::string& error) {
    std::stringstream ss;
    if (fileOrDash == "-") {
        ss << std::cin.rdbuf();
    } else {
        // A directory opens as a stream that reads nothing, which would run an empty script.
        struct stat st {};
        if (::stat(fileOrDash.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = "cannot read script: " + fileOrDash + ": " + std::strerror(EISDIR);
            return false;
        }
        std::ifstream in(fileOrDash);
        if (!in) {
            error = "cannot read script: " + fileOrDash + ": " + std::strerror(errno);
            return false;
        }
        // An empty file sets the fail bit on ss, yet str() still returns an empty text, so it
        // loads as a script without commands.
        ss << in.rdbuf();
    }
    loadText(ss.str());
    return true;
}

void AutomationScript::loadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
    next_ = 0;
}

void AutomationScript::fail(const std::string& message) {
    error_ = "script line " + std::to_string(lineNo_) + ": " + message;
    log("%s", error_.c_str());
}

// For a tap, the first call presses, counts its one frame down to 0 and returns true; the next
// call runs afterWait_ to release, then goes on to the following line.
bool AutomationScript::beforeFrame() {
    if (failed()) return false;
    if (waitFrames_ > 0) {
        if (perFrame_) perFrame_(waitFrames_);
        --waitFrames_;
        return true;
    }
    if (afterWait_) {
        // Moved out and cleared before the call, so that it cannot run a second time.
        auto done = std::move(afterWait_);
        afterWait_ = nullptr;
        perFrame_ = nullptr;
        done();
    }
    while (next_ < lines_.size()) {
        lineNo_ = next_ + 1;
        std::string line = lines_[next_++];
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (!execute(words)) return false;
        if (waitFrames_ > 0) return beforeFrame();
    }
    return false;
}

bool AutomationScript::execute(const std::vector<std::string>& words) {
    VerbPlan plan;
    std::string error;
    if (!ScriptVerbs::runLine(words, target_, plan, error)) {
        fail(error);
        return false;
    }
    waitFrames_ = plan.frames;
    perFrame_ = std::move(plan.eachFrame);
    afterWait_ = std::move(plan.afterwards);
    return true;
}

}  // namespace eng
