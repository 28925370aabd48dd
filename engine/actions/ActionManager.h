#pragma once
// Runs the actions of every node. Actions added to a node that is not yet in a running scene
// stay paused until the node enters; a node leaving the scene pauses them again.
//
// Order is deterministic: targets in the order they first got an action, each target's actions
// in the order they were added. An action added during update() starts advancing on the next
// update. Anything may happen inside an action's step: it may remove itself, other actions,
// every action of its target, or destroy its target (whose destructor removes its actions).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // The manager that nodes use. It lives for the whole process (never destroyed, so that a
    // node released at exit can still remove its actions).
    static ActionManager& instance();

    // Retains the action and starts it on the target. A new target starts paused or not as
    // asked; a target that already has actions keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the first action of the target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions started on the target that have not finished or been removed.
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt; finished actions are removed.
    void update(float dt);

private:
    struct Slot {
        Action* action;  // retained; null once removed
        bool fresh;      // added during the current update: skipped until the next
    };
    struct Entry {
        const Node* target;
        std::vector<Slot> slots;
        int live = 0;  // non-null slots
        bool paused = false;
        bool dead = false;  // left the map; its slot vector is freed by compact()
    };

    Entry* find(const Node* target) const;
    void stepEntry(Entry& e, float dt);
    void removeSlot(Entry& e, size_t i);
    void dropIfEmpty(Entry& e);
    void compact();
    void releaseRemoved();

    std::unordered_map<const Node*, Entry*> targets_;
    std::vector<std::unique_ptr<Entry>> order_;  // targets in the order they first got an action
    std::vector<Action*> removed_;  // stopped, released once no step can still be using them
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
