#pragma once
// Named notifications from one part of the program to any observers that registered for them.
// Observers are called in the order they were added. An observer may add or remove observers
// (itself included) while a notification is being delivered: one removed during the delivery is
// not called afterwards, one added during it is first called by the next post.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // One observer per target and name: adding the same pair again replaces its callback.
    void addObserver(void* target, const std::string& name, Callback callback);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);
    // Calls every observer of `name` with `object` (which may be null).
    void postNotification(const std::string& name, Ref* object = nullptr);

    size_t observerCount() const { return observers_.size(); }
    // For tests: forgets every observer.
    void clear();

private:
    struct Observer {
        void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    void removeWhere(const std::function<bool(const Observer&)>& match);

    // Shared so that a delivery in progress keeps the observers it is walking alive.
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
