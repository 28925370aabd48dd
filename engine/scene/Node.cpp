/*
 * Keeps a tree of reference-counted nodes, passes enter, exit and cleanup calls through it, and
 * draws it in z-order. Setters and tree changes only raise dirty flags; the local matrix is
 * rebuilt when next asked for, and the children are sorted when next visited. Actions and timers
 * live in two shared managers under the node's pointer, and the running flag decides whether new
 * ones start paused. A parent holds one reference to each child, while the child's link back to
 * its parent is a plain pointer that detaching or destroying the parent clears.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {
uint64_t g_nextId = 0;
// One counter serves all parents; a larger stamp means added or reordered later, which breaks ties
// between equal z values.
uint64_t g_nextArrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node::Node() : id_(++g_nextId) {}

// A child may outlive this node if something else retains it, so its parent link is cleared before
// the release. The managers know this node by its raw pointer, and the update timer's lambda
// captures it, so both must forget it before the memory goes. No exit or cleanup handlers run on
// the children here.
Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAllForTarget(this);
}

// The new node is autoreleased, so a caller that wants to keep it must retain it or add it to a
// parent.
Node* Node::create() {
    Node* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// The anchor is a fraction of the size, so a new size moves the pivot and the matrix has to be
// rebuilt.
void Node::setContentSize(Size s) {
    size_ = s;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) { setScale(s, scaleY_); }
void Node::setScaleY(float s) { setScale(scaleX_, s); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// --- tree --------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : -1); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENG_ASSERT(false, "addChild: child is null");
        return;
    }
    if (child->parent_) {
        ENG_ASSERT(false, "addChild: child already has a parent");
        return;
    }
    // Checked before the retain, so a refused child is left untouched.
    if (!treeMayChange("addChild")) return;
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // The parent link is already set, so the child's enter handlers can look up the tree. With no
    // transition to wait for, both enter calls come back to back.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    onChildrenChanged();
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // Children with (z, arrival) of (1, 5), (0, 7), (0, 6) end up as (0, 6), (0, 7), (1, 5).
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Goes through the parent so that the arrival stamp and the sort flag change too. Without a parent
// the value is just stored, and addChild(child) picks it up later.
void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this || !treeMayChange("reorderChild")) return;
    child->zOrder_ = zOrder;
    // The fresh stamp puts the child after its equals even if z is unchanged: with a, b, c all at
    // 0, reordering a to 0 gives b, c, a.
    child->arrival_ = ++g_nextArrival;
    childrenDirty_ = true;
}

// The exit handlers and cleanup run while the parent link still stands. The child's place is
// looked up only after them, since they may have changed the list. The release comes last because
// it may destroy the child. Without cleanup, its actions and timers stay paused for as long as
// something else keeps the child alive.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->release();
}

bool Node::treeMayChange(const char* what) const {
    // A count rather than a flag, so that when walks over the same node nest, the inner one ending
    // does not lift the ban early.
    if (walking_ == 0) return true;
    ENG_ASSERT(false, (std::string(what) + ": the children are being walked (enter, exit or cleanup)").c_str());
    return false;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this || !treeMayChange("removeChild")) return;
    detachChild(child, cleanup);
    onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (!treeMayChange("removeAllChildren")) return;
    // Detach from a copy: exit handlers may look at the tree.
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->parent_ == this) detachChild(c, cleanup);
    children_.clear();
    // Told once for the whole batch, not once per child.
    onChildrenChanged();
}

// Returns the first match in the current list order, which sorting can change. Nodes start with
// tag -1, so looking for -1 finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// --- appearance --------------------------------------------------------------------------

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    int o = opacity_;
    // Stops at the first ancestor that does not cascade, as visit does. Each step truncates, and
    // visit multiplies from the top down, so small values can differ: opacity 2 under two
    // cascading ancestors of 200 gives 0 here but 1 when drawn.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
}

// --- transforms --------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    if (!transformDirty_) return localTransform_;
    // Order: move the anchor to the origin, scale, rotate clockwise, then place at position.
    // The anchor is always the pivot; a node that ignores it for position (layers, scenes) has
    // its origin, not its anchor, at its position.
    Vec2 ap = getAnchorPointInPoints();
    // Adding the anchor offset here cancels the one subtracted below, so at scale 1 without
    // rotation the origin lands exactly on the position.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    // Negated because the matrix below turns counterclockwise for positive angles with y up.
    float rad = -rotation_ * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    // Gives an unrotated node exact values; the sine of the negated zero would otherwise be a
    // negative zero.
    if (rotation_ == 0) { c = 1; s = 0; }
    Affine t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Solved so that the anchor maps to pos. For a 100 by 50 node with anchor (0.5, 0.5), scale 2
    // and position (200, 100), ap is (50, 25) and the translation is (100, 50); the anchor then
    // lands at 100 + 2 * 50 = 200.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    localTransform_ = t;
    transformDirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Only local matrices are cached, so moving an ancestor needs no flag on its descendants; the
    // price is a walk to the root on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(localBounds());
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect(localBounds());
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_ASSERT(false, "runAction: action is null");
        return nullptr;
    }
    // An action given to a node that is not running is added paused and waits for onEnter to
    // resume it.
    ActionManager::instance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }
// Only the action is passed on, not this node as its target.
void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const {
    return ActionManager::instance().numberOfRunningActionsInTarget(this);
}

// --- timers ------------------------------------------------------------------------------

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    Scheduler::instance().scheduleOnce(this, key, std::move(cb), delay, !running_);
}

void Node::schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Scheduler::instance().schedule(this, key, std::move(cb), interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }
void Node::unscheduleAllCallbacks() {
    Scheduler::instance().unscheduleAllForTarget(this);
    // Sets the pause again, so a node outside a running scene is left paused whatever the removal
    // did to that state.
    if (!running_) Scheduler::instance().pauseTarget(this);
}
bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node and relies on the destructor to unschedule it.
    Scheduler::instance().scheduleUpdate(this, [this](float dt) { update(dt); }, !running_);
}
void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

// Affects this node alone; its children keep running. A later onEnter resumes it regardless.
void Node::pause() {
    Scheduler::instance().pauseTarget(this);
    ActionManager::instance().pauseTarget(this);
}

void Node::resume() {
    Scheduler::instance().resumeTarget(this);
    ActionManager::instance().resumeTarget(this);
}

// --- lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so an action or timer that one of them starts on this node is
    // not added paused. An override that does not call this version leaves the flag false and the
    // children outside.
    running_ = true;
    resume();
    ChildWalk walk(*this);
    for (Node* c : children_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    ChildWalk walk(*this);
    for (Node* c : children_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildWalk walk(*this);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->onExitTransitionDidStart();
}

void Node::onExit() {
    {
        // The inner block ends the walk before the node itself pauses. The node still counts as
        // running while its children exit, and the pause that follows also catches anything they
        // started on it.
        ChildWalk walk(*this);
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->onExit();
    }
    pause();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    Scheduler::instance().unscheduleAllForTarget(this);
    // Leaves the node paused after its timers are gone; onEnter resumes it if it is used again.
    Scheduler::instance().pauseTarget(this);
    ChildWalk walk(*this);
    for (Node* c : children_) c->cleanup();
}

// --- drawing -----------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                 Color3B parentColor) {
    // A hidden node skips its whole subtree, and its children stay unsorted until it is shown.
    if (!visible_) return;
    sortChildren();
    Affine world = parentTransform * nodeToParentTransform();
    uint8_t opacity = opacity_;
    Color3B color = color_;
    // parentOpacity / parentColor arrive already cascaded (255 / white when the parent does not cascade).
    opacity = static_cast<uint8_t>(opacity * parentOpacity / 255);
    color = {static_cast<unsigned char>(color.r * parentColor.r / 255),
             static_cast<unsigned char>(color.g * parentColor.g / 255),
             static_cast<unsigned char>(color.b * parentColor.b / 255)};
    // Passing 255 also cuts off what came from further up. With this node's result at 128, a child
    // of opacity 128 is drawn at 64 when cascading and at 128 when not.
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B{255, 255, 255};
    size_t i = 0;
    // Drawing never changes the tree, so the children are walked in place.
    const std::vector<Node*>& kids = children_;
    // Relies on the sort above: for z values -2, -1, 0, 3 the first two are drawn behind this
    // node, and the second loop carries on from the same index in front of it.
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit(renderer, world, childOpacity, childColor);
    draw(renderer, world, opacity, color);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, childOpacity, childColor);
}

// Ancestors are left out, but the node's own position, scale and opacity still apply.
void Node::visitStandalone(Renderer& renderer) {
    visit(renderer, Affine::identity(), 255, Color3B{255, 255, 255});
}

void Node::visitStandalone() { visitStandalone(Renderer::instance()); }

namespace {
void listSubtreeTextures(const Node& n, std::vector<Texture*>& out) {
    n.listTextures(out);
    for (const Node* c : n.getChildren()) listSubtreeTextures(*c, out);
}
}  // namespace

void Node::collectTextures(std::vector<Texture*>& out) const {
    listSubtreeTextures(*this, out);
    // A node may list a null texture, as a nine-slice sprite without an image does. Sorting by
    // address brings duplicates together for unique, so the result has no tree order, and entries
    // the caller already had in the list are merged in.
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace eng
