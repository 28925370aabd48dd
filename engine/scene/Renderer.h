#pragma once
// Immediate-mode drawing state for the scene traversal: the current target image (the frame or
// a render texture), the colour-write mask and the scissor. Nodes turn their transform into a
// DrawQuad and hand it here; the CPU rasteriser draws it.
//
// A frame's quads are kept until the frame ends and then drawn only where they differ from the
// frame drawn before into the same image (FrameDamage): the pixels are those of drawing it all.
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawQuad.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRegion.h"
#include "engine/scene/FrameDamage.h"

namespace eng {

class Renderer {
public:
    static Renderer& instance();

    // Starts drawing a frame into `frame`: a design point is `scale` of its pixels across and
    // down (y up). A frame larger than the design draws sharper, with the same points.
    void beginFrame(Image& frame, Vec2 scale = Vec2(1, 1));
    // Draws the frame's quads where the frame changed.
    void endFrame();
    // Off, every frame is drawn whole (the pixels are the same).
    void setDamageTracking(bool on);
    bool damageTracking() const { return tracking_; }
    // Off, quads are drawn without their pictures' rows: nothing clear or hidden is skipped
    // (the pixels are the same; for checks of the skipping).
    void setTexelRowsUsed(bool on) { rowsUsed_ = on; }
    // The pixels the last frame redrew (empty when nothing changed).
    const PixelRegion& frameDamage() const { return damage_; }
    // Every pixel redrawn in frames since the last call: what a window has yet to show.
    PixelRegion takeDamage();
    // Pixels redrawn over all frames (for benchmarks).
    long long framePixelsDrawn() const { return framePixels_; }

    // A picture of `width` x `height` pixels of what `draw` draws at scale 1 into it over clear
    // pixels, as into a render texture. Between frames, when the last frame was drawn into an
    // image of that size at scale 1 and still holds what it drew, the picture starts as a copy of
    // that frame and is drawn only where its quads differ from the frame's: the same pixels for a
    // fraction of the work (a screen saved as it shows, a button or two hidden). A `buffer` of
    // that size lends the picture its memory.
    Image drawPicture(int width, int height, const std::function<void()>& draw, Image buffer = {});

    // Render textures push their image while they draw into it.
    void pushTarget(Image* target);
    void popTarget();
    Image* currentTarget() const { return targets_.empty() ? nullptr : targets_.back(); }

    // Design points (origin bottom-left) -> target pixels (origin top-left).
    Affine pointsToTarget() const;
    // Target pixels per design point: the frame's scale while drawing into it, 1 in a render
    // texture (its pixels are its points).
    Vec2 targetScale() const;

    void setColorMask(ColorMask m) { mask_ = m; }
    ColorMask colorMask() const { return mask_; }
    // Clips later draws to a rectangle in design points until disableScissor().
    void setScissor(const Rect& points);
    void disableScissor() { scissorOn_ = false; }
    bool isScissorOn() const { return scissorOn_; }
    // Clips to `points` inside whatever clip is already on (a clipped widget within a clipped
    // widget shows only where both windows overlap) until the matching popScissor(), which
    // brings back the clip that was on before, or none.
    void pushScissor(const Rect& points);
    void popScissor();

    void clear(Color4F colour);
    // Draws with the current mask and scissor applied.
    void draw(DrawQuad q);
    // Draws `source` of `image` stretched over the local rectangle (0, 0, size) of a node
    // whose local-to-world transform is `world`.
    // `opaqueTexels` says every texel of the image is opaque (see clearPending()); `rows`, when
    // given, describes the image's rows (see DrawQuad::rows).
    void drawImage(const Image& image, const Rect& source, const Affine& world, Size size,
                   uint8_t opacity, Color3B color, BlendFunc blend, bool opaqueTexels = false,
                   const TexelRows* rows = nullptr);
    // Draws the whole of `image` with its texels (0..w right, 0..h down) mapped to target
    // pixels by `texelsToTarget` (for pictures made at the target's own scale).
    void drawImageInTarget(const Image& image, const Affine& texelsToTarget, uint8_t opacity, Color3B color,
                           BlendFunc blend);
    // True when the target was cleared and nothing has been drawn into it since: the clear
    // waits, and is skipped when the first quad is an opaque picture covering the whole target
    // (none of the clear colour would show).
    bool clearPending() const;
    // Whether the local rectangle (0, 0, size) under `world` reaches any pixel of the current
    // target inside the scissor; a quad that does not draws nothing.
    bool reachesTarget(const Affine& world, Size size) const;
    // A solid rectangle (local (0, 0, size)) in the given colour and opacity.
    void drawSolid(const Affine& world, Size size, Color3B color, uint8_t opacity, BlendFunc blend);

    long quadsDrawn() const { return quads_; }
    // Draws the quads queued for the current target. Drawing is queued so the rasteriser can
    // work a band of rows at a time; every change of target, clear and end of frame flushes.
    void flush();

private:
    // `source` of `image` (a solid quad when null) over the local rectangle (0, 0, size).
    void drawSource(const Image* image, const Rect& source, const Affine& world, Size size, uint8_t opacity,
                    Color3B color, BlendFunc blend, bool opaqueTexels = false, const TexelRows* rows = nullptr);
    void queue(const DrawQuad& q, bool opaqueTexels);
    bool keepingFrame() const { return frame_ && currentTarget() == frame_; }
    // Draws the kept quads of the frame where it changed.
    void drawFrame();
    // From here on the frame is drawn as it goes, and whole: for what a kept frame cannot hold.
    void stopKeepingFrame();
    // The picture of drawPicture() stops being kept: it gets its pixels and what was kept so far
    // goes into the drawing queue (a render texture drawn while it shows, a clear).
    void stopKeepingPicture();

    std::vector<DrawQuad> queue_;
    Image* pendingClear_ = nullptr;  // a target whose clear waits for its first quad
    uint32_t pendingColour_ = 0;
    Image* queueTarget_ = nullptr;
    std::vector<Image*> targets_;
    Vec2 frameScale_{1, 1};  // of targets_.front(), the frame
    ColorMask mask_ = ColorMask::all();
    bool scissorOn_ = false;
    PixelRect scissor_;
    struct SavedScissor {
        bool on;
        PixelRect rect;
    };
    std::vector<SavedScissor> savedScissors_;
    long quads_ = 0;

    // The frame being drawn, while its quads are kept (null when drawn as they come).
    Image* frame_ = nullptr;
    std::vector<DrawQuad> frameQuads_;
    bool frameCleared_ = false;  // the frame starts from a clear to frameClear_
    uint32_t frameClear_ = 0;
    bool firstQuadCovers_ = false;  // the first quad hides every pixel of the clear
    bool tracking_ = true;
    bool rowsUsed_ = true;
    FrameDamage compared_;
    const Image* lastFrame_ = nullptr;  // the image the last kept frame was drawn into
    uint64_t lastFrameVersion_ = 0;     // and its version then
    PixelRegion damage_, untaken_;
    long long framePixels_ = 0;
    std::vector<DrawQuad> damaged_;  // the quads that reach the damage, in order
    Vec2 lastFrameScale_{1, 1};
    uint32_t lastFrameClear_ = 0;  // the clear colour under the last kept frame

    // The picture drawPicture() is drawing, while its quads are kept (null otherwise).
    Image* picture_ = nullptr;
    std::vector<DrawQuad> pictureQuads_;
    bool pictureFirstCovers_ = false;  // the first quad hides every pixel of the clear
};

}  // namespace eng
