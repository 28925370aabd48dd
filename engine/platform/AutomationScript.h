#pragma once
// Drives the game from a script, one command a line ('#' starts a comment), each a verb of
// ScriptVerbs. Points are design points; commands that take time let frames run between their
// steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ScriptVerbs.h"

namespace eng {

class AutomationScript {
public:
    // What the script does to the running game; the runner fills these in.
    struct Hooks {
        std::function<void()> background;
        std::function<void()> foreground;
        // Draws the frame and writes it as PNG; false when it cannot.
        std::function<bool(const std::string&)> shot;
    };

    bool loadFile(const std::string& fileOrDash, std::string& error);
    void loadText(const std::string& text);
    void setHooks(Hooks h) { target_.hooks = std::move(h); }

    // Runs commands until one needs a frame to pass. Returns false when the script is over
    // (finished or stopped by an error).
    bool beforeFrame();
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    // The runner's hooks behind the verbs' background, foreground and shot.
    struct RunnerTarget : VerbTarget {
        Hooks hooks;
        void background() override {
            if (hooks.background) hooks.background();
        }
        void foreground() override {
            if (hooks.foreground) hooks.foreground();
        }
        bool shot(const std::string& file) override { return hooks.shot && hooks.shot(file); }
    };

    bool execute(const std::vector<std::string>& words);
    void fail(const std::string& message);

    std::vector<std::string> lines_;
    size_t next_ = 0;
    size_t lineNo_ = 0;
    long waitFrames_ = 0;
    // Runs before each waited frame (drag moves) and once when the wait is over (tap, drag up).
    std::function<void(long framesLeft)> perFrame_;
    std::function<void()> afterWait_;
    RunnerTarget target_;
    std::string error_;
};

}  // namespace eng
