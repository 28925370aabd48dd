#pragma once
// Actions made of actions: one after another, side by side, repeated.
//
// Run directly, a composite steps its parts with dt and passes on the time a finished part did
// not use, so durations d1, d2 end exactly at d1 + d2. Wrapped in an ease, it is driven instead
// through update(t), which maps the eased time onto its parts.
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs its actions one after another. Instant actions run in the same update in which the step
// before them ends.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) with any number of finite actions; a trailing nullptr is allowed.
    template <class... A>
    static Sequence* create(A... actions) {
        return createWithList(std::vector<FiniteTimeAction*>{actions...});
    }
    // Null entries are skipped (with a log line unless they only end the list).
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    void update(float t) override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions);
    void advance();
    size_t partAt(float t) const;
    float localTime(size_t i, float t) const;

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;                 // where each part ends, as a fraction of the whole
    size_t current_ = 0;
    size_t started_ = 0;                      // parts started so far (update(t) can swing back)
};

// Runs its actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        return createWithList(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs an action `times` times, restarting it each time (a "By" action adds up). Leftover time
// of one run goes into the next; a body that takes no time runs once per update.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    bool finishRun();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned runs_ = 0;  // runs completed
};

// Runs an action again and again until it is stopped. A body that takes no time (a sequence of
// calls) runs exactly once per update: this is how per-frame drivers work.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
