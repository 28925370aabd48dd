/*
 * Runs a timed change between two scenes. The base class holds both, passes them their enter and
 * exit calls, and counts time in update() until it hands the incoming scene to the director. Each
 * frame, visit() draws one of the two, chosen by progress(), then lets the subclass cover it
 * through drawEffect(). Both effects are fully black at the halfway point, which hides the swap.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace eng {

TransitionScene::~TransitionScene() = default;

// A negative duration becomes 0; progress() is then 1 from the start, so the incoming scene is
// drawn at once and the first update() ends the transition.
bool TransitionScene::initWithDuration(float seconds, Scene* in) {
    Scene::init();
    duration_ = std::max(0.0f, seconds);
    in_ = in;
    return true;
}

Node* TransitionScene::screenLayer() const { return in_ ? in_->screenLayer() : nullptr; }

float TransitionScene::progress() const {
    return duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::setOutScene(Scene* out) {
    out_ = out;
}

void TransitionScene::setOutPicture(std::shared_ptr<const Image> picture) { outPicture_ = std::move(picture); }

// From here both scenes are live: the outgoing one is told only that its exit has begun, and its
// onExit() waits for the transition's own.
void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    if (out_) out_->onExitTransitionDidStart();
    if (in_) in_->onEnter();
}

// The outgoing scene exits only if still running, so it never gets a second onExit() from here.
// The incoming scene gets no onExit(), since it carries on as the running scene.
void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_) in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (progress() >= 0.5f) outPicture_.reset();  // from here on the incoming scene is drawn
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // more frame.
    if (elapsed_ + 1e-6 >= duration_) {
        // Set before the call, so that an update() arriving during or after replaceScene() cannot
        // ask for the swap twice.
        finished_ = true;
        if (in_) Director::instance().replaceScene(in_.get());
    }
}

void TransitionScene::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                            Color3B parentColor) {
    float p = progress();
    if (p < 0.5f && outPicture_ && !outPicture_->empty()) {
        // The frame's picture (of the frame's pixels at a render scale) over the design's points.
        const Rect texels(0, 0, float(outPicture_->width), float(outPicture_->height));
        // The picture replaces whatever is beneath it: full opacity, no tint and no blending,
        // whatever the parent passes in.
        renderer.drawImage(*outPicture_, texels, parentTransform, Director::instance().getWinSize(), 255,
                           Color3B{255, 255, 255}, BlendFunc::disabled());
    } else if (Scene* shown = (p < 0.5f ? out_ : in_).get()) {
        shown->visit(renderer, parentTransform, parentOpacity, parentColor);
    }
    drawEffect(renderer, p);
}

// How dark the screen is at progress p: 0 -> 1 over the first half, 1 -> 0 over the second.
static float darkness(float p) { return p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f; }

TransitionFade* TransitionFade::create(float seconds, Scene* scene) {
    auto* t = new TransitionFade();
    t->initWithDuration(seconds, scene);
    t->autorelease();
    return t;
}

void TransitionFade::drawEffect(Renderer& renderer, float p) {
    Size s = Director::instance().getWinSize();
    // At p = 0.25 darkness is 0.5, and 127.5 rounds to an alpha of 128. At either end alpha is 0
    // and nothing is drawn.
    auto alpha = static_cast<uint8_t>(std::lround(std::clamp(darkness(p), 0.0f, 1.0f) * 255));
    if (alpha) renderer.drawSolid(Affine::identity(), s, Color3B{0, 0, 0}, alpha, BlendFunc::normal());
}

TransitionRoundFade* TransitionRoundFade::create(float seconds, Scene* scene) {
    auto* t = new TransitionRoundFade();
    t->initWithDuration(seconds, scene);
    t->autorelease();
    return t;
}

void TransitionRoundFade::drawEffect(Renderer& renderer, float p) {
    Size s = Director::instance().getWinSize();
    // Half the diagonal plus one point, so the fully open circle reaches past the corners: 800 x
    // 600 gives 501.
    float maxR = std::sqrt(s.width * s.width + s.height * s.height) / 2 + 1;
    float r = maxR * (1.0f - std::clamp(darkness(p), 0.0f, 1.0f));
    float cx = s.width / 2, cy = s.height / 2;
    const Color3B black{0, 0, 0};
    // Black everywhere outside the circle, one row band at a time.
    const int band = 2;
    for (int y = 0; y < static_cast<int>(s.height); y += band) {
        float dy = std::fabs(y + band * 0.5f - cy);
        // A band beyond the circle gets half = 0, so left and right meet at the centre and the two
        // rectangles cover the whole row.
        float half = dy < r ? std::sqrt(r * r - dy * dy) : 0.0f;
        float left = std::clamp(cx - half, 0.0f, s.width);
        float right = std::clamp(cx + half, 0.0f, s.width);
        if (left > 0)
            renderer.drawSolid(Affine::translation(0, float(y)), Size(left, band), black, 255, BlendFunc::normal());
        if (right < s.width)
            renderer.drawSolid(Affine::translation(right, float(y)), Size(s.width - right, band), black, 255,
                               BlendFunc::normal());
    }
}

}  // namespace eng
