/*
 * Drives per-frame callbacks and timers from a single update() call, leaving out targets marked in
 * the shared pause map. Unscheduling only flags an entry dead, and anything scheduled while
 * inUpdate_ is set goes to a side list, so neither moves the vectors being walked while a callback
 * runs. The end of update() sweeps out dead entries and merges the side lists. Targets are
 * compared by address and never dereferenced or owned here.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Timers compare accumulated time against their deadlines with a little slack, so that 30
// frames of 1/60 s reach a 0.5 s deadline despite rounding.
constexpr double kSlack = 1e-6;
}  // namespace

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

// Negative intervals and delays are clamped to zero. With repeat = 2 the timer makes three calls,
// since `fired` is compared with `repeat` before it is incremented.
void Scheduler::schedule(const void* target, const std::string& key, Callback cb, float interval,
                         unsigned repeat, float delay, bool paused) {
    // Dead timers do not count as scheduled, so a timer making its last call can schedule the same
    // key again from its own callback.
    if (isScheduled(target, key)) return;
    Timer t{target, key, std::move(cb), std::max(0.0f, interval), std::max(0.0f, delay), 0, repeat, 0,
            false, false, ++seq_};
    // Without a first delay the first call comes one interval after scheduling.
    t.delayDone = t.delay <= 0;
    // A pause state already recorded for the target wins over the `paused` argument, which only
    // seeds the first entry.
    if (paused_.find(target) == paused_.end()) paused_[target] = paused;
    (inUpdate_ ? added_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    auto kill = [&](std::vector<Timer>& v) {
        for (auto& t : v)
            if (!t.dead && t.target == target && t.key == key) t.dead = true;
    };
    // Both lists are searched because a timer scheduled earlier in the same update still sits in
    // added_.
    kill(timers_);
    kill(added_);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t.target == target) t.dead = true;
    for (auto& t : added_)
        if (t.target == target) t.dead = true;
    unscheduleUpdate(target);
    // Forgetting the pause state lets the next schedule call set it from its own `paused`
    // argument.
    paused_.erase(target);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    auto live = [&](const std::vector<Timer>& v) {
        return std::any_of(v.begin(), v.end(), [&](const Timer& t) {
            return !t.dead && t.target == target && t.key == key;
        });
    };
    return live(timers_) || live(added_);
}

void Scheduler::scheduleUpdate(const void* target, Callback cb, bool paused) {
    auto has = [&](const std::vector<Update>& v) {
        return std::any_of(v.begin(), v.end(), [&](const Update& u) { return !u.dead && u.target == target; });
    };
    // A target has at most one live update callback; a second request is dropped even if its
    // callback differs.
    if (has(updates_) || has(addedUpdates_)) return;
    if (paused_.find(target) == paused_.end()) paused_[target] = paused;
    (inUpdate_ ? addedUpdates_ : updates_).push_back({target, std::move(cb), false});
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    for (auto& u : addedUpdates_)
        if (u.target == target) u.dead = true;
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }
void Scheduler::resumeTarget(const void* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    // A target with no entry counts as running.
    return it != paused_.end() && it->second;
}

// Advances one timer; returns false once it has made its last call.
bool Scheduler::runTimer(Timer& t, double dt) {
    t.elapsed += dt;
    if (!t.delayDone) {
        if (t.elapsed + kSlack < t.delay) return true;
        t.delayDone = true;
        // Time beyond the delay is kept for the interval loop below. With delay 0.3, interval 0.1
        // and a frame of 0.5 s, 0.2 s is left, so two more calls follow in the same frame.
        t.elapsed -= t.delay;
        bool last = t.fired >= t.repeat;
        ++t.fired;
        if (last) t.dead = true;  // dead before the call, so the callback may schedule it anew
        Callback cb = t.cb;
        cb(static_cast<float>(t.delay > 0 ? t.delay : dt));
        if (last) return false;
        // An every-frame timer drops the leftover, otherwise the loop would call it a second time
        // in this frame.
        if (t.interval <= 0) t.elapsed = 0;
    }
    // Catches up on long frames: interval 0.5 and 1.2 s elapsed give two calls of 0.5 and carry
    // 0.2 over. A callback that unschedules its own timer ends the loop through the dead flag.
    while (!t.dead) {
        // With a zero interval the step is all the elapsed time, so there is one call per frame,
        // and none when dt is 0.
        double step = t.interval > 0 ? t.interval : t.elapsed;
        if (t.interval > 0 && t.elapsed + kSlack < step) break;
        if (t.interval <= 0 && t.elapsed <= 0) break;
        t.elapsed = t.interval > 0 ? t.elapsed - step : 0;
        bool last = t.repeat != kRepeatForever && t.fired >= t.repeat;
        ++t.fired;
        if (last) t.dead = true;
        Callback cb = t.cb;
        cb(static_cast<float>(step));
        if (last) return false;
    }
    return !t.dead;
}

void Scheduler::update(float dtf) {
    const double dt = dtf;
    inUpdate_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
        Callback cb = updates_[i].cb;
        cb(dtf);
    }
    // Timers are visited in the order they were scheduled; a timer added by a callback starts
    // counting on the next frame.
    for (size_t i = 0; i < timers_.size(); ++i) {
        // The pause state is read again for each timer, so a callback can pause targets that come
        // later in the same frame.
        if (timers_[i].dead || isTargetPaused(timers_[i].target)) continue;
        runTimer(timers_[i], dt);
    }
    inUpdate_ = false;
    // remove_if keeps the survivors in order and the new timers are appended after them, which
    // preserves scheduling order for the next frame.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
    for (auto& t : added_)
        if (!t.dead) timers_.push_back(std::move(t));
    added_.clear();
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
                   updates_.end());
    for (auto& u : addedUpdates_)
        if (!u.dead) updates_.push_back(std::move(u));
    addedUpdates_.clear();
}

void Scheduler::clear() {
    timers_.clear();
    added_.clear();
    updates_.clear();
    addedUpdates_.clear();
    paused_.clear();
}

// Counts live timers in both lists; per-frame updates are not included.
size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : timers_) n += !t.dead;
    for (auto& t : added_) n += !t.dead;
    return n;
}

}  // namespace eng
