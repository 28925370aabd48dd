/*
 * Counts references, deletes an object when its last one is released, and keeps a pool of
 * references to give up at the next drain.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace eng {
namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

long Ref::liveCount() { return g_live.load(); }

void Ref::release() {
    ENG_ASSERT(refCount_ > 0, "release of an object with no references");
    // The object must come from new, and nothing may touch it after this line.
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a destructor creating one); drain until empty.
    while (!objects_.empty()) {
        // Swapped out first, since a destructor that autoreleases would append to objects_ and
        // invalidate the loop's iterators.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace eng
