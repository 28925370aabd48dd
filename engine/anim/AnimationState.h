#pragma once
// Plays animations of one skeleton on numbered tracks. Each track has a current entry and a
// queue of entries that follow it. Switching is immediate (no crossfade): properties the new
// animation does not key show the setup pose. A non-looping entry that has ended holds its
// last frame until something replaces it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

class Skeleton;

struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    // Current entry: seconds still to wait before it starts. Queued entry: when it starts,
    // in seconds of the entry before it.
    float delay = 0;
    float trackTime = 0;  // seconds played

    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float animationTime() const;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays `name` at once on `track`, dropping what was queued. False (and nothing changes)
    // when the skeleton has no such animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the track's last entry. delay <= 0: it starts when that entry ends
    // (a looping one: at the end of the loop it is in), moved earlier by -delay; delay > 0:
    // `delay` seconds after that entry starts. On an empty track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);

    // Multiplies the time every update advances; 1 = normal speed.
    void setTimeScale(float s) { timeScale_ = s; }
    float timeScale() const { return timeScale_; }

    // Advances every track by dt seconds (times the time scale), starting queued entries whose
    // time has come; time beyond that start carries into them.
    void update(float dt);
    // Poses the skeleton with every track's current entry, lowest track first.
    void apply(Skeleton& skeleton) const;

    // Null when the track plays nothing.
    const TrackEntry* current(int track) const;
    size_t queued(int track) const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };
    Track& track(int index);
    const AnimationData* find(const std::string& name) const;
    static float startAfter(const TrackEntry& last, float delay);
    static void advance(Track& t, float dt);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace eng
