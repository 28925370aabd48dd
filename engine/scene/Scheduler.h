#pragma once
// Timers and per-frame updates. Each frame the director calls update(dt): first the per-frame
// update callbacks (in the order they were scheduled), then the timers. Targets that are not in
// a running scene are paused and their timers do not advance.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    static Scheduler& instance();

    // Calls `cb` every `interval` seconds (0: every frame), repeat + 1 times in all, the first
    // call after `delay`. A callback with the same target and key that is still pending is
    // left as it is: no second timer, no new firing time.
    void schedule(const void* target, const std::string& key, Callback cb, float interval,
                  unsigned repeat, float delay, bool paused);
    void scheduleOnce(const void* target, const std::string& key, Callback cb, float delay, bool paused) {
        schedule(target, key, std::move(cb), 0, 0, delay, paused);
    }
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;

    void scheduleUpdate(const void* target, Callback cb, bool paused);
    void unscheduleUpdate(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);
    // Drops every timer (tests, shutdown).
    void clear();
    size_t timerCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback cb;
        double interval, delay, elapsed = 0;
        unsigned repeat, fired = 0;
        bool delayDone = false;
        bool dead = false;
        uint64_t seq;
    };
    struct Update {
        const void* target;
        Callback cb;
        bool dead = false;
    };
    bool runTimer(Timer& t, double dt);

    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // scheduled during update, joined afterwards
    std::vector<Update> updates_;
    std::vector<Update> addedUpdates_;
    std::unordered_map<const void*, bool> paused_;
    bool inUpdate_ = false;
    uint64_t seq_ = 0;
};

}  // namespace eng
