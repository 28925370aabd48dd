#pragma once
// Runs the game: owns the running scene, steps game time one frame at a time, switches scenes
// (at once or through a transition), converts view pixels to design points and dispatches touches
// and the back key. Game time advances only through step().
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

class Renderer;
class Scene;
class Touch;
enum class TouchPhase;
enum class KeyCode;
class TransitionScene;

class Director {
public:
    static Director& instance();

    // --- sizes ---------------------------------------------------------------------------
    // The design frame every position is given in; the view is stretched to it (exact fit).
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The view's size in pixels (the window or the device screen).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    // Frame pixels per design point (1: the frame is the design size). The frame image becomes
    // the design size times `scale`, rounded, and is drawn at that size with every position
    // still in design points; text is set at the scale, for sharp letters on dense screens.
    // Kept within 1/16 .. 4; anything else (not a number) leaves the scale as it was.
    void setRenderScale(float scale);
    float getRenderScale() const { return renderScale_; }
    // Frame pixels per design point across and down: the render scale, made exact for the
    // frame's whole-pixel sides.
    Vec2 frameScale() const;
    // View pixels (origin top-left) -> design points (origin bottom-left), and back.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

    // --- scenes --------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame; a TransitionScene plays first.
    void replaceScene(Scene* scene);
    // Keeps the running scene's look as the player sees it now and gives up the pixels of its
    // pictures (Texture::givePixelsBack), so that the next scene's pictures are decoded into the
    // memory they held instead of beside it. For a scene change through a transition, called
    // just before the next scene is built: the transition's first half then darkens that
    // picture instead of drawing the scene, which goes on running unseen. When the frame brings
    // no scene change after all, the pictures are read again before anything is drawn.
    void freezeShownScene();
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const;
    // The scene shown, ignoring a running transition's wrapper (its incoming scene).
    Scene* getShownScene() const;

    // --- time ----------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { stats_ = on; }
    // Pauses timers and actions of the whole game (animation still draws).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // One frame of dt seconds: timers and actions, a pending scene change, drawing (when asked),
    // the autorelease pool. Does nothing but count while animation is stopped.
    void step(double dt);
    long getFrameCount() const { return frames_; }
    double getTotalTime() const { return time_; }

    // --- drawing -------------------------------------------------------------------------
    // Draws the running scene into the frame image (design size), where it changed since the
    // frame before.
    void drawScene();
    // Draws the running scene into `into` through `renderer` (the frame's own or another).
    void drawScene(Renderer& renderer, Image& into);
    const Image& frame() const { return frameImage_; }
    // Whether step() draws every frame (the window) or only when asked (headless runs).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // --- input ---------------------------------------------------------------------------
    // Touch events in view pixels (the window, the JNI host), converted to design points once
    // here; no touch reaches the game while a transition runs.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    // Touch events in design points: what the above come to, and what Input puts in.
    void dispatchTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    // The back key goes to every layer of the running scene whose back-key delivery is on.
    void backKey();
    // A keyboard key goes to every layer of the running scene whose keyboard delivery is on.
    // Presses wait out a transition like touches; releases always go through, so that a key let
    // go during one does not stay held.
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // The mouse wheel, to the same layers as keys (see Layer::onMouseWheel); not during a transition.
    void mouseWheel(float notches);

    // Ends the run: releases the scenes and drains the pool (leak checks, tests).
    void reset();

private:
    Director();
    void setNextScene();
    // Lets go of what freezeShownScene kept; `reload`: the frozen scene stays, its pictures
    // are decoded again.
    void endFreeze(bool reload);
    void deliverKey(KeyCode key, bool pressed);
    std::vector<Vec2> toDesign(const std::vector<Vec2>& viewPoints) const;
    void makeFrameImage();

    Size design_{1024, 768};
    Size frame_{1024, 768};
    float renderScale_ = 1;
    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;     // retained
    double interval_ = 1.0 / 60;
    bool animating_ = true, paused_ = false, stats_ = false, drawEveryFrame_ = false;
    // A scene was left this frame: once the pool has let its nodes go, the pictures nothing
    // shows any more are given back.
    bool sceneLeft_ = false;
    bool releasingPictures_ = false;  // a left scene's pictures are still being given back
    long frames_ = 0;
    double time_ = 0;
    Image frameImage_;
    long frameImageDrawn_ = -1;  // the frame that last drew frameImage_
    Scene* frozenScene_ = nullptr;  // only compared, never used
    // Kept from one scene change to the next: new pages cost more than the copy.
    std::shared_ptr<Image> frozenPicture_;
    std::vector<class Texture*> givenBack_;  // retained
    std::map<int, Touch*> touches_;  // retained
    std::map<int, class Menu*> touchOwners_;
};

}  // namespace eng
