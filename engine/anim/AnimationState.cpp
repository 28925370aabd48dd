/*
 * Keeps, for each track, the entry now playing and those waiting behind it, and turns elapsed time
 * into a pose. The set and add calls look the name up in the shared skeleton data before they
 * touch a track. Time moves in update, which also promotes waiting entries; apply just reads the
 * outcome, so a frame runs update first and apply after it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"

namespace eng {

float TrackEntry::animationTime() const {
    float d = animation->duration;
    // A zero length would make fmod return NaN.
    if (d <= 0) return 0;
    return loop ? std::fmod(trackTime, d) : std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::track(int index) {
    // Tracks below a new index are created empty and skipped later. Growing the vector moves the
    // tracks, so a reference from an earlier call does not survive this one.
    if (size_t(index) >= tracks_.size()) tracks_.resize(size_t(index) + 1);
    return tracks_[size_t(index)];
}

const AnimationData* AnimationState::find(const std::string& name) const {
    const AnimationData* a = data_->findAnimation(name);
    if (!a) logOnce("anim-missing:" + name, "Skeleton animation not found: \"" + name + "\"");
    return a;
}

bool AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    // A negative index skips the lookup, so it fails without logging a missing name.
    const AnimationData* a = index >= 0 ? find(name) : nullptr;
    if (!a) return false;
    Track& t = track(index);
    t.queue.clear();
    t.current.reset(new TrackEntry{a, loop, 0, 0});
    return true;
}

bool AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    const AnimationData* a = index >= 0 ? find(name) : nullptr;
    if (!a) return false;
    Track& t = track(index);
    if (!t.current) {
        // Nothing is playing that the entry could overlap, so a negative delay becomes an
        // immediate start.
        t.current.reset(new TrackEntry{a, loop, std::max(delay, 0.0f), 0});
        return true;
    }
    // A queued entry has trackTime 0, so a looping one counts as ending after its first loop.
    const TrackEntry& last = t.queue.empty() ? *t.current : t.queue.back();
    t.queue.push_back(TrackEntry{a, loop, startAfter(last, delay), 0});
    return true;
}

float AnimationState::startAfter(const TrackEntry& last, float delay) {
    if (delay > 0) return delay;
    float d = last.animation->duration;
    if (d <= 0) return last.trackTime + delay;
    // With d = 2, a loop at 5 s ends at 2 * (2 + 1) = 6, and a delay of -0.5 gives 5.5. A
    // non-looping entry already held to 3 s gives 3, not 2, so no time is counted twice.
    float end = last.loop ? d * (std::floor(last.trackTime / d) + 1) : std::max(d, last.trackTime);
    return end + delay;
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::clearTrack(int index) {
    if (index >= 0 && size_t(index) < tracks_.size()) tracks_[size_t(index)] = Track{};
}

void AnimationState::update(float dt) {
    dt *= timeScale_;
    for (Track& t : tracks_) advance(t, dt);
}

void AnimationState::advance(Track& t, float dt) {
    if (!t.current) return;
    TrackEntry& cur = *t.current;
    if (cur.delay > 0) {
        cur.delay -= dt;
        if (cur.delay > 0) return;
        // What is left of the step after the wait gets played: a delay of 0.1 and a dt of 0.25
        // leave 0.15.
        dt = -cur.delay;
        cur.delay = 0;
    }
    cur.trackTime += dt;
    // Several short entries may all fall within one long step.
    while (!t.queue.empty() && t.current->trackTime >= t.queue.front().delay) {
        // Taken before the reset below destroys the current entry. That reset also ends any
        // pointer handed out by current().
        float over = t.current->trackTime - t.queue.front().delay;
        t.current.reset(new TrackEntry(t.queue.front()));
        t.queue.pop_front();
        // The queued delay was a start time within the previous entry; left in place, it would be
        // read as a wait and hold the entry back.
        t.current->delay = 0;
        t.current->trackTime = over;
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const Track& t : tracks_)
        if (t.current && t.current->delay <= 0) t.current->animation->apply(skeleton, t.current->animationTime());
}

const TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || size_t(index) >= tracks_.size()) return nullptr;
    return tracks_[size_t(index)].current.get();
}

size_t AnimationState::queued(int index) const {
    if (index < 0 || size_t(index) >= tracks_.size()) return 0;
    return tracks_[size_t(index)].queue.size();
}

}  // namespace eng
