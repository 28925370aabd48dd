/*
 * Keeps all observers in one list in registration order; a post copies the matching shared
 * pointers and then calls them one by one. Removal marks an observer as well as erasing it,
 * because a running delivery still holds it in its snapshot and can learn of the removal only from
 * the mark.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Callback callback) {
    for (auto& o : observers_) {
        if (o->target == target && o->name == name) {
            // Replacing in place keeps the observer's position in the calling order, and a
            // delivery that has not reached it yet calls the new callback.
            o->callback = std::move(callback);
            return;
        }
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer&)>& match) {
    auto gone = std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) {
        if (!match(*o)) return false;
        o->removed = true;
        return true;
    });
    observers_.erase(gone, observers_.end());
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(void* target) {
    removeWhere([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Deliver from a snapshot: callbacks may change the list while we walk it.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : observers_) {
        if (o->name == name) matching.push_back(o);
    }
    for (const auto& o : matching) {
        if (o->removed) continue;
        // A copy, so that a callback replacing or removing itself does not destroy the
        // function that is running.
        Callback callback = o->callback;
        // Calling an empty std::function would throw, so such an observer is passed over.
        if (callback) callback(object);
    }
}

void NotificationCenter::clear() {
    // The marks stop a delivery in progress from calling the observers it has left.
    for (auto& o : observers_) o->removed = true;
    observers_.clear();
}

}  // namespace eng
