#pragma once
// Intrusive reference counting. An object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which gives it up when it is drained once per
// frame. Containers (a parent's children, the texture cache, actions) retain what they keep.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    // Passes the creator's reference to the current autorelease pool; returns this.
    Ref* autorelease();
    int refCount() const { return refCount_; }

    // Count of live Ref objects, for leak checks in tests.
    static long liveCount();

protected:
    Ref();

private:
    int refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    // Releases every object added since the last drain.
    void drain();
    bool contains(const Ref* r) const;

private:
    std::vector<Ref*> objects_;
};

// Holds one reference for its lifetime: the smart holder for every member that keeps an
// object alive ("retained"). Assigning retains the new object before the old one goes.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes over a reference the caller already holds (a `new` object), without retaining again.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(T* p) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.p_; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { if (p_) p_->release(); p_ = o.p_; o.p_ = nullptr; }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }
    bool operator!=(const T* p) const { return p_ != p; }

private:
    T* p_ = nullptr;
};

// Creates an autoreleased object: T must have an init returning bool, or be constructible.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* t = new T(std::forward<Args>(args)...);
    t->autorelease();
    return t;
}

}  // namespace eng
