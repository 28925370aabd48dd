/*
 * Holds the table of script verbs and the functions behind them. A text line goes through runLine,
 * which finds the verb, has parseArgs convert its words and calls its function; in-process callers
 * enter at run with arguments ready. The function acts on the target at once and leaves any later
 * work in a VerbPlan, which AutomationScript or play spends frame by frame. Plans hold a reference
 * to the target, so the target must outlive them.
 */
#include "engine/platform/ScriptVerbs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Random.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace eng {
namespace {

bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word has to be used up, so "12px" fails. The finite check also refuses "inf",
    // "nan" and numbers too large for a float.
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// The longest a wait, a frame count or a drag may last: a day of game time. Longer (or
// negative) is a mistake in the script, refused rather than waited out or skipped.
constexpr double kLongestSeconds = 86400;

std::string shownNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Read from the Director each time, so the conversion follows its interval: 1/60 s gives 60 frames
// a second.
double framesPerSecond() { return 1.0 / Director::instance().getAnimationInterval(); }

bool secondsInRange(double seconds, const char* verb, std::string& error) {
    // Written as the accepted range, so that a NaN from an in-process caller compares false and is
    // refused.
    if (seconds >= 0 && seconds <= kLongestSeconds) return true;
    error = std::string(verb) + " takes 0 to 86400 seconds, got " + shownNumber(seconds);
    return false;
}

// Rounds to the nearest frame: at 60 frames a second 0.5 s is 30 frames, and 0.004 s is 0.24,
// which becomes none.
long framesFor(double seconds) { return std::lround(seconds * framesPerSecond()); }

// Needs numbers[at + 1] to exist; the count check in parseArgs or run guarantees it before a verb
// is called.
Vec2 point(const VerbArgs& a, size_t at) { return Vec2(float(a.numbers[at]), float(a.numbers[at + 1])); }

bool wait(const VerbArgs& a, VerbTarget&, VerbPlan& plan, std::string& error) {
    if (!secondsInRange(a.numbers[0], "wait", error)) return false;
    plan.frames = framesFor(a.numbers[0]);
    return true;
}

bool frames(const VerbArgs& a, VerbTarget&, VerbPlan& plan, std::string& error) {
    const double most = kLongestSeconds * framesPerSecond();
    // Negated so that NaN is refused too. At 60 frames a second the limit is 86400 * 60 = 5184000.
    if (!(a.numbers[0] >= 0 && a.numbers[0] <= most)) {
        error = "frames takes 0 to " + std::to_string(long(most)) + " frames, got " + shownNumber(a.numbers[0]);
        return false;
    }
    plan.frames = std::lround(a.numbers[0]);
    return true;
}

// Down now, up where it went down one frame later.
bool tap(const VerbArgs& a, VerbTarget& target, VerbPlan& plan, std::string&) {
    const Vec2 p = point(a, 0);
    target.touch(TouchPhase::Began, p);
    plan.frames = 1;
    // p is copied because the plan runs after this function has returned.
    plan.afterwards = [&target, p]() { target.touch(TouchPhase::Ended, p); };
    return true;
}

// The table holds plain function pointers, so the phase is a template argument: each phase gives
// its own function.
template <TouchPhase phase>
bool oneTouch(const VerbArgs& a, VerbTarget& target, VerbPlan&, std::string&) {
    target.touch(phase, point(a, 0));
    return true;
}

// Down at the first point, one move a frame along the line, up at the second point.
bool drag(const VerbArgs& a, VerbTarget& target, VerbPlan& plan, std::string& error) {
    if (!secondsInRange(a.numbers[4], "drag", error)) return false;
    const Vec2 from = point(a, 0), to = point(a, 2);
    // At least one frame, so that even a drag of 0 seconds makes a move, and the division by total
    // below is valid.
    const long total = std::max(1L, framesFor(a.numbers[4]));
    target.touch(TouchPhase::Began, from);
    plan.frames = total;
    plan.eachFrame = [&target, from, to, total](long left) {
        // left counts down from total to 1, so t rises to exactly 1. With total = 4 the moves are
        // at 0.25, 0.5, 0.75 and 1; the last one is already at the end point, and the release
        // follows a frame later.
        float t = float(total - left + 1) / float(total);
        target.touch(TouchPhase::Moved, from + (to - from) * t);
    };
    plan.afterwards = [&target, to]() { target.touch(TouchPhase::Ended, to); };
    return true;
}

bool back(const VerbArgs&, VerbTarget& target, VerbPlan&, std::string&) {
    target.backKey();
    return true;
}
bool background(const VerbArgs&, VerbTarget& target, VerbPlan&, std::string&) {
    target.background();
    return true;
}
bool foreground(const VerbArgs&, VerbTarget& target, VerbPlan&, std::string&) {
    target.foreground();
    return true;
}

bool random(const VerbArgs& a, VerbTarget&, VerbPlan&, std::string& error) {
    std::vector<uint32_t> values;
    for (const std::string& w : a.words) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(w.c_str(), &end, 10);
        // The minus sign is tested separately because strtoull would wrap a negative number
        // around. Numbers beyond 64 bits come back as the largest value and fail the range test.
        if (!end || *end || w[0] == '-' || v > 0xFFFFFFFFull) {
            error = "not an unsigned 32-bit value: " + w;
            return false;
        }
        values.push_back(static_cast<uint32_t>(v));
    }
    // Fed after the whole list has parsed, so one bad word leaves the random source untouched.
    Random::game().feed(values);
    return true;
}

bool shot(const VerbArgs& a, VerbTarget& target, VerbPlan&, std::string& error) {
    // The table's count is ignored for verbs that take words, so each such verb checks its own.
    if (a.words.size() != 1) {
        error = "shot takes a file name";
        return false;
    }
    if (!target.shot(a.words[0])) {
        error = "cannot write shot: " + a.words[0];
        return false;
    }
    return true;
}

bool dump(const VerbArgs& a, VerbTarget&, VerbPlan&, std::string& error) {
    if (a.words.size() != 1) {
        error = "dump takes a file name or -";
        return false;
    }
    std::string json = StateDump::instance().dumpJson(false);
    if (a.words[0] == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed so that the dump reaches a reader of standard output while the script is still
        // running.
        std::fflush(stdout);
        return true;
    }
    errno = 0;
    std::ofstream out(a.words[0], std::ios::binary);
    out << json << '\n';
    // Closed before the check, because a failed write may show up when the buffered text is
    // flushed.
    out.close();
    if (!out) {
        error = "cannot write dump: " + a.words[0] + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

using T = Verb::Takes;
// find returns the first match, so names must be unique. count must cover the highest index its
// function reads: drag reads numbers[4] and so needs 5.
const std::vector<Verb> kVerbs = {
    {"wait", T::Numbers, 1, wait},
    {"frames", T::Numbers, 1, frames},
    {"tap", T::Numbers, 2, tap},
    {"down", T::Numbers, 2, oneTouch<TouchPhase::Began>},
    {"move", T::Numbers, 2, oneTouch<TouchPhase::Moved>},
    {"up", T::Numbers, 2, oneTouch<TouchPhase::Ended>},
    {"drag", T::Numbers, 5, drag},
    {"back", T::Words, 0, back},
    {"background", T::Words, 0, background},
    {"foreground", T::Words, 0, foreground},
    {"random", T::Words, 0, random},
    {"shot", T::Words, 0, shot},
    {"dump", T::Words, 0, dump},
};

// The words after the verb as its arguments; false with `error` set when numbers do not fit.
bool parseArgs(const Verb& verb, const std::vector<std::string>& words, VerbArgs& args, std::string& error) {
    if (verb.takes == T::Words) {
        args.words.assign(words.begin() + 1, words.end());
        return true;
    }
    // The extra one is the verb itself, which is words[0].
    if (words.size() != size_t(verb.count) + 1) {
        error = std::string(verb.name) + " takes " + std::to_string(verb.count) + " number(s)";
        return false;
    }
    for (size_t i = 1; i < words.size(); ++i) {
        float f;
        if (!toFloat(words[i], f)) {
            error = "not a number: " + words[i];
            return false;
        }
        args.numbers.push_back(f);
    }
    return true;
}

}  // namespace

void VerbTarget::touch(TouchPhase phase, Vec2 point) { Input::touches(phase, {0}, {point}); }
void VerbTarget::backKey() { Input::backKey(); }

const std::vector<Verb>& ScriptVerbs::all() { return kVerbs; }

const Verb* ScriptVerbs::find(const std::string& name) {
    for (const Verb& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

bool ScriptVerbs::runLine(const std::vector<std::string>& words, VerbTarget& target, VerbPlan& plan,
                          std::string& error) {
    // Empty words are handled here, since find needs words[0].
    const Verb* verb = words.empty() ? nullptr : find(words[0]);
    if (!verb) {
        error = "unknown command: " + (words.empty() ? std::string() : words[0]);
        return false;
    }
    VerbArgs args;
    return parseArgs(*verb, words, args, error) && verb->run(args, target, plan, error);
}

bool ScriptVerbs::run(const std::string& name, const VerbArgs& args, VerbTarget& target, VerbPlan& plan,
                      std::string& error) {
    const Verb* verb = find(name);
    if (!verb) {
        error = "unknown command: " + name;
        return false;
    }
    // Repeats the count check of parseArgs, which callers with ready arguments bypass; without it
    // a verb could read past the end of numbers.
    if (verb->takes == T::Numbers && args.numbers.size() != size_t(verb->count)) {
        error = name + " takes " + std::to_string(verb->count) + " number(s)";
        return false;
    }
    return verb->run(args, target, plan, error);
}

void ScriptVerbs::play(VerbPlan& plan, const std::function<bool()>& frame) {
    for (long left = plan.frames; left > 0; --left) {
        if (plan.eachFrame) plan.eachFrame(left);
        // Stopping here also skips `afterwards`, so a tap or drag cut short sends no release.
        if (!frame()) return;
    }
    if (plan.afterwards) plan.afterwards();
}

}  // namespace eng
