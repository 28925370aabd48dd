#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace eng {

// Removal never frees an action at once: a step further up the stack may still be inside it.
// Removed actions are stopped (which detaches them from their target) and released when no
// update is running. Entries that lose their last action leave the map at once, so a new node
// at the same address starts afresh, and leave the order list at the next compaction.

ActionManager& ActionManager::instance() {
    static ActionManager* manager = new ActionManager();
    return *manager;
}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: the %s is null", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager::addAction: the action is already running; run a clone of it instead");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        order_.push_back(std::make_unique<Entry>());
        e = order_.back().get();
        e->target = target;
        e->paused = paused;
        targets_[target] = e;
    }
    action->retain();
    e->slots.push_back({action, updating_});
    ++e->live;
    if (updating_) needsCompact_ = true;  // the fresh mark is cleared after this update
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& e, size_t i) {
    Action* a = e.slots[i].action;
    e.slots[i].action = nullptr;
    --e.live;
    needsCompact_ = true;
    a->stop();
    removed_.push_back(a);
}

void ActionManager::dropIfEmpty(Entry& e) {
    if (e.live > 0 || e.dead) return;
    e.dead = true;
    targets_.erase(e.target);
    needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action != action) continue;
        removeSlot(*e, i);
        dropIfEmpty(*e);
        break;
    }
    releaseRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) {
        log("ActionManager::removeActionByTag: %d is not a tag", tag);
        return;
    }
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        Action* a = e->slots[i].action;
        if (!a || a->getTag() != tag) continue;
        removeSlot(*e, i);
        dropIfEmpty(*e);
        break;
    }
    releaseRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action) removeSlot(*e, i);
    dropIfEmpty(*e);
    releaseRemoved();
}

void ActionManager::removeAllActions() {
    for (size_t k = 0; k < order_.size(); ++k) {
        Entry& e = *order_[k];
        for (size_t i = 0; i < e.slots.size(); ++i)
            if (e.slots[i].action) removeSlot(e, i);
        dropIfEmpty(e);
    }
    releaseRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (updating_) {
        log("ActionManager::update called from inside an update; ignored");
        return;
    }
    if (needsCompact_) compact();
    updating_ = true;
    // Targets and actions added during this update sit past these bounds or are marked fresh.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *order_[i];
        if (!e.dead && !e.paused) stepEntry(e, dt);
    }
    updating_ = false;
    if (needsCompact_) compact();
    releaseRemoved();
}

void ActionManager::stepEntry(Entry& e, float dt) {
    // Index, not iterator: a step may add actions to this very entry.
    for (size_t j = 0; j < e.slots.size(); ++j) {
        Action* a = e.slots[j].action;
        if (!a || e.slots[j].fresh) continue;
        a->step(dt);
        if (e.slots[j].action == a && a->isDone()) removeSlot(e, j);
        // The target was destroyed, lost all its actions or left the scene during the step.
        if (e.dead || e.paused) break;
    }
    dropIfEmpty(e);
}

void ActionManager::compact() {
    needsCompact_ = false;
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const auto& e) { return e->dead; }),
                 order_.end());
    for (auto& e : order_) {
        auto& s = e->slots;
        s.erase(std::remove_if(s.begin(), s.end(), [](const Slot& x) { return !x.action; }), s.end());
        for (Slot& x : s) x.fresh = false;
    }
}

void ActionManager::releaseRemoved() {
    if (updating_) return;
    // Releasing can destroy nodes whose destructors remove more actions; loop until none is left.
    while (!removed_.empty()) {
        std::vector<Action*> batch;
        batch.swap(removed_);
        for (Action* a : batch) a->release();
    }
}

}  // namespace eng
