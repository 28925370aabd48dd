#pragma once
// The verbs of the automation script, written once: each takes its arguments and says what it
// does to the game now and over the frames that follow. AutomationScript runs them between the
// runner's frames; the story walk (and the monkey and bench_story through it) runs the same verbs
// with its own frame loop.
//   wait S | frames N | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | back |
//   background | foreground | random V... | shot FILE | dump FILE ('-' = standard output)
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Touch.h"

namespace eng {

// Where a verb's effects go. By default touches and the back key go in through Input; the
// runner supplies the application's background and foreground and its frame shots.
class VerbTarget {
public:
    virtual ~VerbTarget() = default;
    virtual void touch(TouchPhase phase, Vec2 point);
    virtual void backKey();
    virtual void background() {}
    virtual void foreground() {}
    // Draws the frame and writes it as PNG; false when it cannot.
    virtual bool shot(const std::string& file) { return false; }
};

// What a verb leaves for the frames after it: `frames` frames pass, `eachFrame(framesLeft)` runs
// before each of them and `afterwards` once they have all passed.
struct VerbPlan {
    long frames = 0;
    std::function<void(long framesLeft)> eachFrame;
    std::function<void()> afterwards;
};

// A verb's arguments: numbers (points, seconds, counts) or words (a file name, random values).
struct VerbArgs {
    std::vector<double> numbers;
    std::vector<std::string> words;
};

struct Verb {
    enum class Takes { Numbers, Words };
    const char* name;
    Takes takes;
    int count;  // how many numbers (Numbers); ignored for Words
    // False, with `error` set, when the arguments do not fit or the verb cannot be done.
    bool (*run)(const VerbArgs& args, VerbTarget& target, VerbPlan& plan, std::string& error);
};

class ScriptVerbs {
public:
    static const std::vector<Verb>& all();
    // Null for a name that is no verb.
    static const Verb* find(const std::string& name);
    // One command line's words, the verb first, parsed and run.
    static bool runLine(const std::vector<std::string>& words, VerbTarget& target, VerbPlan& plan,
                        std::string& error);
    // A verb by name with arguments already in hand (in-process callers).
    static bool run(const std::string& name, const VerbArgs& args, VerbTarget& target, VerbPlan& plan,
                    std::string& error);
    // Plays a plan on the caller's own frames: `frame` lets one pass (false: stop there).
    static void play(VerbPlan& plan, const std::function<bool()>& frame);
};

}  // namespace eng
