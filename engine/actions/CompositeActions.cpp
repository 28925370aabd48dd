/*
 * Builds composite actions out of other actions and drives them in one of two ways. Run directly,
 * step(dt) hands seconds to the parts and returns what they left unused; driven by an ease,
 * update(t) turns a fraction of the whole into a fraction of one part. Both ways share the
 * progress counters, which startWithTarget resets, so it has to come before either. A part's work
 * may stop the composite that is running it, which is why target_ is tested after the calls into
 * parts and the loop is left at once when it is null.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Drops null entries; a null that only ends the list (a terminator) is not worth a log line.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& in, const char* who) {
    // A null is reported only once a real action follows it: (a, null, b) logs a line, (a, null)
    // does not, and several nulls in a row give one line.
    std::vector<FiniteTimeAction*> out;
    bool nullSeen = false;
    for (FiniteTimeAction* a : in) {
        if (!a) {
            nullSeen = true;
            continue;
        }
        if (nullSeen) log("%s: a null action in the list was skipped", who);
        nullSeen = false;
        out.push_back(a);
    }
    return out;
}

using Parts = std::vector<RefPtr<FiniteTimeAction>>;

// Turns raw pointers into counted references, so a composite keeps its parts alive for as long as
// it exists.
Parts held(const std::vector<FiniteTimeAction*>& v) { return Parts(v.begin(), v.end()); }

std::vector<FiniteTimeAction*> clonesOf(const Parts& v) {
    std::vector<FiniteTimeAction*> out;
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

// Reverses of every action, or empty (after the failing part's log line) if one has none.
bool reversesOf(const Parts& v, std::vector<FiniteTimeAction*>& out) {
    // Stops at the first part without a reverse, leaving `out` partly filled, so callers must
    // check the result before using the list.
    for (const auto& a : v) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return false;
        out.push_back(r);
    }
    return true;
}

float sumOfDurations(const std::vector<FiniteTimeAction*>& v) {
    float d = 0;
    for (FiniteTimeAction* a : v) d += a->getDuration();
    return d;
}

float maxOfDurations(const std::vector<FiniteTimeAction*>& v) {
    float d = 0;
    for (FiniteTimeAction* a : v) d = std::max(d, a->getDuration());
    return d;
}

}  // namespace

// --- Sequence ------------------------------------------------------------------------------

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts = withoutNulls(actions, "Sequence");
    if (parts.empty()) log("Sequence created with no actions; it finishes at once");
    return autoreleased(new Sequence(std::move(parts)));
}

// Stores running totals as fractions of the whole: durations 1 and 3 give ends 0.25 and 1. When
// the total is zero every end is 0, which avoids dividing by zero.
Sequence::Sequence(std::vector<FiniteTimeAction*> actions)
    : ActionInterval(sumOfDurations(actions)), actions_(held(actions)) {
    float at = 0;
    for (const auto& a : actions_) {
        at += a->getDuration();
        ends_.push_back(duration_ > 0 ? at / duration_ : 0);
    }
    // Rounding in the running sum could leave the last end slightly off 1, so it is set exactly.
    if (duration_ > 0) ends_.back() = 1;
}

Sequence::~Sequence() = default;

Sequence* Sequence::clone() const { return createWithList(clonesOf(actions_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    if (!reversesOf(actions_, parts)) return noReverse("Sequence with a part that has no reverse");
    // Reversing each part is not enough: a, b must play as reverse of b, then reverse of a.
    std::reverse(parts.begin(), parts.end());
    return createWithList(parts);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = 0;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        started_ = 1;
    }
}

void Sequence::stop() {
    // Reaches every part, including ones that never started, so a part's stop() must cope with
    // that.
    for (const auto& a : actions_) a->stop();
    ActionInterval::stop();
}

void Sequence::advance() {
    ++current_;
    // A part is started only the first time it is reached. After an eased time has swung back,
    // passing forward again must not restart it, or it would read new start values from the moved
    // target.
    if (current_ < actions_.size() && current_ >= started_) {
        actions_[current_]->startWithTarget(target_);
        started_ = current_ + 1;
    }
}

float Sequence::step(float dt) {
    if (done_) return dt;
    float left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        // Each part gets only the time the one before it left over, so several short parts can
        // finish within one call.
        left = part->step(left);
        if (!target_) return 0;  // the part's work stopped this sequence
        if (!part->isDone()) return 0;
        advance();
    }
    done_ = true;
    return left;
}

size_t Sequence::partAt(float t) const {
    // An end belongs to the next part: with ends 0.25 and 1, t = 0.25 gives part 1. At t = 1 or
    // beyond nothing matches and the last part is used. The list must not be empty.
    for (size_t i = 0; i < ends_.size(); ++i)
        if (t < ends_[i]) return i;
    return ends_.size() - 1;
}

float Sequence::localTime(size_t i, float t) const {
    float start = i == 0 ? 0 : ends_[i - 1];
    float width = ends_[i] - start;
    // With ends 0.25 and 1, t = 0.5 in part 1 gives 0.25 / 0.75, a third. A part of zero width
    // goes straight to its end.
    return width > 0 ? (t - start) / width : 1;
}

void Sequence::update(float t) {
    if (actions_.empty()) return;
    size_t k = partAt(t);
    while (current_ < k) {
        // Parts that t has jumped past are still brought to their end, in order, so the next one
        // starts from the state they leave.
        actions_[current_]->update(1);
        if (!target_) return;
        advance();
    }
    // An eased time can swing back into an earlier part; that part kept its start values.
    current_ = k;
    actions_[current_]->update(localTime(current_, t));
}

// --- Spawn ---------------------------------------------------------------------------------

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts = withoutNulls(actions, "Spawn");
    if (parts.empty()) log("Spawn created with no actions; it finishes at once");
    return autoreleased(new Spawn(std::move(parts)));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions)
    : ActionInterval(maxOfDurations(actions)), actions_(held(actions)) {
}

Spawn::~Spawn() = default;

Spawn* Spawn::clone() const { return createWithList(clonesOf(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    if (!reversesOf(actions_, parts)) return noReverse("Spawn with a part that has no reverse");
    return createWithList(parts);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (const auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (const auto& a : actions_) a->stop();
    ActionInterval::stop();
}

float Spawn::step(float dt) {
    if (done_) return dt;
    float left = dt;
    bool allDone = true;
    for (const auto& a : actions_) {
        // Parts that finished in an earlier call are skipped, so they cannot affect the leftover
        // time.
        if (a->isDone()) continue;
        float partLeft = a->step(dt);
        if (!target_) return 0;
        if (a->isDone())
            left = std::min(left, partLeft);
        else
            allDone = false;
    }
    if (!allDone) return 0;
    done_ = true;
    return left;
}

void Spawn::update(float t) {
    for (const auto& a : actions_) {
        // A shorter part runs over its own share of the time and then holds its end.
        float d = a->getDuration();
        // In a spawn of 4 seconds, a 1-second part at t = 0.125 gets 0.5, and from t = 0.25 on it
        // gets 1. The longest part receives t unclamped, so an ease's overshoot still reaches it.
        float local = d >= duration_ ? t : d > 0 ? std::min(t * duration_ / d, 1.0f) : 1.0f;
        a->update(local);
        if (!target_) return;
    }
}

// --- Repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat of a null action");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(action), times_(times) {}

Repeat::~Repeat() = default;

// The body is cloned too, since two repeats sharing one would disturb each other's progress.
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : noReverse("Repeat of an action that has no reverse");
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    runs_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

bool Repeat::finishRun() {
    // After the last run the body is not restarted, so it stays done at its end.
    if (++runs_ >= times_) return false;
    inner_->startWithTarget(target_);
    return true;
}

float Repeat::step(float dt) {
    if (done_) return dt;
    float left = dt;
    while (runs_ < times_) {
        float before = left;
        left = inner_->step(left);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        if (!finishRun()) break;
        if (left >= before) return 0;  // the body took no time: one run per update
    }
    done_ = true;
    return left;
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    double at = double(t) * times_;
    // Capped at the last run, so t = 1 ends that run instead of opening another. With 3 times, t =
    // 0.5 gives 1.5: run 1, halfway through.
    unsigned run = at <= 0 ? 0 : unsigned(std::min(std::floor(at), double(times_ - 1)));
    while (runs_ < run) {
        inner_->update(1);
        if (!target_) return;
        finishRun();
    }
    inner_->update(float(at - runs_));
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever of a null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : noReverse("RepeatForever of an action that has no reverse");
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

float RepeatForever::step(float dt) {
    float left = dt;
    for (;;) {
        float before = left;
        left = inner_->step(left);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->startWithTarget(target_);
        // Without this, a body that uses no time would loop here forever. The restart comes first,
        // so the next update finds the body ready to run.
        if (left >= before) return 0;  // the body took no time: one run per update
    }
}

}  // namespace eng
