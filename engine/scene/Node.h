#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, clockwise rotation), a
// z-ordered list of children it owns, visibility, opacity and colour, a tag and a name, and
// access to the actions and timers that run on it.
//
// Lifecycle: a node's actions and timers are paused until it enters a running scene and paused
// again when it leaves. Entering goes top-down: the node resumes, then its children enter, first
// to last. Leaving goes bottom-up: its children exit, last to first, and only then does the node
// itself pause (the same order for onEnterTransitionDidFinish / onExitTransitionDidStart). While
// a node walks its children for one of these (or for cleanup), adding, removing or reordering its
// children is refused with an assertion: the walk would miss or revisit them. Removing a child
// with cleanup stops its actions and timers for good.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Renderer;
class Texture;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Class name shown by the automation dump; every subclass that the game tells apart
    // returns its own.
    virtual const char* className() const { return "Node"; }
    // What the dump shows as "image" / "text" / "font" / "font_size" (empty when none).
    virtual std::string inspectImage() const { return {}; }
    virtual std::string inspectText() const { return {}; }
    virtual std::string inspectFont() const { return {}; }
    virtual float inspectFontSize() const { return 0; }

    // --- transform -----------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // The anchor is a fraction of the content size; position places the anchor.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When true the node's origin (not its anchor) sits at its position, as layers and scenes
    // do; the anchor stays the pivot of scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (the two are equal unless set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- tree ----------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes and releases the child; with cleanup its actions and timers stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Children sorted for drawing: z-order, then arrival order for equal z.
    void sortChildren();

    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return zOrder_; }
    int getZOrder() const { return zOrder_; }
    void reorderChild(Node* child, int zOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // A number unique to this node for the whole run (the dump's "id").
    uint64_t getId() const { return id_; }

    // --- appearance ----------------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible with every ancestor.
    bool isShown() const;

    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // When on, this node's opacity / colour multiply into its children's (menus do this).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour after the cascade from ancestors.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- transforms between spaces -------------------------------------------------------
    // Local space -> parent space.
    Affine nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Local position relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    // The rectangle the node covers in its own space: its content rectangle, unless the node
    // draws elsewhere (a skeleton draws around its origin).
    virtual Rect localBounds() const { return Rect(0, 0, size_.width, size_.height); }
    // The local bounds in the parent's space.
    Rect getBoundingBox() const;
    // The local bounds in world (design) space.
    Rect getWorldBoundingBox() const;

    // --- actions -------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- timers --------------------------------------------------------------------------
    using TimerCallback = std::function<void(float)>;
    // Once after `delay` seconds. While a callback with the same key is pending, scheduling
    // it again changes nothing.
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    // Every `interval` seconds (0 = every frame), `repeat` + 1 calls in all (kRepeatForever =
    // endless), the first after `delay`.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    void schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(TimerCallback cb, float interval, const std::string& key) {
        schedule(std::move(cb), interval, kRepeatForever, 0, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    void pause();   // actions and timers
    void resume();

    // --- lifecycle -----------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing -------------------------------------------------------------------------
    // Draws this node and its subtree with `parentTransform` as the parent's local-to-world
    // transform (identity when drawing into a render texture).
    virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                       Color3B parentColor);
    // Draws the node itself (children are drawn by visit).
    virtual void draw(Renderer& renderer, const Affine& worldTransform, uint8_t opacity, Color3B color) {}
    // Convenience: visit with only this node's own transform, as render textures do.
    void visitStandalone(Renderer& renderer);
    void visitStandalone();
    // Adds the textures this node draws from (not its children's) to `out`.
    virtual void listTextures(std::vector<Texture*>& out) const {}
    // The textures of this node and its whole subtree, shown or hidden (each once at most).
    void collectTextures(std::vector<Texture*>& out) const;

protected:
    Node();
    void markTransformDirty() { transformDirty_ = true; }
    virtual void onChildrenChanged() {}

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // False (and an assertion logged) while the children are being walked.
    bool treeMayChange(const char* what) const;
    // Marks the children as being walked for the scope of one lifecycle call.
    struct ChildWalk {
        explicit ChildWalk(Node& n) : node(n) { ++node.walking_; }
        ~ChildWalk() { --node.walking_; }
        Node& node;
    };

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    uint64_t id_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;
    bool running_ = false;
    int walking_ = 0;  // lifecycle walks over the children under way
    mutable bool transformDirty_ = true;
    mutable Affine localTransform_;
};

}  // namespace eng
