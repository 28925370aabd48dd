/*
 * Drives the game frame by frame and routes input into the running scene. step() runs actions and
 * timers, then swaps in the scene that replaceScene() left in next_, draws, drains the autorelease
 * pool and lastly frees pictures of a scene that was left, so each stage sees the results of the
 * one before. freezeShownScene() comes before a replaceScene(): it keeps a picture of the scene
 * and frees its texture pixels, and setNextScene() or step() ends that freeze. Input is turned
 * away while a scene change through a transition is pending or running, except key releases; the
 * rest walks the node tree afresh and goes to menus and layers front to back.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/FreedMemory.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace eng {

namespace {
// About 3 ms of giving memory back on this machine.
constexpr size_t kPictureBytesReleasedPerFrame = size_t(16) << 20;
// Decoding done after a frame where no worker threads do it (see ImageDecodeQueue).
constexpr std::chrono::microseconds kInlineDecodePerFrame{2000};
}  // namespace

Director& Director::instance() {
    static Director d;
    return d;
}

// The image starts at the size design_ has by default, so there is a frame to draw into before any
// size is set.
Director::Director() : frameImage_(1024, 768) {}

void Director::setDesignResolutionSize(float width, float height) {
    design_ = Size(width, height);
    makeFrameImage();
}

void Director::setRenderScale(float scale) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= 1.0f / 16 && scale <= 4)) {
        log("Director: render scale %g is outside 1/16 .. 4; kept at %g", double(scale), double(renderScale_));
        return;
    }
    // An unchanged scale keeps the frame image and what is drawn in it; makeFrameImage() would
    // start a new one.
    if (scale == renderScale_) return;
    renderScale_ = scale;
    makeFrameImage();
}

void Director::makeFrameImage() {
    if (renderScale_ == 1) {
        frameImage_ = Image(static_cast<int>(design_.width), static_cast<int>(design_.height));
        return;
    }
    // Rounds to whole pixels: 1024 x 768 at scale 0.3 is 307.2 x 230.4 and becomes 307 x 230. The
    // lower bound of 1 keeps a tiny design at a small scale from rounding to an empty image.
    frameImage_ = Image(std::max(1, int(std::lround(design_.width * renderScale_))),
                        std::max(1, int(std::lround(design_.height * renderScale_))));
}

// Worked out from the rounded image, so the two axes can differ slightly: 307 / 1024 is about
// 0.2998 and 230 / 768 about 0.2995 for a scale of 0.3. A design without width or height gives 1
// instead of a division by zero.
Vec2 Director::frameScale() const {
    if (renderScale_ == 1 || design_.width <= 0 || design_.height <= 0) return Vec2(1, 1);
    return Vec2(float(frameImage_.width) / design_.width, float(frameImage_.height) / design_.height);
}

void Director::setFrameSize(float width, float height) { frame_ = Size(width, height); }

// Scales each axis on its own, then flips y after scaling because the flip is about the design's
// height. With a 2048 x 1536 view and a 1024 x 768 design, view (200, 100) becomes (100, 768 - 50)
// = (100, 718). A view side of 0 counts as scale 1.
Vec2 Director::convertToGL(Vec2 view) const {
    float sx = frame_.width > 0 ? design_.width / frame_.width : 1;
    float sy = frame_.height > 0 ? design_.height / frame_.height : 1;
    return {view.x * sx, design_.height - view.y * sy};
}

// Undoes convertToGL() by flipping before scaling: with the same sizes, (100, 718) gives (100 * 2,
// 50 * 2) = (200, 100).
Vec2 Director::convertToUI(Vec2 gl) const {
    float sx = design_.width > 0 ? frame_.width / design_.width : 1;
    float sy = design_.height > 0 ? frame_.height / design_.height : 1;
    return {gl.x * sx, (design_.height - gl.y) * sy};
}

// --- scenes ------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_) {
        ENG_ASSERT(false, "runWithScene: a scene is already running");
        replaceScene(scene);
        return;
    }
    // The swap is made here and not left to step(), so the first scene has been entered when this
    // returns.
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_ASSERT(false, "replaceScene: scene is null");
        return;
    }
    // Retained before the pending scene is released, so that passing the same scene twice cannot
    // destroy it in between. The last call before the swap wins; a scene it displaces is never
    // entered.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

// A transition that is only pending counts too, so input stops as soon as one is asked for, not
// when it starts.
bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(running_) != nullptr || dynamic_cast<TransitionScene*>(next_) != nullptr;
}

Scene* Director::getShownScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) return t->getInScene();
    return running_;
}

void Director::freezeShownScene() {
    if (!running_ || frozenScene_ || dynamic_cast<TransitionScene*>(running_)) return;
    frozenScene_ = running_;
    // The frame on screen, when it is the last one drawn; else the scene drawn now (a headless
    // run draws only when asked).
    // A transition still holding the last picture keeps it; the next one gets one of its own.
    if (!frozenPicture_ || frozenPicture_.use_count() > 1) frozenPicture_ = std::make_shared<Image>();
    // At a render scale the picture is the frame's size, shown over the design's points.
    if (frameImageDrawn_ >= frames_ - 1) {
        *frozenPicture_ = frameImage_;
    } else {
        // Reached when the last drawing is older than the previous frame, for example drawn in
        // frame 10 with the count now at 12. A renderer of its own, with damage tracking off,
        // fills the new image completely, since that image holds no earlier frame to add changes
        // to.
        Renderer whole;
        whole.setDamageTracking(false);
        *frozenPicture_ = Image(frameImage_.width, frameImage_.height);
        drawScene(whole, *frozenPicture_);
    }
    // Done only after the picture is taken: drawing needs the pixels, and asking for them after
    // they were freed would read and decode the files again.
    std::vector<Texture*> textures;
    running_->collectTextures(textures);
    for (Texture* t : textures) {
        if (!t->givePixelsBack()) continue;
        // Held until endFreeze(), so the pointer stays good even if the scene drops the texture
        // meanwhile.
        t->retain();
        givenBack_.push_back(t);
    }
}

// Does nothing harmful when no scene is frozen, as the list is then empty. The picture itself
// stays, for a transition that shares it or for the next freeze to reuse.
void Director::endFreeze(bool reload) {
    frozenScene_ = nullptr;
    std::vector<Texture*> textures;
    textures.swap(givenBack_);
    for (Texture* t : textures) {
        // Comes before the release, which may be the last reference to the texture.
        if (reload) t->queueReload();
        t->release();
    }
}

void Director::setNextScene() {
    Scene* next = next_;
    // Cleared before any scene callback runs, so a replaceScene() made from onExit() or onEnter()
    // is kept for a later swap and not overwritten. The reference held by next_ passes to running_
    // without another retain.
    next_ = nullptr;
    Scene* old = running_;
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    // Remembered now because endFreeze() clears frozenScene_. The comparison makes sure the
    // picture belongs to the scene being left.
    const bool frozen = old && old == frozenScene_;
    if (nextTransition && frozen) nextTransition->setOutPicture(frozenPicture_);
    // A scene left at once needs its pictures no more; one left through a transition is shown
    // by the picture kept of it.
    if (frozen) endFreeze(false);
    if (nextTransition) {
        // The transition keeps the old scene running and draws it (or its picture) for its
        // first half.
        nextTransition->setOutScene(old);
    } else if (old) {
        // A transition being left skips this first notice and gets only onExit() and cleanup().
        if (!dynamic_cast<TransitionScene*>(old)) old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    // Comes after setOutScene() and the exit callbacks, which still use the old scene.
    if (old) old->release();
    if (old && !nextTransition) sceneLeft_ = true;
    // Touches that began on the old scene end nowhere.
    for (auto& [id, t] : touches_) t->release();
    // With the ids gone, later moves and ends of these touches find no entry in dispatchTouches()
    // and are skipped.
    touches_.clear();
    for (auto& [id, m] : touchOwners_) m->release();
    touchOwners_.clear();
    // A scene that is already running when it takes over is not entered a second time.
    if (!running_->isRunning()) {
        running_->onEnter();
        if (!nextTransition) running_->onEnterTransitionDidFinish();
    }
}

// --- time --------------------------------------------------------------------------------

void Director::step(double dt) {
    // Counted before drawing, so that drawScene() stamps the image with this frame's number, which
    // freezeShownScene() compares later.
    ++frames_;
    time_ += dt;
    if (animating_) {
        if (!paused_) {
            ActionManager::instance().update(static_cast<float>(dt));
            Scheduler::instance().update(static_cast<float>(dt));
        }
        // After actions and timers, so a replaceScene() they make takes effect in this same step,
        // before drawing. This also happens while paused.
        if (next_) setNextScene();
        // A frozen scene that nothing replaced is shown again.
        if (frozenScene_ && !next_) endFreeze(true);
        if (drawEveryFrame_) drawScene();
    }
    // Must precede removeUnused(): nodes waiting in the pool may still hold textures, and only a
    // texture whose sole reference is the cache's is given up.
    AutoreleasePool::instance().drain();
    if (animating_) ImageDecodeQueue::instance().decodeWaiting(kInlineDecodePerFrame);
    // The pictures of a scene left go back to the system some megabytes a frame: all at once,
    // the tens of megabytes of a large scene cost the frame more than 10 ms.
    if (sceneLeft_) {
        sceneLeft_ = false;
        releasingPictures_ = true;
    }
    if (releasingPictures_) {
        // Each step removes textures until 16 MB is reached: four of 1024 x 1024 at 4 bytes a
        // texel, or a single one of 2048 x 2048. It goes on until a call removes nothing, and it
        // takes any unused file picture in the cache, not just those of the scene left.
        releasingPictures_ = TextureCache::instance().removeUnused(kPictureBytesReleasedPerFrame) > 0;
        // All of them gone: the heap pages they freed go back too, in a frame of their own.
        if (!releasingPictures_) giveFreedMemoryBack();
    }
}

void Director::drawScene() { drawScene(Renderer::instance(), frameImage_); }

void Director::drawScene(Renderer& r, Image& into) {
    // Drawing into another image leaves the stamp alone, since frameImage_ is no newer for it.
    if (&into == &frameImage_) frameImageDrawn_ = frames_;
    r.beginFrame(into, frameScale());
    r.clear(Color4F{0, 0, 0, 1});
    if (running_) running_->visitStandalone(r);
    r.endFrame();
}

// --- input -------------------------------------------------------------------------------

namespace {
// Layers of the scene in drawing order (back to front), each retained by the caller.
void collectLayers(Node* n, std::vector<Layer*>& layers, std::vector<Menu*>& menus) {
    // Sorted first, so that the list follows drawing order even if children changed since the last
    // frame.
    n->sortChildren();
    for (Node* c : n->getChildren()) {
        // A child that is not running is skipped with everything below it.
        if (!c->isRunning()) continue;
        if (auto* m = dynamic_cast<Menu*>(c)) menus.push_back(m);
        else if (auto* l = dynamic_cast<Layer*>(c)) layers.push_back(l);
        // Parents are listed before their children: A holding B, followed by C, gives A, B, C, and
        // the callers' reverse walk visits C, B, A.
        collectLayers(c, layers, menus);
    }
}

// Handlers may take nodes out of the scene; these references keep the collected pointers valid
// until the loop is over.
template <class T>
void retainAll(const std::vector<T*>& v) {
    for (T* x : v) x->retain();
}
template <class T>
void releaseAll(const std::vector<T*>& v) {
    for (T* x : v) x->release();
}
}  // namespace

std::vector<Vec2> Director::toDesign(const std::vector<Vec2>& viewPoints) const {
    std::vector<Vec2> out;
    out.reserve(viewPoints.size());
    for (Vec2 v : viewPoints) out.push_back(convertToGL(v));
    return out;
}

void Director::touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& pts) {
    dispatchTouches(TouchPhase::Began, ids, toDesign(pts));
}
void Director::touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& pts) {
    dispatchTouches(TouchPhase::Moved, ids, toDesign(pts));
}
void Director::touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& pts) {
    dispatchTouches(TouchPhase::Ended, ids, toDesign(pts));
}
void Director::touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& pts) {
    dispatchTouches(TouchPhase::Cancelled, ids, toDesign(pts));
}

void Director::dispatchTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pts) {
    if (!running_ || isInTransition() || !animating_) {
        // A touch that began before the transition is forgotten.
        for (int id : ids) {
            if (auto it = touches_.find(id); it != touches_.end()) {
                it->second->release();
                touches_.erase(it);
            }
        }
        return;
    }
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
    collectLayers(running_, layers, menus);
    retainAll(layers);
    retainAll(menus);

    std::vector<Touch*> free;  // touches no menu owns
    std::vector<Touch*> finished;
    // Ids and points are paired by index; extras in the longer list are ignored.
    for (size_t i = 0; i < ids.size() && i < pts.size(); ++i) {
        int id = ids[i];
        Touch* t = nullptr;
        if (phase == TouchPhase::Began) {
            if (touches_.count(id)) continue;  // already down
            // The reference from creation belongs to touches_ and is given up when the touch
            // finishes or is forgotten.
            t = new Touch(id);
            t->setLocation(pts[i], true);
            touches_[id] = t;
            // Menus first, front-most first; one that takes the touch keeps it.
            for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
                if ((*it)->touchBegan(t)) {
                    (*it)->retain();
                    touchOwners_[id] = *it;
                    break;
                }
            }
        } else {
            auto it = touches_.find(id);
            if (it == touches_.end()) continue;  // began elsewhere (before a scene change)
            t = it->second;
            t->setLocation(pts[i], false);
        }
        // An owned touch goes to its menu alone and never enters the free list. If a menu takes
        // touch 7 at its start, touchOwners_[7] is set and no layer hears of it; its end calls
        // touchEnded() on that menu, and the loop over finished then drops both entries.
        if (auto own = touchOwners_.find(id); own != touchOwners_.end()) {
            if (phase == TouchPhase::Moved) own->second->touchMoved(t);
            if (phase == TouchPhase::Ended) own->second->touchEnded(t);
            if (phase == TouchPhase::Cancelled) own->second->touchCancelled(t);
        } else {
            free.push_back(t);
        }
        // Only noted here, because the layers below still have to read the touch through the free
        // list.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) finished.push_back(t);
    }

    if (!free.empty()) {
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            Layer* l = *it;
            // Checked again for each layer, as a handler called earlier in this loop may have
            // stopped it or turned its touches off. No layer uses a touch up: each one that passes
            // gets the whole free list.
            if (!l->isTouchEnabled() || !l->isRunning()) continue;
            switch (phase) {
                case TouchPhase::Began: l->onTouchesBegan(free); break;
                case TouchPhase::Moved: l->onTouchesMoved(free); break;
                case TouchPhase::Ended: l->onTouchesEnded(free); break;
                case TouchPhase::Cancelled: l->onTouchesCancelled(free); break;
            }
        }
    }
    for (Touch* t : finished) {
        int id = t->getId();
        if (auto own = touchOwners_.find(id); own != touchOwners_.end()) {
            own->second->release();
            touchOwners_.erase(own);
        }
        if (auto it = touches_.find(id); it != touches_.end() && it->second == t) touches_.erase(it);
        t->release();
    }
    releaseAll(layers);
    releaseAll(menus);
}

void Director::backKey() {
    if (!running_ || isInTransition() || !animating_) return;
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
    collectLayers(running_, layers, menus);
    retainAll(layers);
    // Front-most first, and a layer that handles the key does not keep it from those behind.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if ((*it)->isKeypadEnabled() && (*it)->isRunning()) (*it)->keyBackClicked();
    releaseAll(layers);
}

void Director::keyPressed(KeyCode key) {
    if (!running_ || isInTransition() || !animating_) return;
    deliverKey(key, true);
}

void Director::mouseWheel(float notches) {
    if (!running_ || isInTransition() || !animating_ || notches == 0) return;
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
    collectLayers(running_, layers, menus);
    retainAll(layers);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if ((*it)->isKeyboardEnabled() && (*it)->isRunning()) (*it)->onMouseWheel(notches);
    releaseAll(layers);
}

void Director::keyReleased(KeyCode key) {
    // Needs only a running scene, so a release also arrives while animation is stopped, when
    // presses are refused.
    if (!running_) return;
    deliverKey(key, false);
}

// The caller must have checked that a scene is running, because the tree walk starts from it
// unconditionally.
void Director::deliverKey(KeyCode key, bool pressed) {
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
    collectLayers(running_, layers, menus);
    retainAll(layers);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!(*it)->isKeyboardEnabled() || !(*it)->isRunning()) continue;
        if (pressed) (*it)->onKeyPressed(key);
        else (*it)->onKeyReleased(key);
    }
    releaseAll(layers);
}

void Director::reset() {
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
    for (auto& [id, m] : touchOwners_) m->release();
    touchOwners_.clear();
    if (next_) {
        // A pending scene was not entered by the director, so it is released without exit
        // callbacks.
        next_->release();
        next_ = nullptr;
    }
    // No reload, since the scene that used these pictures is about to go.
    endFreeze(false);
    frameImageDrawn_ = -1;
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    // After the scenes are released, so that objects their exit put in the pool are let go as
    // well.
    AutoreleasePool::instance().drain();
    frames_ = 0;
    time_ = 0;
    // The design and view sizes, the render scale and the draw-every-frame setting carry over to
    // the next run.
    animating_ = true;
    paused_ = false;
}

}  // namespace eng
